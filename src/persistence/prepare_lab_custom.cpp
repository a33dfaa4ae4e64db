// Laboratory and customization records at start: the live state of the research list and of
// the colours, labels and slots is restored from the save and reconciled with the catalogue.
#include <algorithm>

#include "core/core_values_manager.h"
#include "persistence/json_data_manager.h"
#include "persistence/json_data_manager_impl.h"
#include "persistence/save_file_names.h"
#include "platform/log.h"

namespace qm {

namespace {
constexpr int kNewLabBoughtPrice = 6000;
constexpr std::string_view kStartSlots[] = {"custom_prime_color", "custom_sec_color"};

// Returns a pointer into the list itself, or null when no item has the id. It is const when the
// list is, and it dangles once the list reallocates, so callers use it at once.
template <class List>
auto* FindById(List& list, std::string_view id) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& item) { return item.id == id; });
    return it == list.end() ? nullptr : &*it;
}
}  // namespace

// A missing and a damaged file are treated alike: a starting record is built from the catalogue.
// Both routes then meet in MergeLab, so the live elements get their state in one place whether the
// player is new or returning.
void JsonDataManager::PrepareLaboratory() {
    auto& hub = *coreValuesManager;
    LabEntity saved;
    auto status = LoadRecord(save_files::kLaboratory, saved);
    if (!HasRecord(status)) {
        saved = LabEntity{};
        saved.isBought = false;
        saved.boughtPrice = kNewLabBoughtPrice;
        saved.investLevel = 1;
        if (content.labElements) {
            for (const auto& element : *content.labElements)
                saved.elementEntities.push_back({element.id, 0, {}, {}, false});
        }
        // The first two items are what a new player can already use.
        for (std::size_t i = 0; i < saved.elementEntities.size() && i < 2; ++i)
            saved.elementEntities[i].isResearched = true;
        // MergeLab clears or sets prices just for ingredients tied to a laboratory element; a
        // fresh start clears them for the whole ingredient list.
        for (auto& ingredient : hub.drinkElements.allIngredients)
            ingredient.prices.clear();
    }
    MergeLab(saved);
}

void JsonDataManager::ReadLabData() {
    LabEntity saved;
    LoadRecord(save_files::kLaboratory, saved);
    MergeLab(saved);
    SaveLabData();
}

// Copies the record whole so that fields outside the element list, such as investLevel, are kept,
// then carries each entry over to the catalogue element with the same id. The catalogue elements
// hold the live state; the entry list is derived from them at the end.
void JsonDataManager::MergeLab(const LabEntity& saved) {
    auto& hub = *coreValuesManager;
    hub.labEntity = saved;
    if (!content.labElements) {
        // RebuildLabEntity returns early without a catalogue list and would leave the saved
        // entries standing, so they are dropped here.
        hub.labEntity.elementEntities.clear();
        return;
    }
    auto& elements = *content.labElements;
    // Indexed by catalogue position; it tells elements the save knew from those it did not.
    std::vector<bool> hasEntry(elements.size(), false);
    for (const auto& entry : saved.elementEntities) {
        auto it =
            std::find_if(elements.begin(), elements.end(), [&](const auto& e) { return e.id == entry.id; });
        if (it == elements.end()) continue;  // an item that left the list
        auto index = static_cast<std::size_t>(it - elements.begin());
        if (hasEntry[index]) continue;  // saved twice: the first entry counts
        hasEntry[index] = true;
        it->currResearchPoints = entry.currResearchPoints;
        it->isResearched = entry.isResearched;
        if (it->type == LabElementType::Ingredient && it->researchingIngredient) {
            it->researchingIngredient->prices = entry.currPrices;
        }
    }
    // Stays -1 when nothing is researched, and then no new element can pass the test below.
    // Example: with elements a, b, c, d where c is new and d is researched, this becomes 3; c at
    // index 2 counts as researched, while a new element at index 4 would not.
    int lastResearched = -1;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].isResearched) lastResearched = static_cast<int>(i);
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (hasEntry[i]) continue;
        // New in this version: everything before the research front counts as done already.
        auto& element = elements[i];
        element.currResearchPoints = 0;
        element.isResearched = static_cast<int>(i) < lastResearched;
        if (element.type == LabElementType::Ingredient && element.researchingIngredient) {
            element.researchingIngredient->prices.clear();
        }
    }
    RebuildLabEntity();
}

void JsonDataManager::PrepareCustomization() {
    auto& drinks = coreValuesManager->drinkElements;
    CustomizationEntity saved;
    auto status = LoadRecord(save_files::kCustom, saved);
    if (HasRecord(status)) {
        MergeCustomization(saved);
        return;
    }
    for (auto& color : drinks.allPackagingsColors)
        color.isAvailable = true;
    for (auto& label : drinks.allLabels)
        label.isAvailable = true;
    // Assigned for every slot, so those outside kStartSlots are explicitly not purchased.
    for (auto& slot : drinks.allSlots) {
        slot.isPurchased =
            std::find(std::begin(kStartSlots), std::end(kStartSlots), slot.id) != std::end(kStartSlots);
    }
    RebuildCustomizationEntity();
}

void JsonDataManager::ReadCustomizationData() {
    CustomizationEntity saved;
    LoadRecord(save_files::kCustom, saved);
    MergeCustomization(saved);
    SaveCustomizationData();
}

void JsonDataManager::MergeCustomization(const CustomizationEntity& saved) {
    auto& drinks = coreValuesManager->drinkElements;
    for (auto& color : drinks.allPackagingsColors) {
        const auto* entry = FindById(saved.colors, color.id);
        color.isAvailable = entry && entry->isAvailable;
    }
    for (auto& label : drinks.allLabels) {
        const auto* entry = FindById(saved.labels, label.id);
        label.isAvailable = entry && entry->isAvailable;
    }
    for (auto& slot : drinks.allSlots) {
        // A slot the save does not know keeps the isPurchased it already has.
        if (const auto* entry = FindById(saved.slots, slot.id)) slot.isPurchased = entry->isAvailable;
    }
    // Every colour and label is the player's from the start; only slots are bought.
    for (auto& color : drinks.allPackagingsColors)
        color.isAvailable = true;
    for (auto& label : drinks.allLabels)
        label.isAvailable = true;
    RebuildCustomizationEntity();
}

}  // namespace qm

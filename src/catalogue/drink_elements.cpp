/*
 * Finds catalogue parts by a linear scan of the vectors that own them. The id finders share one
 * template and differ in the list searched and in constness. The returned pointers point into
 * those vectors, so adding or removing elements can leave them dangling.
 */
#include "catalogue/drink_elements.h"

#include <algorithm>

namespace qm {
namespace {

// Callers name Item because it appears only in the return type; List is deduced, and is const
// inside const methods, where Item must be const too. With duplicate ids the first match wins, and
// an empty list gives nullptr.
template <class Item, class List>
Item* FindById(List& list, std::string_view id) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& item) { return item.id == id; });
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

const DrinkPackagingSO* DrinkTypeObject::FindPackaging(std::string_view packagingId) const {
    return FindById<const DrinkPackagingSO>(drinkPackagings, packagingId);
}
DrinkPackagingSO* DrinkTypeObject::FindPackaging(std::string_view packagingId) {
    return FindById<DrinkPackagingSO>(drinkPackagings, packagingId);
}

const DrinkTypeObject* DrinkElements::FindDrinkType(std::string_view id) const {
    return FindById<const DrinkTypeObject>(allDrinkTypes, id);
}
DrinkTypeObject* DrinkElements::FindDrinkType(std::string_view id) {
    return FindById<DrinkTypeObject>(allDrinkTypes, id);
}
const IngredientSO* DrinkElements::FindIngredient(std::string_view id) const {
    return FindById<const IngredientSO>(allIngredients, id);
}
IngredientSO* DrinkElements::FindIngredient(std::string_view id) {
    return FindById<IngredientSO>(allIngredients, id);
}
const PackagingColorSO* DrinkElements::FindColor(std::string_view id) const {
    return FindById<const PackagingColorSO>(allPackagingsColors, id);
}
const PackagingLabelSO* DrinkElements::FindLabel(std::string_view id) const {
    return FindById<const PackagingLabelSO>(allLabels, id);
}
const CustomizationSlotSO* DrinkElements::FindSlot(std::string_view id) const {
    return FindById<const CustomizationSlotSO>(allSlots, id);
}
// Several slots may share a type, so the order of allSlots decides which one is returned.
const CustomizationSlotSO* DrinkElements::FirstSlotOfType(SlotType type) const {
    auto it = std::find_if(allSlots.begin(), allSlots.end(),
                           [&](const CustomizationSlotSO& slot) { return slot.slotType == type; });
    return it == allSlots.end() ? nullptr : &*it;
}

}  // namespace qm

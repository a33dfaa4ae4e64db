// What each figure of the factory window shows: taps, the open box, the storage, the upgrade
// items, the drink card's bars and metrics, the price stage, and the hints.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/core_values_manager.h"
#include "core/formatting.h"
#include "core/number_notation.h"
#include "core/number_text.h"
#include "core/progress_reports.h"
#include "platform/scene/bar.h"
#include "platform/scene/button.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/scene/label_format.h"
#include "platform/text/localization.h"
#include "platform/tween/tween_manager.h"
#include "production/factories_manager.h"
#include "production/factory_ui/factory_ui_manager.h"
#include "production/upgrades/upgrades_manager.h"
#include "shell/main_ui_manager.h"
#include "shell/main_ui_widgets.h"
#include "shell/tutor_state.h"

namespace qm {
namespace {

// Turns the state of curFactoryEntity into texts, bars, colours and active flags on widgets_.
// Setup methods prepare a part of the window, and Update methods refresh it and return early when
// there is no factory. Refreshes lead to one another: a nearly full tap can open the upgrade
// lesson, box and storage refreshes look for due lessons, and tap and upgrade refreshes both redo
// the hints. Blink and SwitchBottle animate some of the same nodes, so _isBlinking and isSwitching
// keep the refreshes from starting a second blink or disturbing a bottle change.
constexpr Color kStageColors[] = {{0.98f, 0.62f, 0.18f, 1},
                                  {0.3f, 0.72f, 0.36f, 1},
                                  {0.2f, 0.56f, 0.9f, 1},
                                  {0.62f, 0.38f, 0.86f, 1},
                                  {0.88f, 0.3f, 0.26f, 1}};
constexpr float kHalfTransparent = 0.35f;

// Clamps before formatting, so a share of 1.2 still reads 100%.
std::string Percent(float share) {
    return FixedText(std::clamp(share, 0.0f, 1.0f) * 100.0, 0) + "%";
}

// Takes doubles so that integer counts don't divide as integers. A whole of zero or less gives 0,
// but the result is not clamped: a part above the whole gives more than 1.
float Share(double part, double whole) {
    return whole > 0 ? static_cast<float>(part / whole) : 0.0f;
}

std::string PriceText(double price) {
    return price <= 0 ? std::string("Free") : GeneralManager::FormatPrice(price);
}

}  // namespace

// True when the texts on screen still match. Notation, decimal separator and language count as
// well as the upgrade's own figures, because the same level and cost read differently under other
// settings. The two pointers are only compared by address, never followed.
bool FactoryUIManager::UpgradeItemShown::Shows(const UpgradeSO& shownSo, const UpgradeEntity& upgrade) const {
    return so == &shownSo && entity == &upgrade && level == upgrade.upgradeLevel && value == upgrade.upgradeValue &&
           cost == upgrade.upgradeCost && notation == CurrentNumberNotation() &&
           decimalSeparator == NumberCulture::Current().decimalSeparator && language == L::CurrentLanguage();
}

// Must store every field that Shows compares. A field added to only one of the two would either
// rebuild the texts on each call or leave old ones on screen.
void FactoryUIManager::UpgradeItemShown::Remember(const UpgradeSO& shownSo, const UpgradeEntity& upgrade) {
    so = &shownSo;
    entity = &upgrade;
    level = upgrade.upgradeLevel;
    value = upgrade.upgradeValue;
    cost = upgrade.upgradeCost;
    notation = CurrentNumberNotation();
    decimalSeparator = NumberCulture::Current().decimalSeparator;
    language = L::CurrentLanguage();
}

// ---- taps ----

void FactoryUIManager::SetupTaps() {
    // The entity is read without a check, so a factory must be selected before the call.
    const FactoryEntity& entity = *curFactoryEntity;
    for (int i = 0; i < FactoryWindowWidgets::kTaps; ++i) {
        TapWidgets& tap = widgets_.taps[static_cast<std::size_t>(i)];
        const bool exists = static_cast<std::size_t>(i) < entity.tapEntities.size();
        tap.root->SetActive(exists);
        if (!exists) continue;
        mainUi_.Preview().SetupFullDrink(entity.drinkEntity, *tap.bottle);
        // Fill, alpha and scale are all things a bottle change animates, so each bottle starts
        // here from a known state: empty, opaque and at normal size.
        PackagingPreview::SetFluidFill(*tap.bottle, 0);
        tap.bottle->SetAlpha(1);
        tap.bottle->SetScale(1);
    }
    // Has to be set before UpdateTapsFilling, which returns at once while the flag is false.
    isTapsSetuped = true;
    UpdateTaps();
    UpdateTapsFilling();
}

void FactoryUIManager::UpdateTaps() {
    if (curFactoryEntity == nullptr || !curFactoryEntity->isBought) return;
    const FactoryEntity& entity = *curFactoryEntity;
    for (int i = 0; i < FactoryWindowWidgets::kTaps; ++i) {
        if (static_cast<std::size_t>(i) >= entity.tapEntities.size()) break;
        const TapEntity& tap = entity.tapEntities[static_cast<std::size_t>(i)];
        TapWidgets& w = widgets_.taps[static_cast<std::size_t>(i)];
        w.buyButton->GetNode().SetActive(!tap.isBought);
        w.cost->SetText(PriceText(tap.buyPrice));
        // Check gives a reason to refuse, hence the negation: the button works only when nothing
        // stands against the purchase.
        w.buyButton->SetInteractable(!factories_.Check(actions::BuyTap{entity.id, i}));
        w.barNode->SetActive(tap.isBought);
        // A tap not bought yet shows an empty, faded bottle: what buying it would fill. A bottle
        // being changed is faded by its animation and left alone.
        if (!tap.isBought)
            w.bottle->SetAlpha(kHalfTransparent);
        else if (!tap.isSwitching)
            w.bottle->SetAlpha(1);
        w.repairing->SetActive(tap.isBought && tap.isRepairing);
    }
    // While the first tap is being taught, the other taps stay hidden until that one is bought,
    // which leaves the player a single thing to press.
    if (firstTapTutorial_ && !entity.tapEntities.empty()) {
        for (int i = 1; i < FactoryWindowWidgets::kTaps; ++i)
            widgets_.taps[static_cast<std::size_t>(i)].root->SetActive(entity.tapEntities[0].isBought);
    }
    UpdateHints();
}

// Sets bar and bottle from each tap's timers. The order of the cases matters: not bought, then
// repairing, then switching, and only a tap in none of these states shows its filling progress.
void FactoryUIManager::UpdateTapsFilling() {
    if (curFactoryEntity == nullptr || !curFactoryEntity->isBought || !isTapsSetuped) return;
    const FactoryEntity& entity = *curFactoryEntity;
    const Color liquid = entity.drinkEntity.fluidColor;
    for (int i = 0; i < FactoryWindowWidgets::kTaps; ++i) {
        if (static_cast<std::size_t>(i) >= entity.tapEntities.size()) break;
        const TapEntity& tap = entity.tapEntities[static_cast<std::size_t>(i)];
        TapWidgets& w = widgets_.taps[static_cast<std::size_t>(i)];
        if (!tap.isBought) {
            w.bar->SetValue(0);
            continue;
        }
        if (tap.isRepairing) {
            w.repairing->SetActive(true);
            w.repairText->SetText("Repairing");
            const float total = hub_.gameProperties.tapRepairingTime;
            // repairTimer holds the time left, so the bar grows as it falls: 3 s left of 12 gives
            // 0.75. With no repair time set the bar shows full.
            w.bar->SetValue(total > 0 ? 1 - tap.repairTimer / total : 1.0f);
            continue;
        }
        if (tap.isSwitching) continue;  // the bottle-change animation owns the bar now
        // fillingTimer also counts what is left: 2 s of a fullFillingTimer of 8 gives (8 - 2) / 8
        // = 0.75. A full time of zero counts as a full bottle, which avoids the division.
        const float fill =
            tap.fullFillingTimer > 0
                ? std::clamp((tap.fullFillingTimer - tap.fillingTimer) / tap.fullFillingTimer, 0.0f, 1.0f)
                : 1.0f;
        w.bar->SetValue(fill);
        if (Node* fillNode = w.barNode->FindChild("Fill"); fillNode && fillNode->GetImage())
            fillNode->GetImage()->SetTint(liquid);
        // The drink in the picture stops at 0.9 of the bottle's height scale even when the bar is
        // full, so a fill of 0.5 draws 0.45.
        PackagingPreview::SetFluidFill(*w.bottle, fill * 0.9f);
        if (fill >= 0.95f && !TutorDone(TutorsType::increaseTapsPower)) {
            // The first bottle is nearly full: time to show how taps get faster.
            widgets_.box->SetActive(true);
            widgets_.upgradesPart->SetActive(true);
            // Cleared before UpdateUpgradesValues, because SetupUpgradeItem keeps the upgrade
            // buttons disabled while this flag is set and the lesson is not done. In the other
            // order the lesson would point at a dead button.
            firstTapTutorial_ = false;
            UpdateUpgradesValues();
            CompleteTutor(TutorsType::factoryDescr);
            ShowTutor(TutorsType::increaseTapsPower, {widgets_.upgradeItems[1].root});
        }
    }
}

// Hides the markers whatever the taps' state; the next tap refresh shows them again where a repair
// is still running.
void FactoryUIManager::ClearRepairMarkers() {
    for (TapWidgets& w : widgets_.taps)
        w.repairing->SetActive(false);
}

// ---- the open box ----

void FactoryUIManager::UpdateTapBox() {
    if (curFactoryEntity == nullptr || !curFactoryEntity->isBought) return;
    const FactoryEntity& entity = *curFactoryEntity;
    // Despite its name, boxInMinutes holds the filled share of the box, not a time: 6 drinks in a
    // box of 24 give 0.25.
    boxInMinutes = Share(entity.drinksInBox, entity.maxDrinksInBox);
    widgets_.boxFill->GetImage()->SetFillAmount(boxInMinutes);
    widgets_.boxPercent->SetText(Percent(boxInMinutes));
    ShowDueLessons();
}

// ---- the storage ----

void FactoryUIManager::SetupStoragePart() {
    // Blink fades this same node, so the figure is made fully visible before the storage is shown.
    widgets_.occupancy->SetAlpha(1);
    widgets_.storagePart->SetActive(true);
    widgets_.box->SetActive(true);
    widgets_.upgradesPart->SetActive(true);
    for (UpgradeItemWidgets& item : widgets_.upgradeItems)
        item.root->SetActive(true);
    UpdateStoragePart();
    UpdateTapBox();
}

void FactoryUIManager::UpdateStoragePart() {
    if (curFactoryEntity == nullptr || !curFactoryEntity->isBought) return;
    const FactoryEntity& entity = *curFactoryEntity;
    // Level 1 stands when the factory has no kMaxLotCountUpgrade entry.
    int level = 1;
    for (const UpgradeEntity& upgrade : entity.upgradeEntities) {
        if (upgrade.upgradeId == kMaxLotCountUpgrade) level = upgrade.upgradeLevel;
    }
    widgets_.storageLevel->SetText(fmt::format("Level {}", level));
    const float occupancy = Share(entity.curLotCount, entity.storageCapacity);
    widgets_.occupancyBar->SetValue(occupancy);
    widgets_.occupancyPercent->SetText(Percent(occupancy));
    widgets_.capacity->SetText(std::to_string(entity.storageCapacity));
    widgets_.boxesInStorage->SetText(std::to_string(entity.curLotCount));
    widgets_.takenOut->SetText(std::to_string(entity.takenOutBoxes));
    // One box picture per storage level (as many as fit), the filled share of them opaque.
    const int shown = std::clamp(level, 0, FactoryWindowWidgets::kStorageBoxImages);
    // Rounds down, so a box turns opaque only when its whole share is filled: 10 of 16 lots with 4
    // boxes shown gives 0.625 * 4 = 2.5, so 2 opaque. The last box turns opaque only at full
    // storage.
    const int opaque =
        static_cast<int>(std::floor(std::clamp(occupancy, 0.0f, 1.0f) * static_cast<float>(shown)));
    for (int i = 0; i < FactoryWindowWidgets::kStorageBoxImages; ++i) {
        Node& image = *widgets_.storageBaseBoxesImages[static_cast<std::size_t>(i)];
        image.SetActive(i < shown);
        image.SetAlpha(i < opaque ? 1.0f : kHalfTransparent);
    }
    // Blink holds _isBlinking until its loop ends, so the many refreshes during a stall don't
    // start more loops fading the same figure.
    if (entity.isOverstoraged && !_isBlinking) routines_.Start(Blink());
    ShowDueLessons();
}

// The box and storage lessons are due on states, not on events: a full box or a full storage
// may be reached while another hint is on screen, and a stalled factory changes nothing more
// until the player acts. So the window looks again whenever its figures change and every
// frame it is open.
void FactoryUIManager::ShowDueLessons() {
    if (!isWindowOpen || curFactoryEntity == nullptr || !curFactoryEntity->isBought) return;
    const FactoryEntity& entity = *curFactoryEntity;
    // Comes before the isTutoring check, so the storage upgrade is locked as soon as its lesson is
    // due, even while another hint is on screen. SetupUpgradeItem applies the same lock to item 2.
    if (factories_.NeedsStorageLesson(entity)) widgets_.upgradeItems[2].button->SetInteractable(false);
    if (tutorManager == nullptr || tutorManager->isTutoring) return;
    // The box lesson waits for the tap lesson and goes ahead of the storage lesson when both are
    // due. The storage part is made active first because the hint points at it.
    if (entity.drinksInBox >= entity.maxDrinksInBox && TutorDone(TutorsType::increaseTapsPower) &&
        !TutorDone(TutorsType::increaseBoxes)) {
        widgets_.storagePart->SetActive(true);
        ShowTutor(TutorsType::increaseBoxes, {widgets_.storagePart});
    } else if (factories_.NeedsStorageLesson(entity)) {
        widgets_.storagePart->SetActive(true);
        ShowTutor(TutorsType::factoryStorage, {widgets_.storagePart});
    }
}

// ---- upgrades ----

UpgradeEntity* FactoryUIManager::UpgradeAt(int index) const {
    // Returns null for a missing factory or an index out of range. Otherwise the pointer leads
    // into the factory's own vector, so it must not be kept past a change to that vector.
    if (curFactoryEntity == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= curFactoryEntity->upgradeEntities.size()) {
        return nullptr;
    }
    return &curFactoryEntity->upgradeEntities[static_cast<std::size_t>(index)];
}

const UpgradeSO* FactoryUIManager::UpgradeSoAt(int index) const {
    const UpgradeEntity* upgrade = UpgradeAt(index);
    return upgrade ? FindUpgrade(upgrades_.factoryUpgradesSo, upgrade->upgradeId) : nullptr;
}

// False for an empty slot too, so callers needn't check the index first.
bool FactoryUIManager::CanBuyUpgrade(int index) const {
    const UpgradeEntity* upgrade = UpgradeAt(index);
    return upgrade && !upgrades_.Check(actions::BuyFactoryUpgrade{curFactoryEntity->id, upgrade->upgradeId});
}

void FactoryUIManager::SetupUpgradeItems() {
    for (int i = 0; i < FactoryWindowWidgets::kUpgrades; ++i)
        SetupUpgradeItem(i);
}

void FactoryUIManager::SetupUpgradeItem(int index) {
    UpgradeItemWidgets& item = widgets_.upgradeItems[static_cast<std::size_t>(index)];
    const UpgradeEntity* upgrade = UpgradeAt(index);
    const UpgradeSO* so = UpgradeSoAt(index);
    // A slot without an upgrade, or whose upgrade has no matching entry in factoryUpgradesSo, is
    // hidden and left otherwise untouched.
    item.root->SetActive(upgrade != nullptr && so != nullptr);
    if (upgrade == nullptr || so == nullptr) return;
    const bool atMax = upgrade->upgradeLevel >= so->maxLevel;
    // Every bottle and payment refreshes the items; their texts change only with a purchase
    // (or the language or number settings), so they are rebuilt only then.
    UpgradeItemShown& shown = upgradeItemsShown_[static_cast<std::size_t>(index)];
    if (!shown.Shows(*so, *upgrade)) {
        item.icon->GetImage()->SetArtId(ArtIdOf(so->upgradeSprite));
        item.name->SetText(L::Localize(FactoryTextKey(so->upgradeName, ".Label")));
        // A description with a dot in it is taken as a complete localization key; otherwise the
        // key is built from the upgrade's name with .Desc.
        item.description->SetText(L::Localize(so->upgradeDescr.find('.') != std::string::npos
                                                  ? so->upgradeDescr
                                                  : FactoryTextKey(so->upgradeName, ".Desc")));
        if (atMax)
            item.level->SetText("max");
        else
            SetFormattedText(*item.level, "{} {}", L::Localize("Factory.Lvl"), upgrade->upgradeLevel);
        item.value->SetText(UpgradeValueText(*upgrade));
        item.price->SetText(atMax ? std::string("max") : GeneralManager::FormatPrice(upgrade->upgradeCost));
        // Remembered last, once all texts above are in place.
        shown.Remember(*so, *upgrade);
    }
    item.bar->GetNode().SetActive(so->withBar);
    item.bar->SetValue(Share(upgrade->upgradeLevel, so->maxLevel));
    item.root->FindChild("Value")->SetActive(so->withBar && !so->dontPrintValue);
    // While the first tap is taught, the upgrades wait for their own lesson.
    const bool lessonPending = firstTapTutorial_ && !TutorDone(TutorsType::increaseTapsPower);
    const bool storageLesson = index == 2 && factories_.NeedsStorageLesson(*curFactoryEntity);
    // Set on every call, outside the remembered texts: whether the upgrade can be bought changes
    // with the wallet and the lessons while level and cost stay the same.
    item.button->SetInteractable(!lessonPending && !storageLesson && CanBuyUpgrade(index));
}

void FactoryUIManager::UpdateUpgradesValues() {
    if (curFactoryEntity == nullptr || !curFactoryEntity->isBought) return;
    SetupUpgradeItems();
    UpdateHints();
}

// ---- the drink card ----

void FactoryUIManager::SetupIngredientSlots() {
    const FactoryEntity& entity = *curFactoryEntity;
    // The smallest limit wins: with maxIngredientsCount 5, factory number 3 opens 3 slots,
    // provided the window has that many.
    const int slots = std::clamp(std::min(hub_.gameProperties.maxIngredientsCount, entity.factoryNumber), 0,
                                 FactoryWindowWidgets::kIngredientSlots);
    for (int i = 0; i < FactoryWindowWidgets::kIngredientSlots; ++i) {
        Node& slot = *widgets_.ingredientSlots[static_cast<std::size_t>(i)];
        slot.SetActive(i < slots);
        Node* icon = slot.FindChild("Icon");
        const std::vector<std::string>& ids = entity.drinkEntity.ingredientsId;
        const IngredientSO* ingredient =
            static_cast<std::size_t>(i) < ids.size()
                ? hub_.drinkElements.FindIngredient(ids[static_cast<std::size_t>(i)])
                : nullptr;
        // An empty slot and an ingredient id that isn't found both end up without an icon.
        icon->SetActive(ingredient != nullptr);
        if (ingredient) icon->GetImage()->SetArtId(ArtIdOf(ingredient->sprite));
    }
}

void FactoryUIManager::UpdateInfoBars() {
    if (curFactoryEntity == nullptr || !curFactoryEntity->isBought) return;
    const FactoryEntity& entity = *curFactoryEntity;
    // What one full box earns: a price of 2, drinkPriceCoef 3, 24 drinks and a box coefficient of
    // 1.5 give 216.
    const double boxMoney = entity.drinkEntity.drinkPrice * static_cast<double>(entity.drinkPriceCoef) *
                            entity.maxDrinksInBox * static_cast<double>(entity.drinkPriceBoxCoef);
    SetFormattedText(*widgets_.boxEarningsText, "{} {}", GeneralManager::FormatPrice(boxMoney),
                     L::Localize("Factory.PerBox"));
    const UpgradeSO* recipe = FindUpgrade(upgrades_.factoryUpgradesSo, kRecipeUpgrade);
    widgets_.boxEarningsBar->SetValue(recipe ? Share(entity.drinkLevel, recipe->maxLevel) : 0.0f);

    float f = entity.fillingTime;
    // The link may be unset, so it is tested before it is called.
    const bool boosted = factories_.links.isProdAd && factories_.links.isProdAd();
    if (boosted) {
        for (const NotifAdEntity& ad : hub_.coreDataValues.notifAdEntities) {
            if (ad.isActive && ad.notifAdType == NotifAdType::production && ad.count > 0) {
                // Only the first active production ad counts: a count of 2 turns 8 s into 4 s, and
                // later ads are not multiplied in.
                f /= ad.count;
                break;
            }
        }
    }
    const int taps = static_cast<int>(std::count_if(entity.tapEntities.begin(), entity.tapEntities.end(),
                                                    [](const TapEntity& t) { return t.isBought; }));
    // Time per bottle on one tap. With f 4 and switchingBottleTime 0.5 it is 8 s; 4 bought taps
    // then fill half a bottle a second, a box of 10 takes 20 s, and the text shows 3 boxes a
    // minute.
    const float cycle = f + hub_.gameProperties.switchingBottleTime * 8;
    // No tap, no boxes: the formula would divide by zero.
    const float perMinute =
        taps > 0 && cycle > 0 && entity.maxDrinksInBox > 0
            ? 60.0f / (static_cast<float>(entity.maxDrinksInBox) / (static_cast<float>(taps) / cycle))
            : 0.0f;
    widgets_.boxesPerMinuteText->SetText(FixedText(perMinute, 1) + "/min");
    widgets_.boxesPerMinuteText->SetColor(boosted ? ui_style::kGreen : ui_style::kInk);
    widgets_.boxesPerMinuteBar->SetValue(Share(taps, static_cast<double>(entity.tapEntities.size())));
}

void FactoryUIManager::UpdateTextMetrics() {
    if (curFactoryEntity == nullptr || !curFactoryEntity->isBought) return;
    const FactoryEntity& entity = *curFactoryEntity;
    widgets_.metrics[0]->SetText(std::to_string(entity.storageCapacity));
    // This is the factory's own filling time, without the ad boost that UpdateInfoBars applies.
    widgets_.metrics[1]->SetText(FixedText(entity.fillingTime, 2) + "s");
    widgets_.metrics[2]->SetText(GeneralManager::FormatPrice(entity.drinkEntity.drinkPrice));
}

void FactoryUIManager::UpdateDrinkTypeValues() {
    if (curFactoryEntity == nullptr || !curFactoryEntity->isBought) return;
    SetupDrinkInformation();
}

void FactoryUIManager::UpdateStageBar() {
    if (curFactoryEntity == nullptr || curFactoryDrinkType == nullptr) return;
    const FactoryEntity& entity = *curFactoryEntity;
    const std::vector<int>& levels = curFactoryDrinkType->drinkPackagingLevels;
    const std::vector<int>& coefs = curFactoryDrinkType->drinkLevelsPriceCoefs;
    // The reward shown is coef(a + 1), one step past the current stage, so there must be at least
    // one more coefficient than there are levels.
    if (levels.empty() || coefs.size() < levels.size() + 1) return;  // content checks make this rare
    const int a = FactoriesManager::GetNextDrinkLevelRewardIndex(*curFactoryDrinkType, entity);
    const auto coef = [&](int i) {
        return coefs[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(coefs.size()) - 1))];
    };
    Node* nextReward = widgets_.stageBarNode->FindChild("NextReward");
    float fill;
    if (entity.drinkLevel >= levels.back()) {
        fill = 1;
        if (nextReward) nextReward->SetActive(false);
        widgets_.stageReward->SetText(fmt::format("x{}", coef(a + 1)));
    } else {
        widgets_.stageReward->SetText(fmt::format("x{}", coef(a + 1)));
        if (nextReward) nextReward->SetActive(a < 3);
        widgets_.stageNextReward->SetText("New Packaging");
        // The bar runs from the previous packaging level to the next: with levels 10 and 25, a = 1
        // and drinkLevel 16, it shows (16 - 10) / (25 - 10) = 0.4. The first stage starts from 0.
        const int previous = a > 0 ? levels[static_cast<std::size_t>(a - 1)] : 0;
        const int target = levels[static_cast<std::size_t>(a)];
        fill = target > previous
                   ? static_cast<float>(entity.drinkLevel - previous) / static_cast<float>(target - previous)
                   : 1.0f;
        fill = std::clamp(fill, 0.0f, 1.0f);
    }
    widgets_.stageBar->SetValue(fill);
    widgets_.stagePercent->SetText(FixedText(fill * 100.0, 0) + "%");
    // Clamped to the five entries of kStageColors, so further stages keep the last colour.
    const Color colour = kStageColors[std::clamp(a, 0, 4)];
    if (Node* fillNode = widgets_.stageBar->GetNode().FindChild("Fill"); fillNode && fillNode->GetImage())
        fillNode->GetImage()->SetTint(colour);
    widgets_.stageReward->SetColor(colour);
    // A stage just completed: the bar went from nearly full back to empty.
    if (canShowTrigger && lastStageFill_ > 0.9f && fill == 0) {
        Node* profit = widgets_.stageBarNode->FindChild("Profit");
        // Uses coef(a), the stage just reached, while the reward label already shows the next one.
        widgets_.stageProfit->SetText(fmt::format("WOW! PROFIT x{}!", coef(a)));
        profit->SetActive(true);
        // The window's nodes may be gone two seconds later, so the callback holds a weak
        // reference.
        NodeRef ref = profit->Ref();
        tweens_.DelayedCall(2.0f, [ref] {
            if (Node* n = ref.Get()) n->SetActive(false);
        });
        if (missionController) missionController->MissionExecution(MissionType::DoubleFactoryProfit, 1);
    }
    // Both are updated after the comparison above. A call made while canShowTrigger is false only
    // records the fill, so it can't celebrate against a figure left from before.
    canShowTrigger = true;
    lastStageFill_ = fill;
}

// ---- hints ----

void FactoryUIManager::UpdateHints() {
    // All hints are cleared first, so each early return below leaves none showing by mistake.
    for (TapWidgets& w : widgets_.taps)
        w.hint->SetActive(false);
    for (UpgradeItemWidgets& item : widgets_.upgradeItems)
        item.hint->SetActive(false);
    if (curFactoryEntity == nullptr || !curFactoryEntity->isBought) return;
    const FactoryEntity& entity = *curFactoryEntity;
    const double coins = hub_.coreDataValues.coinsCount;
    m = true;
    for (std::size_t i = 0; i < entity.tapEntities.size() && i < widgets_.taps.size(); ++i) {
        const TapEntity& tap = entity.tapEntities[i];
        const bool affordable = tap.buyPrice < coins;
        widgets_.taps[i].hint->SetActive(affordable && !tap.isBought);
        if (affordable && !tap.isBought) m = false;
    }
    // An affordable tap takes precedence: upgrades get a hint only when no unbought tap is within
    // reach.
    if (!m || entity.upgradeEntities.size() < 2) return;
    const UpgradeEntity& first = entity.upgradeEntities[0];
    const UpgradeEntity& second = entity.upgradeEntities[1];
    // Only the cheaper of the first two upgrades is considered, and a tie goes to the second. With
    // costs 50 and 80 and 60 coins, the first gets the hint; if it is already at its maximum,
    // neither does.
    const int pick = first.upgradeCost < second.upgradeCost ? 0 : 1;
    const UpgradeEntity& chosen = pick == 0 ? first : second;
    const UpgradeSO* so = UpgradeSoAt(pick);
    if (so && chosen.upgradeCost < coins && chosen.upgradeLevel < so->maxLevel)
        widgets_.upgradeItems[static_cast<std::size_t>(pick)].hint->SetActive(true);
}

}  // namespace qm

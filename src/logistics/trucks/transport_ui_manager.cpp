/*
 * Runs the logistics window over the fleet's upgrade records, which stay in the hub: the window
 * keeps only indices into them and looks a record up again on each use. Opening subscribes to the
 * money and held-upgrade events, builds the items on the first successful opening and refreshes;
 * closing undoes the bindings. A purchase arrives from a held button through the main screen's
 * upgrade event, or from a plain click when there is no main screen, and ends in one buying step
 * that refreshes everything shown. The tutorial's state decides when the window opens, and closing
 * it can send the lesson's truck.
 */
#include "logistics/trucks/transport_ui_manager.h"

#include <cmath>

#include "catalogue/upgrade_catalogue.h"
#include "core/analytics_events.h"
#include "core/core_values_manager.h"
#include "core/economy_events.h"
#include "core/formatting.h"
#include "core/input_manager.h"
#include "logistics/trucks/logistics_texts.h"
#include "logistics/trucks/transport_manager.h"
#include "platform/scene/bar.h"
#include "platform/scene/button.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/text/localization.h"
#include "production/upgrades/upgrades_manager.h"
#include "shell/main_ui_manager.h"
#include "shell/main_ui_widgets.h"
#include "shell/packaging_preview.h"
#include "shell/tutor_state.h"

namespace qm {

// Members are initialised in the order the header declares them, so `infoBars_` and `templates_`
// must stay declared before `widgets_`: the builder takes the size of the first and is handed the
// second. The size is read from the member because the parameter has already been moved from.
TransportUIManager::TransportUIManager(Node& canvas, CoreValuesManager& hub, EconomyEvents& events,
                                       TransportManager& transport, UpgradesManager& upgrades,
                                       std::vector<LogisticsInfoBarSO> infoBars, MainUIManager* mainUi,
                                       InputManager* input)
    : hub_(hub),
      events_(events),
      transport_(transport),
      upgrades_(upgrades),
      infoBars_(std::move(infoBars)),
      mainUi_(mainUi),
      input_(input),
      widgets_(BuildTransportWindowWidgets(canvas, static_cast<int>(infoBars_.size()), templates_)) {
    widgets_.closeButton->onClick.Subscribe([this] { CloseWindow(); });
    if (mainUi_ && mainUi_->Widgets().bottomBar) {
        Button& button = ui::TextButton(*mainUi_->Widgets().bottomBar, "Logistics", "", {-380, 0}, {150, 150},
                                        ui_style::kBlue, "icon_truck");
        button.onClick.Subscribe([this] { OpenWindow(); });
        logisticsButton = &button;
    }
}

// A window destroyed while open still has callbacks holding `this` in the events and the input;
// they must go first.
TransportUIManager::~TransportUIManager() {
    ReleaseBindings();
}

// Without a tutorial manager the answer comes from the hub's saved records, and a lesson with no
// record there counts as not done.
bool TransportUIManager::TutorDone(TutorsType type) const {
    if (tutorManager) return tutorManager->GetTutorState(type);
    for (const TutorEntity& tutor : hub_.tutorsHolder.tutorEntities) {
        if (tutor.type == type) return tutor.isViewed;
    }
    return false;
}

void TransportUIManager::PlaySound(SoundType type) const {
    if (links.playSound) links.playSound(type);
}

void TransportUIManager::Start() {
    if (logisticsButton) logisticsButton->GetNode().SetActive(TutorDone(TutorsType::logistic));
}

void TransportUIManager::ShowLogisticsButton() {
    if (logisticsButton) logisticsButton->GetNode().SetActive(true);
}

// ---- opening and closing ----

void TransportUIManager::TapOnBuilding(float fingerMovedPixels) {
    if (fingerMovedPixels < kTapMovePixels) OpenWindow();
}

bool TransportUIManager::OpenWindow() {
    if (isWindowOpen) return false;
    if (!TutorDone(TutorsType::logistic)) {
        // Until its lesson is done the window only opens as that lesson's answer.
        if (!tutorManager || tutorManager->ShownStep() != TutorsType::logistic) return false;
        tutorManager->CloseTutorViewed();
        tutorManager->ChangeTutorStatus(TutorsType::logistic, true);
    }
    // Example: with the first-truck lesson done and the truck lesson not, a fleet of 1 keeps the
    // window shut, while a fleet of 0 lets it open.
    const bool firstTruckLesson = !TutorDone(TutorsType::firstTruck);
    // Once the first truck is bought the window waits for the truck's own lesson. A fleet
    // still without a truck may always open: the truck is bought here.
    if (!firstTruckLesson && !TutorDone(TutorsType::truck) && hub_.transportEntity.trucksCount > 0)
        return false;

    ReportEvent(analytics, AnalyticsEventNames::openLogistic);
    if (mainUi_) {
        upgradeEventSubscription_ = mainUi_->upgradeEvent.Subscribe([this] { UpgradeUpgrade(); });
        mainUi_->SetupWindowLabel(L::Localize("Logistics.Label1"));
    }
    if (input_) backBinding_ = input_->BindBack([this] { CloseWindow(); });
    moneySubscription_ = events_.moneyEarnedEvent.Subscribe([this] { Refresh(); });
    // The flag must be set before `Refresh`, which does nothing for a closed window, and the items
    // must be built before it too, since it walks the list that `BuildItems` fills.
    isWindowOpen = true;
    BuildItems();
    Refresh();
    widgets_.root->SetActive(true);
    PlaySound(SoundType::Click);
    if (firstTruckLesson && tutorManager)
        tutorManager->TryShowTutor(TutorsType::firstTruck, {widgets_.fleetItem.root});
    return true;
}

// An id of 0 means not bound. Each id is cleared after use, so closing the window and then
// destroying it releases nothing twice.
void TransportUIManager::ReleaseBindings() {
    if (moneySubscription_ != 0) events_.moneyEarnedEvent.Unsubscribe(moneySubscription_);
    moneySubscription_ = 0;
    if (mainUi_ && upgradeEventSubscription_ != 0)
        mainUi_->upgradeEvent.Unsubscribe(upgradeEventSubscription_);
    upgradeEventSubscription_ = 0;
    if (input_ && backBinding_ != 0) input_->UnbindBack(backBinding_);
    backBinding_ = 0;
}

void TransportUIManager::CloseWindow() {
    // While the crystals window is open this one stays open and keeps its bindings; an unwired
    // hook counts as no such window.
    if (!isWindowOpen || (links.isCrystalsWindowOpen && links.isCrystalsWindowOpen())) return;
    isWindowOpen = false;
    ReleaseBindings();
    if (mainUi_) {
        // A held upgrade button vanishes with the window and will never report its release.
        mainUi_->canFastUpgrading = false;
        mainUi_->upgradingEntity = nullptr;
    }
    widgets_.root->SetActive(false);
    if (mainUi_) mainUi_->CloseWindowLabel(true);
    // Runs at every close between the two lessons, even when no truck was bought. The flag and the
    // full storages have to be in place before `CheckFactories`, which may send the truck within
    // that very call; its argument lifts the rule that nothing is sent until the truck lesson is
    // done.
    if (TutorDone(TutorsType::logistic) && !TutorDone(TutorsType::truck)) {
        // The truck lesson: every storage full, and the next truck is the one the camera follows.
        transport_.canTutorTruck = true;
        for (FactoryEntity& factory : hub_.factoryEntities) {
            if (factory.isBought) factory.curLotCount = factory.storageCapacity;
        }
        transport_.CheckFactories(true);
    }
}

// ---- the upgrade items ----

UpgradeEntity* TransportUIManager::UpgradeAt(int index) const {
    // Two steps: item number to record number, then record number to record. Either one out of
    // range gives nullptr. The pointer leads into the hub's vector, so use it at once rather than
    // keep it across changes to that vector.
    if (index < 0 || index >= static_cast<int>(itemUpgrade_.size())) return nullptr;
    auto& records = hub_.transportEntity.upgradeEntities;
    const auto record = static_cast<std::size_t>(itemUpgrade_[static_cast<std::size_t>(index)]);
    return record < records.size() ? &records[record] : nullptr;
}

const UpgradeSO* TransportUIManager::SoOf(const UpgradeEntity& upgrade) const {
    return FindUpgrade(upgrades_.logisticUpgradesSo, upgrade.upgradeId);
}

bool TransportUIManager::CanBuy(int index) const {
    const UpgradeEntity* upgrade = UpgradeAt(index);
    // `Check` gives back something that tests true when the purchase is refused, hence the
    // negation.
    return upgrade && !upgrades_.Check(actions::BuyFleetUpgrade{upgrade->upgradeId});
}

// Template items are found by node name, which `BuildItems` sets to the upgrade id, so renaming a
// node would lose its item. The result points into `widgets_` and stays good once the items are
// built, as nothing here adds to that list afterwards.
TransportUpgradeItemWidgets* TransportUIManager::ItemOf(const std::string& upgradeId) {
    for (std::size_t i = 0; i < itemUpgrade_.size(); ++i) {
        const UpgradeEntity* upgrade = UpgradeAt(static_cast<int>(i));
        if (!upgrade || upgrade->upgradeId != upgradeId) continue;
        if (upgradeId == kTrucksCountUpgrade) return &widgets_.fleetItem;
        for (TransportUpgradeItemWidgets& item : widgets_.upgradeItems) {
            if (item.root->Name() == upgradeId) return &item;
        }
    }
    return nullptr;
}

// One item per fleet upgrade record: the fleet size in the window's own item, the others from
// the template, in the records' order. Built once; later openings only refresh them.
void TransportUIManager::BuildItems() {
    // A second pass would add duplicate items and subscribe the fleet item's button again.
    if (!itemUpgrade_.empty()) return;
    const auto& records = hub_.transportEntity.upgradeEntities;
    float y = 0;  // the first item at the part's place, the others below it
    for (std::size_t i = 0; i < records.size(); ++i) {
        const UpgradeEntity& upgrade = records[i];
        TransportUpgradeItemWidgets item;
        if (upgrade.upgradeId == kTrucksCountUpgrade) {
            item = widgets_.fleetItem;
        } else {
            Node* node = templates_.Instantiate(kTransportUpgradeItemTemplate, *widgets_.upgradesPart,
                                                upgrade.upgradeId);
            // A record whose template fails takes no item number and no place on screen. If record
            // 1 of 0, 1, 2 fails, `itemUpgrade_` becomes {0, 2} with the items at 0 and 215, which
            // is why item and record numbers are kept apart.
            if (!node) continue;
            item = FindUpgradeItemWidgets(*node);
            widgets_.upgradeItems.push_back(item);
        }
        item.root->SetPosition({0, y});
        y += kItemStep;
        // Taken before the push, so it equals the slot the record number lands in; the handlers
        // capture it by value.
        const int index = static_cast<int>(itemUpgrade_.size());
        itemUpgrade_.push_back(static_cast<int>(i));
        item.button->onPress.Subscribe([this, index] { Pressed(index); });
        item.button->onRelease.Subscribe([this] { Released(); });
        item.button->onDisabledPress.Subscribe([this] { PlaySound(SoundType::CantUpdate); });
        // With a main screen the press handler already leads to `Buy` through the upgrade event,
        // so a click must not buy as well.
        if (!mainUi_) item.button->onClick.Subscribe([this, index] { Buy(index); });
    }
}

// An upgrade the catalogue doesn't know has its item hidden, and shown again if a later refresh
// finds it. The item's root needs children named "Level" and "Value", which are looked up by name
// here.
void TransportUIManager::SetupItem(TransportUpgradeItemWidgets& item, const UpgradeEntity& upgrade) {
    const UpgradeSO* so = SoOf(upgrade);
    if (!so) {
        item.root->SetActive(false);
        return;
    }
    item.root->SetActive(true);
    item.icon->SetArtId(ArtIdOf(so->upgradeSprite));
    item.name->SetText(L::Localize("Logistics." + so->upgradeName));
    item.description->SetText(L::Localize("Logistics." + so->upgradeDescr));
    const bool atMax = upgrade.upgradeLevel >= so->maxLevel;
    item.level->SetText(std::to_string(upgrade.upgradeLevel));
    item.root->FindChild("Level")->SetActive(!atMax);  // the badge says "MAX" in its place
    item.maxBadge->SetActive(atMax);
    item.price->SetText(GeneralManager::FormatPrice(upgrade.upgradeCost));
    item.bar->GetNode().SetActive(so->withBar);
    // Level 3 of 12 gives 0.25. The casts avoid integer division, and a maximum of 0 shows an
    // empty bar.
    item.bar->SetValue(so->maxLevel > 0
                           ? static_cast<float>(upgrade.upgradeLevel) / static_cast<float>(so->maxLevel)
                           : 0.0f);
    item.root->FindChild("Value")->SetActive(!so->dontPrintValue);
    item.value->SetText(TransportUpgradeValueText(upgrade));
    // The fraction of the cost is dropped before comparing, so 150 coins are enough to enable the
    // button at a cost of 150.7.
    item.button->SetInteractable(!atMax && hub_.coreDataValues.coinsCount >= std::trunc(upgrade.upgradeCost));
}

void TransportUIManager::UpdateUpgradeItems() {
    for (std::size_t i = 0; i < itemUpgrade_.size(); ++i) {
        const UpgradeEntity* upgrade = UpgradeAt(static_cast<int>(i));
        if (!upgrade) continue;
        TransportUpgradeItemWidgets* item = ItemOf(upgrade->upgradeId);
        if (item) SetupItem(*item, *upgrade);
    }
}

void TransportUIManager::UpdateInfoBars() {
    const TransportEntity& fleet = hub_.transportEntity;
    int bought = 0;
    for (const FactoryEntity& factory : hub_.factoryEntities)
        bought += factory.isBought ? 1 : 0;
    // Stops at the shorter of the two lists, so a setting without a widget, or the reverse, is
    // left alone.
    for (std::size_t i = 0; i < infoBars_.size() && i < widgets_.infoBars.size(); ++i) {
        const LogisticsInfoBarSO& so = infoBars_[i];
        TransportInfoBarWidgets& bar = widgets_.infoBars[i];
        bar.description->SetText(L::Localize(so.descr));
        if (so.infoBarType == static_cast<int>(InfoBarType::trucksUsage)) {
            const float percent = TrucksUsagePercent(transport_.trucksInWay, fleet.trucksCount);
            bar.value->SetText(TrucksUsageText(percent));
            bar.value->SetColor(MainUIManager::GetColorInRange(percent, so.valueRanges, so.colors));
            // The percentage runs to 100 but the bar to 1: 50 percent sets 0.5.
            bar.bar->SetValue(percent / 100);
        } else if (so.infoBarType == static_cast<int>(InfoBarType::boxesCollect)) {
            const int boxes = BoxesPerFactory(fleet.trucksCount, fleet.trucksCapacity, bought);
            bar.value->SetText(BoxesCollectText(boxes, L::Localize("Logistics.ValueText")));
            // A full bar stands for 13 truckloads: at a capacity of 20 that is 260 boxes, so 65
            // boxes fill a quarter. A capacity of 0 would divide by zero and shows an empty bar
            // instead.
            bar.bar->SetValue(fleet.trucksCapacity > 0
                                  ? static_cast<float>(boxes) / (kFleetBarTrucks * fleet.trucksCapacity)
                                  : 0.0f);
        } else {
            bar.value->SetText("");
        }
    }
}

void TransportUIManager::UpdateFleet() {
    const int trucks = hub_.transportEntity.trucksCount;
    // A throwaway record, so that the truck count is worded by the same formatter as the upgrade
    // items.
    UpgradeEntity count;
    count.upgradeId = kTrucksCountUpgrade;
    count.upgradeValue = trucks;
    widgets_.trucksCount->SetText(TransportUpgradeValueText(count));
    widgets_.level->SetText(std::to_string(trucks));
    // 4 trucks fill 4/13, about 0.31, and 13 fill it all.
    widgets_.progress->SetFillAmount(static_cast<float>(trucks) / kFleetBarTrucks);
}

void TransportUIManager::Refresh() {
    if (!isWindowOpen) return;
    UpdateUpgradeItems();
    UpdateInfoBars();
    UpdateFleet();
}

void TransportUIManager::FixedUpdate() {
    // Only the fleet figures are redone each step; items and info bars wait for `Refresh`, after a
    // payment or a purchase. The button's own visibility is tested first, so the lesson's state is
    // no longer asked for once it shows.
    if (isWindowOpen) UpdateFleet();
    // A lesson marked done by other means (skipping the tutorial) shows the button as well.
    if (logisticsButton && !logisticsButton->GetNode().IsActiveSelf() && TutorDone(TutorsType::logistic))
        ShowLogisticsButton();
}

// ---- buying ----

void TransportUIManager::Buy(int index) {
    UpgradeEntity* upgrade = UpgradeAt(index);
    if (!upgrade) return;
    // Read before the purchase; after `Perform` the record is reached again only through `index`.
    const bool firstTruck = upgrade->upgradeId == kTrucksCountUpgrade;
    // The event, the level, the payment, the fleet; a refused purchase changes nothing.
    if (!Perform(upgrades_, actions::BuyFleetUpgrade{upgrade->upgradeId})) return;
    if (firstTruck && !TutorDone(TutorsType::firstTruck)) {
        // The lesson asks for exactly this purchase; only buying it ends the lesson, so a
        // player who closes the window first is shown it again.
        if (tutorManager && tutorManager->ShownStep() == TutorsType::firstTruck)
            tutorManager->CloseTutorViewed();
        // Marked done whichever step is on screen, while the step itself is closed only if it is
        // this lesson's, so another one showing is left alone.
        if (tutorManager) tutorManager->ChangeTutorStatus(TutorsType::firstTruck, true);
    }
    // Ends the held-button repeat as soon as the next level would be refused, for lack of coins or
    // at the top level for example.
    if (mainUi_ && !CanBuy(index)) mainUi_->canFastUpgrading = false;
    Refresh();
}

// The event carries no item, so the held record is matched by address against the window's own. A
// record belonging to some other screen matches none and nothing is bought.
void TransportUIManager::UpgradeUpgrade() {
    if (!mainUi_ || !mainUi_->upgradingEntity || !isWindowOpen) return;
    for (std::size_t i = 0; i < itemUpgrade_.size(); ++i) {
        if (UpgradeAt(static_cast<int>(i)) == mainUi_->upgradingEntity) {
            Buy(static_cast<int>(i));
            return;
        }
    }
}

void TransportUIManager::Pressed(int index) {
    UpgradeEntity* upgrade = UpgradeAt(index);
    if (!upgrade || !mainUi_) return;
    TransportUpgradeItemWidgets* item = ItemOf(upgrade->upgradeId);
    if (!item) return;
    // Hands over the record itself, not a copy, because `UpgradeUpgrade` later compares addresses.
    // Nothing is bought here.
    mainUi_->UpgradeButtonPressed(item->button->GetNode(), *upgrade, item->button->Interactable());
}

void TransportUIManager::Released() {
    if (mainUi_) mainUi_->UpgradeButtonReleased(true);
}

}  // namespace qm

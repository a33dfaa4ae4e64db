// Buying the next level of an upgrade, issued by the factory and transport windows and by
// the scripted players.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/analytics_events.h"
#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "core/message_manager.h"
#include "core/progress_reports.h"
#include "platform/log.h"
#include "platform/text/localization.h"
#include "production/factories_manager.h"
#include "production/upgrades/upgrades_manager.h"

namespace qm {

// Takes a pointer so that a failed record lookup can be passed straight in; a missing record and a
// missing asset give the same refusal. When nothing is refused, the pointer is known to be
// non-null, and both Check methods rely on that when they dereference it.
std::optional<Refusal> UpgradesManager::CheckLevel(const UpgradeEntity* upgrade,
                                                   const std::vector<UpgradeSO>& assets) const {
    const UpgradeSO* asset = upgrade ? FindUpgrade(assets, upgrade->upgradeId) : nullptr;
    if (asset == nullptr) return Refuse(refusals::kNoSuchUpgrade);
    // The last purchase allowed is the one from maxLevel - 1 to maxLevel.
    if (upgrade->upgradeLevel >= asset->maxLevel) return Refuse(refusals::kAlreadyAtMaximum);
    return std::nullopt;
}

std::optional<Refusal> UpgradesManager::CheckPrice(const UpgradeEntity& upgrade) const {
    // Only the whole part of the cost has to be covered: 120 coins are enough for a cost of 120.9.
    if (hub_.coreDataValues.coinsCount < std::trunc(upgrade.upgradeCost))
        return Refuse(refusals::kNotEnoughMoney);
    return std::nullopt;
}

std::optional<Refusal> UpgradesManager::Check(const actions::BuyFactoryUpgrade& action) const {
    // factories_ is a reference, so this const method does not make it const; as_const selects the
    // const overload of FindFactory.
    const FactoryScript* site = std::as_const(factories_).FindFactory(action.factoryId);
    if (site == nullptr || site->factoryEntity == nullptr) return Refuse(refusals::kNoSuchFactory);
    const FactoryEntity& entity = *site->factoryEntity;
    if (!entity.isBought) return Refuse(refusals::kFactoryNotBuilt);
    const UpgradeEntity* upgrade = FindUpgradeRecord(entity.upgradeEntities, action.upgradeId);
    // Has to come before CheckPrice, which needs an existing record. It also means an upgrade at
    // its maximum is reported as such even when the player is short of coins.
    if (auto refusal = CheckLevel(upgrade, factoryUpgradesSo)) return refusal;
    // A factory with an empty tap list is refused here too, since none_of is true for an empty
    // range.
    if (std::none_of(entity.tapEntities.begin(), entity.tapEntities.end(),
                     [](const TapEntity& tap) { return tap.isBought; })) {
        return Refuse(refusals::kNoTapAtWork);
    }
    return CheckPrice(*upgrade);
}

std::optional<Refusal> UpgradesManager::Check(const actions::BuyFleetUpgrade& action) const {
    const UpgradeEntity* upgrade = FindUpgradeRecord(hub_.transportEntity.upgradeEntities, action.upgradeId);
    if (auto refusal = CheckLevel(upgrade, logisticUpgradesSo)) return refusal;
    return CheckPrice(*upgrade);
}

// Reads the level and the factory's figures as they stand, so Apply calls it after raising the
// level and recalculating.
std::string UpgradesManager::UpgradeToastText(const UpgradeEntity& upgrade,
                                              const FactoryEntity& factory) const {
    if (upgrade.upgradeId == kRecipeUpgrade) {
        return fmt::format("{}: <color=green>x{}</color>", L::Localize("Factory.DrinkPriceMessage"),
                           factory.drinkPriceCoef);
    }
    if (upgrade.upgradeId == kProductionTimeUpgrade) {
        // Level 1 counts as 0 %, and each level adds 5: the purchase that reaches level 2 shows 5
        // %, level 4 shows 15 %.
        return fmt::format("{}: <color=green>{}%</color>", L::Localize("Factory.TapsSpeedMessage"),
                           upgrade.upgradeLevel * 5 - 5);
    }
    if (upgrade.upgradeId == kMaxLotCountUpgrade) {
        return fmt::format("{}: <color=green>{}</color> {}", L::Localize("Factory.StorageCapacityMessage"),
                           factory.storageCapacity, L::Localize("Factory.Boxes"));
    }
    // Other upgrades have no message; Apply takes the empty text as a sign to show nothing.
    return {};
}

// Dereferences the site, entity and record without testing them, so it must run only after Check
// has accepted the same action.
void UpgradesManager::Apply(const actions::BuyFactoryUpgrade& action) {
    FactoryScript& factory = *factories_.FindFactory(action.factoryId);
    FactoryEntity& entity = *factory.factoryEntity;
    UpgradeEntity& upgrade = *FindUpgradeRecord(entity.upgradeEntities, action.upgradeId);
    ReportEvent(analytics, fmt::format("{}{} {}", AnalyticsEventNames::upgradeFactory,
                                       factory.DrinkTypeText(), upgrade.upgradeId));
    // The level rises and the coins are taken before CalculateFactoryUpgrade runs, so the charge
    // is the upgradeCost that CheckPrice compared with the player's coins.
    upgrade.upgradeLevel += 1;
    gameManager_.LoseCoins(upgrade.upgradeCost);  // the price of the level just bought
    CalculateFactoryUpgrade(upgrade, entity);

    // An open window is refreshed only if it shows this factory, and only after the recalculation,
    // so that it reads the new figures.
    if (IFactoryView* view = factories_.factoryView; view && view->Shows(entity)) {
        view->UpdateUpgradesValues();
        view->UpdateTaps();
        view->UpdateStoragePart();
    }
    // The drink type values are refreshed separately below because they have to wait for this
    // call.
    factories_.PrepareDrinkTypesRecipeLevel();
    if (IFactoryView* view = factories_.factoryView; view && view->Shows(entity))
        view->UpdateDrinkTypeValues();
    // Only recipe upgrades of the first factory count towards this mission.
    if (upgrade.upgradeId == kRecipeUpgrade && factory.mId == "factory_1" && missionController) {
        missionController->MissionExecution(MissionType::UpgradeFactory, 1);
    }
    if (MessageManager* messages = MessageManager::Instance()) {
        std::string toast = UpgradeToastText(upgrade, entity);
        if (!toast.empty()) messages->ShowMessage(toast);
    }
    factories_.CheckLotCount(factory);
}

// Follows the factory purchase in its order of level, coins and recalculation, and likewise
// depends on Check for a record that exists. The transport window is refreshed last, if one is
// wired.
void UpgradesManager::Apply(const actions::BuyFleetUpgrade& action) {
    UpgradeEntity& upgrade = *FindUpgradeRecord(hub_.transportEntity.upgradeEntities, action.upgradeId);
    ReportEvent(analytics,
                AnalyticsEventNames::Event(AnalyticsEventNames::upgradeLogistic, upgrade.upgradeId));
    upgrade.upgradeLevel += 1;
    gameManager_.LoseCoins(upgrade.upgradeCost);
    CalculateTransportUpgrade(upgrade, hub_.transportEntity);
    if (transportLinks.refreshTransportWindow) transportLinks.refreshTransportWindow();
}

}  // namespace qm

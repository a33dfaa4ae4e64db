// Buying the next level of an upgrade from the factory and transport windows.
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

bool UpgradesManager::CanBuy(const UpgradeEntity& upgrade, const std::vector<UpgradeSO>& assets) const {
    const UpgradeSO* asset = FindUpgrade(assets, upgrade.upgradeId);
    if (asset == nullptr || upgrade.upgradeLevel >= asset->maxLevel) return false;
    return hub_.coreDataValues.coinsCount >= std::trunc(upgrade.upgradeCost);
}

bool UpgradesManager::CanBuyFactoryUpgrade(const UpgradeEntity& upgrade) const {
    return CanBuy(upgrade, factoryUpgradesSo);
}

bool UpgradesManager::CanBuyTransportUpgrade(const UpgradeEntity& upgrade) const {
    return CanBuy(upgrade, logisticUpgradesSo);
}

std::string UpgradesManager::UpgradeToastText(const UpgradeEntity& upgrade,
                                              const FactoryEntity& factory) const {
    if (upgrade.upgradeId == kRecipeUpgrade) {
        return fmt::format("{}: <color=green>x{}</color>", L::Localize("Factory.DrinkPriceMessage"),
                           factory.drinkPriceCoef);
    }
    if (upgrade.upgradeId == kProductionTimeUpgrade) {
        return fmt::format("{}: <color=green>{}%</color>", L::Localize("Factory.TapsSpeedMessage"),
                           upgrade.upgradeLevel * 5 - 5);
    }
    if (upgrade.upgradeId == kMaxLotCountUpgrade) {
        return fmt::format("{}: <color=green>{}</color> {}", L::Localize("Factory.StorageCapacityMessage"),
                           factory.storageCapacity, L::Localize("Factory.Boxes"));
    }
    return {};
}

bool UpgradesManager::BuyFactoryUpgrade(FactoryScript& factory, UpgradeEntity& upgrade) {
    if (factory.factoryEntity == nullptr || !CanBuyFactoryUpgrade(upgrade)) return false;
    FactoryEntity& entity = *factory.factoryEntity;
    ReportEvent(analytics, fmt::format("{}{} {}", AnalyticsEventNames::upgradeFactory,
                                       factory.DrinkTypeText(), upgrade.upgradeId));
    upgrade.upgradeLevel += 1;
    gameManager_.LoseCoins(upgrade.upgradeCost);  // the price of the level just bought
    CalculateFactoryUpgrade(upgrade, entity);

    if (IFactoryView* view = factories_.factoryView; view && view->Shows(entity)) {
        view->UpdateUpgradesValues();
        view->UpdateTaps();
        view->UpdateStoragePart();
    }
    factories_.PrepareDrinkTypesRecipeLevel();
    if (IFactoryView* view = factories_.factoryView; view && view->Shows(entity))
        view->UpdateDrinkTypeValues();
    if (upgrade.upgradeId == kRecipeUpgrade && factory.mId == "factory_1" && missionController) {
        missionController->MissionExecution(MissionType::UpgradeFactory, 1);
    }
    if (MessageManager* messages = MessageManager::Instance()) {
        std::string toast = UpgradeToastText(upgrade, entity);
        if (!toast.empty()) messages->ShowMessage(toast);
    }
    factories_.CheckLotCount(factory);
    return true;
}

bool UpgradesManager::BuyTransportUpgrade(UpgradeEntity& upgrade) {
    if (!CanBuyTransportUpgrade(upgrade)) return false;
    ReportEvent(analytics,
                AnalyticsEventNames::Event(AnalyticsEventNames::upgradeLogistic, upgrade.upgradeId));
    upgrade.upgradeLevel += 1;
    gameManager_.LoseCoins(upgrade.upgradeCost);
    CalculateTransportUpgrade(upgrade, hub_.transportEntity);
    if (transportLinks.refreshTransportWindow) transportLinks.refreshTransportWindow();
    return true;
}

}  // namespace qm

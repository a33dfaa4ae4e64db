/*
 * Recomputes upgrade records from their levels, writing each effect and price back into the record
 * and its factory or fleet. A full pass starts in PrepareUpgrades, while single records go through
 * the two Calculate methods. Factory prices grow with the throughput of the bought taps, so buying
 * a tap or raising the production level moves them too. The fleet side also reaches outside the
 * records through transportLinks and the mission reports. The catalogue has to be set first,
 * because maximum levels are looked up in its definition lists.
 */
#include "production/upgrades/upgrades_manager.h"

#include <algorithm>
#include <cmath>

#include "core/core_values_manager.h"
#include "core/progress_reports.h"
#include "platform/log.h"
#include "production/catalogue/cars_balance_so.h"
#include "production/factories_manager.h"
#include "production/upgrades/upgrade_tables.h"

namespace qm {
namespace {

// n = trunc(1 + 199 * clamp((x - 1) / (M - 1), 0, 1)): a level mapped onto 200 steps.
int StepOf(float level, int maxLevel) {
    // Needs maxLevel above 1, since the divisor is maxLevel - 1. Levels outside 1 to maxLevel are
    // clamped to the ends.
    float share = std::clamp((level - 1.0f) / static_cast<float>(maxLevel - 1), 0.0f, 1.0f);
    // The cast drops the fraction: level 50 of 100 gives a share of 49/99, then 1 + 98.49 = 99.49,
    // so step 99.
    return static_cast<int>(1.0f + 199.0f * share);
}

}  // namespace

// Only references are kept, so all three objects must outlive the manager.
UpgradesManager::UpgradesManager(CoreValuesManager& hub, GameManager& gameManager,
                                 FactoriesManager& factories)
    : hub_(hub), gameManager_(gameManager), factories_(factories) {}

// Copies the lists, so a later change to the catalogue reaches the calculations only through
// another call.
void UpgradesManager::SetCatalogue(const UpgradeCatalogue& catalogue) {
    factoryUpgrades = catalogue.factoryUpgrades;
    transportUpgrades = catalogue.transportUpgrades;
    labUpgrades = catalogue.labUpgrades;
    factoryUpgradesSo = catalogue.factoryUpgradesSo;
    logisticUpgradesSo = catalogue.logisticUpgradesSo;
    labUpgradesSo = catalogue.labUpgradesSo;
    baseTruckRestoreTime = catalogue.baseTruckRestoreTime;
}

// The order of upgrades within a factory does not affect throughput, which is read from levels and
// bought taps rather than from fields this pass writes.
void UpgradesManager::PrepareUpgrades() {
    for (FactoryEntity& factory : hub_.factoryEntities) {
        for (UpgradeEntity& upgrade : factory.upgradeEntities)
            CalculateFactoryUpgrade(upgrade, factory);
    }
    // This half also reports missions and calls the wired links, so the pass has effects beyond
    // the records.
    for (UpgradeEntity& upgrade : hub_.transportEntity.upgradeEntities) {
        CalculateTransportUpgrade(upgrade, hub_.transportEntity);
    }
}

float UpgradesManager::CalculateFillingTime(int level) {
    return 4.0f / (static_cast<float>(level) * 0.05f + 1.0f);
}

// The level is first mapped to a step from 1 to 200, so upgrades with different maximum levels
// span the same range. Level 50 of 100 is step 99, which gives 98 x 0.05 + 1 = 5.9.
float UpgradesManager::GetDrinkPriceCoef(const UpgradeEntity& upgrade, const std::vector<UpgradeSO>& assets) {
    const int m = MaxLevelOf(assets, upgrade.upgradeId);
    const int n = StepOf(static_cast<float>(upgrade.upgradeLevel), m);
    return static_cast<float>(n - 1) * 0.05f + 1.0f;
}

// A factory without a production record counts as level 1, and one without bought taps yields 0,
// which makes its upgrade costs 0. The employee reduction in factory.fillingTime is not used here,
// so staff do not move the prices. Two taps at level 20 with a switching time of 0.5 make 2 / (2 +
// 1) = 0.67 drinks per second.
float UpgradesManager::GetDrinksCountPerSec(const FactoryEntity& factory) const {
    const int taps = static_cast<int>(std::count_if(factory.tapEntities.begin(), factory.tapEntities.end(),
                                                    [](const TapEntity& t) { return t.isBought; }));
    const UpgradeEntity* production = FindUpgradeRecord(factory.upgradeEntities, kProductionTimeUpgrade);
    const int level = production ? production->upgradeLevel : 1;
    return static_cast<float>(taps) /
           (CalculateFillingTime(level) + 2.0f * hub_.gameProperties.switchingBottleTime);
}

// Writes the value and cost of the given record only. The costs of the factory's other upgrades
// depend on the same production level and price stage, so they need their own call after such a
// change. Without a site or drink type nothing is written.
void UpgradesManager::CalculateFactoryUpgrade(UpgradeEntity& upgrade, FactoryEntity& factory) {
    FactoryScript* site = factories_.FindFactory(factory.id);
    if (site == nullptr || site->DrinkType() == nullptr) {
        log::Errorf("Upgrade {} of {}: the factory has no site or drink type", upgrade.upgradeId, factory.id);
        return;
    }
    const double basePrice = site->DrinkType()->basePrice;
    const UpgradeEntity* recipe = FindUpgradeRecord(factory.upgradeEntities, kRecipeUpgrade);
    const int level = upgrade.upgradeLevel;

    // Drink level and the price stage it has reached.
    if (recipe) factory.drinkLevel = recipe->upgradeLevel;
    const std::vector<int>& coefs = site->factoryDrinkType.drinkLevelsPriceCoefs;
    // Runs after drinkLevel is refreshed, because the lookup is handed the factory record. A
    // recipe at its maximum level moves one stage further.
    int stage = FactoriesManager::GetNextDrinkLevelRewardIndex(site->factoryDrinkType, factory);
    if (recipe && recipe->upgradeLevel >= MaxLevelOf(factoryUpgradesSo, kRecipeUpgrade)) ++stage;
    // Keeps the index inside the list: with 4 coefficients, stage 3 plus the extra one is 4 and
    // falls back to 3. The inner max keeps the upper bound at 0 for an empty list, where the
    // coefficient is 1.
    stage = std::clamp(stage, 0, std::max(0, static_cast<int>(coefs.size()) - 1));
    const float stageCoef = coefs.empty() ? 1.0f : static_cast<float>(coefs[stage]);
    factory.drinkPriceBoxCoef = stageCoef;

    // The upgrade's own effect and price.
    double cost = 0;
    if (upgrade.upgradeId == kProductionTimeUpgrade) {
        factory.fillingTime = CalculateFillingTime(level) - factory.empChemistry / 25.0f;
        upgrade.upgradeValue = (level - 1) * 0.05;
        cost = static_cast<double>(GetDrinkPriceCoef(upgrade, factoryUpgradesSo)) *
               GetDrinksCountPerSec(factory) * basePrice * (level * 0.6 + 5) * stageCoef;
    } else if (upgrade.upgradeId == kMaxLotCountUpgrade) {
        // Only whole units of the employee bonus count: level 3 with 2.7 gives 15 + 2 = 17.
        factory.storageCapacity = level * 5 + static_cast<int>(std::trunc(factory.empTechnology));
        upgrade.upgradeValue = factory.storageCapacity;
        cost = static_cast<double>(GetDrinkPriceCoef(upgrade, factoryUpgradesSo)) *
               GetDrinksCountPerSec(factory) * basePrice * (level * 7 + 10) * stageCoef;
    } else if (upgrade.upgradeId == kRecipeUpgrade) {
        factory.drinkPriceCoef = GetDrinkPriceCoef(upgrade, factoryUpgradesSo);
        factory.drinkLevel = level;
        cost = basePrice * static_cast<double>(factory.drinkPriceCoef * GetDrinksCountPerSec(factory)) *
               (level * 0.5 + 2) * stageCoef;
        upgrade.upgradeValue = factory.drinkPriceCoef;
    } else {
        log::Warningf("Upgrade {} of {} is not a factory upgrade; left as it is", upgrade.upgradeId,
                      factory.id);
        return;
    }

    // Tap prices follow the factory's upgrades, not its purchases.
    SetTapPrices(factory, basePrice);

    // The first factory's early levels come cheaper; later factories cost more.
    const int mp = MaxLevelOf(factoryUpgradesSo, kProductionTimeUpgrade);
    // The share is measured against the production upgrade's maximum for all three upgrades. With
    // a maximum of 100, level 29 is discounted and level 30 is not.
    if (factory.factoryNumber == 1 && mp > 0 &&
        static_cast<float>(level) / static_cast<float>(mp) < kDiscountBelowLevelShare) {
        cost *= kFirstFactoryDiscount;
    }
    // Equals cost x 1.2 to the power of the factory number, so the first factory is scaled too: a
    // discounted level there ends at 0.7 x 1.2 = 0.84 of its base cost.
    cost = cost + (std::pow(kFactoryScaling, factory.factoryNumber) - 1) * cost;
    upgrade.upgradeCost = cost;
}

void UpgradesManager::SetTapPrices(FactoryEntity& factory, double basePrice) {
    const int mp = MaxLevelOf(factoryUpgradesSo, kProductionTimeUpgrade);
    // StepOf divides by mp - 1, so below 2 the taps keep the prices they had.
    if (mp < 2) return;
    const auto table = TapPriceTable(mp);
    // Prices scale with the taps at work. Before the first one (always free) is bought that
    // count is 0, which would make the other taps free too until some upgrade came along:
    // they are priced as for the one tap they will join.
    const int bought =
        std::max(1, static_cast<int>(std::count_if(factory.tapEntities.begin(), factory.tapEntities.end(),
                                                   [](const TapEntity& t) { return t.isBought; })));
    for (std::size_t i = 0; i < factory.tapEntities.size(); ++i) {
        const float share = (static_cast<float>(i) - 1.0f) * 0.4f + 0.2f;  // -0.2, 0.2, 0.6
        const float levelShare = share * static_cast<float>(mp);
        const int h = static_cast<int>(levelShare);
        const int n = StepOf(levelShare, mp);
        // Starting from 1 makes u a pure growth factor. For the second tap with mp 100 and one
        // bought tap, h is 20, n is 39 and the speed term is 1 / (4 / 2) = 0.5, so the price is
        // basePrice x u x 0.5 x 30.
        const double u = GetUpgradeValue(1, n, table, false);
        const double perTapSpeed = static_cast<double>(bought) / (4.0 / (h * 0.05 + 1));
        const double price = basePrice * u * perTapSpeed * (static_cast<double>(i) * 60 - 30);
        // The first position's factor is negative (and its speed term can divide by zero): the
        // first tap is free. A negative or undefined price would pay the player for a tap.
        factory.tapEntities[i].buyPrice = std::isfinite(price) && price > 0 ? price : 0;
    }
}

void UpgradesManager::CalculateTransportUpgrade(UpgradeEntity& upgrade, TransportEntity& transport) {
    if (upgrade.upgradeId.empty()) return;
    const int level = upgrade.upgradeLevel;
    const int m = MaxLevelOf(logisticUpgradesSo, upgrade.upgradeId);
    // Level 1 means no trucks, and the step to the first one is free; level 4 means 3 trucks. The
    // count is stored before refreshFreeTrucks runs, because free trucks are counted from the
    // fleet size.
    if (upgrade.upgradeId == kTrucksCountUpgrade) {
        Report(static_cast<int>(MissionType::BuyTruck));
        transport.trucksCount = level - 1;
        upgrade.upgradeCost = level <= 1 ? 0 : GetUpgradeValue(1000, level, TrucksCountCostTable(m), false);
        if (transportLinks.refreshFreeTrucks) transportLinks.refreshFreeTrucks();
        upgrade.upgradeValue = transport.trucksCount;
        if (transportLinks.growVehiclePool) transportLinks.growVehiclePool(transport.trucksCount);
    } else if (upgrade.upgradeId == kTrucksSpeedUpgrade) {
        // Each level adds 2% of the base 14: level 1 gives 14.28, level 50 gives 28.
        const float speed = (static_cast<float>(level) * 0.02f + 1.0f) * 14.0f;
        if (hub_.carsBalance) hub_.carsBalance->truckSpeed = speed;
        upgrade.upgradeValue = level * 0.04;
        // While the storage bonus runs, trucks on the map are not given the new speed; only the
        // shared balance is updated. An unwired isStorAd counts as not running.
        const bool storageBonus = transportLinks.isStorAd && transportLinks.isStorAd();
        if (!storageBonus && transportLinks.applyTruckSpeed) transportLinks.applyTruckSpeed(speed);
        Report(static_cast<int>(MissionType::IncreaseTrucksEngine));
        upgrade.upgradeCost = GetUpgradeValue(250, level, TrucksSpeedCostTable(m), false);
    } else if (upgrade.upgradeId == kTrucksCapacityUpgrade) {
        Report(static_cast<int>(MissionType::IncreaseTrucksCapacity));
        transport.trucksCapacity = level + 10;
        upgrade.upgradeValue = transport.trucksCapacity;
        upgrade.upgradeCost = GetUpgradeValue(400, level, TrucksCapacityCostTable(m), false);
        if (transportLinks.applyTruckCapacity) transportLinks.applyTruckCapacity(transport.trucksCapacity);
    } else {
        log::Warningf("Upgrade {} is not a fleet upgrade; left as it is", upgrade.upgradeId);
    }
}

// Runs on every recompute of a known fleet upgrade, not just after a purchase.
void UpgradesManager::Report(int missionType) {
    if (missionController) missionController->MissionExecution(static_cast<MissionType>(missionType), 1);
}

// Percent upgrades store a fraction, so 0.35 reads "+35%". Rounding keeps a product just under a
// whole percent from being cut down.
std::string UpgradeValueText(const UpgradeEntity& upgrade) {
    if (upgrade.upgradeId == kProductionTimeUpgrade || upgrade.upgradeId == kRecipeUpgrade) {
        return "+" + std::to_string(static_cast<long long>(std::llround(upgrade.upgradeValue * 100))) + "%";
    }
    if (upgrade.upgradeId == kMaxLotCountUpgrade) {
        return std::to_string(static_cast<long long>(std::llround(upgrade.upgradeValue))) + " drinks";
    }
    return "??";
}

}  // namespace qm

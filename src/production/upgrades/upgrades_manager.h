#pragma once
// Turns an upgrade record's level into its effect and its next price. A factory upgrade also
// reprices the factory's taps and its price stage, so recompute after any level change.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/upgrade_catalogue.h"
#include "core/player_action.h"
#include "platform/app/link_check.h"
#include "production/production_actions.h"
#include "records/records.h"

namespace qm {

class CoreValuesManager;
class FactoriesManager;
class FactoryScript;
class GameManager;
class EventAnalytics;
class MissionReports;

// What fleet upgrades change outside their records (the logistics wiring sets these; all required).
struct TransportUpgradeLinks {
    std::function<void()> refreshFreeTrucks;           // trucks free = fleet - on the road - restoring
    std::function<void(int trucks)> growVehiclePool;   // hold at least this many trucks and return trucks
    std::function<void(float speed)> applyTruckSpeed;  // every truck on the map
    std::function<void(int capacity)> applyTruckCapacity;
    std::function<bool()> isStorAd;  // the storage ad bonus is running
    std::function<void()> refreshTransportWindow;

    void CheckLinks(LinkCheck& check) const {
        check.Require("transportLinks.refreshFreeTrucks", refreshFreeTrucks)
            .Require("transportLinks.growVehiclePool", growVehiclePool)
            .Require("transportLinks.applyTruckSpeed", applyTruckSpeed)
            .Require("transportLinks.applyTruckCapacity", applyTruckCapacity)
            .Require("transportLinks.isStorAd", isStorAd)
            .Require("transportLinks.refreshTransportWindow", refreshTransportWindow);
    }
};

class UpgradesManager {
public:
    UpgradesManager(CoreValuesManager& hub, GameManager& gameManager, FactoriesManager& factories);
    UpgradesManager(const UpgradesManager&) = delete;
    UpgradesManager& operator=(const UpgradesManager&) = delete;

    // ---- wiring ----
    void SetCatalogue(const UpgradeCatalogue& catalogue);
    MissionReports* missionController = nullptr;
    EventAnalytics* analytics = nullptr;          // unwired (unit tests): no events
    TransportUpgradeLinks transportLinks;
    void CheckLinks(LinkCheck& check) const {
        check.Require("analytics", analytics).Require("missionController", missionController);
        transportLinks.CheckLinks(check);
    }

    // Template records new saves are made from (level 1, in definition order).
    std::vector<UpgradeEntity> factoryUpgrades;
    std::vector<UpgradeEntity> transportUpgrades;
    std::vector<UpgradeEntity> labUpgrades;
    std::vector<UpgradeSO> factoryUpgradesSo;
    std::vector<UpgradeSO> logisticUpgradesSo;
    std::vector<UpgradeSO> labUpgradesSo;
    float baseTruckRestoreTime = 0;

    // ---- calculations ----
    // Every factory upgrade of every factory record, then every fleet upgrade.
    void PrepareUpgrades();
    void CalculateFactoryUpgrade(UpgradeEntity& upgrade, FactoryEntity& factory);
    void CalculateTransportUpgrade(UpgradeEntity& upgrade, TransportEntity& transport);
    // Drinks per second of the factory's bought taps at its "production_time" level.
    float GetDrinksCountPerSec(const FactoryEntity& factory) const;
    // 1 at level 1 up to 10.95 at the definition's maximum level, in steps of 0.05.
    static float GetDrinkPriceCoef(const UpgradeEntity& upgrade, const std::vector<UpgradeSO>& assets);
    // Seconds to fill one bottle at a "production_time" level (before employees).
    static float CalculateFillingTime(int level);

    // ---- buying a level (issued through Perform) ----
    // Refused at the maximum level, when the wallet holds less than the integer part of the
    // price, and for a factory that has no tap at work yet: its upgrade prices scale with what
    // its taps make, so with none they are all 0 and would stay 0 level after level.
    std::optional<Refusal> Check(const actions::BuyFactoryUpgrade& action) const;
    std::optional<Refusal> Check(const actions::BuyFleetUpgrade& action) const;
    // The toast shown after a factory upgrade ("" for an id without one).
    std::string UpgradeToastText(const UpgradeEntity& upgrade, const FactoryEntity& factory) const;

    static constexpr double kFirstFactoryDiscount = 0.7;
    static constexpr float kDiscountBelowLevelShare = 0.3f;
    static constexpr double kFactoryScaling = 1.2;

private:
    friend struct ActionRunner;
    // Pays, recomputes, refreshes the window, shows the toast and checks the storage.
    void Apply(const actions::BuyFactoryUpgrade& action);
    // Pays and recomputes the record and the fleet.
    void Apply(const actions::BuyFleetUpgrade& action);
    // No such upgrade, or at its maximum level.
    std::optional<Refusal> CheckLevel(const UpgradeEntity* upgrade,
                                      const std::vector<UpgradeSO>& assets) const;
    // The wallet holds the integer part of the price.
    std::optional<Refusal> CheckPrice(const UpgradeEntity& upgrade) const;
    void SetTapPrices(FactoryEntity& factory, double basePrice);
    void Report(int missionType);

    CoreValuesManager& hub_;
    GameManager& gameManager_;
    FactoriesManager& factories_;
};

// The value texts of the factory window's upgrade bars: "+{0:F0}%" of value x 100 for
// "production_time" and "recipe", "{0:F0} drinks" for "max_lot_count", "??" otherwise.
std::string UpgradeValueText(const UpgradeEntity& upgrade);

}  // namespace qm

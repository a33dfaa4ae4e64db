#pragma once
// Upgrade definitions (content/upgrades/upgrades.json): three per factory, three for the fleet.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "records/records.h"

namespace qm {

inline constexpr std::string_view kRecipeUpgrade = "recipe";
inline constexpr std::string_view kProductionTimeUpgrade = "production_time";
inline constexpr std::string_view kMaxLotCountUpgrade = "max_lot_count";
inline constexpr std::string_view kTrucksCountUpgrade = "trucks_count";
inline constexpr std::string_view kTrucksSpeedUpgrade = "trucks_speed";
inline constexpr std::string_view kTrucksCapacityUpgrade = "trucks_capacity";

struct UpgradeSO {
    std::string upgradeSprite;
    std::string upgradeId;
    std::string upgradeName;   // localization key of the title
    std::string upgradeDescr;  // localization key of the description
    int maxLevel = 2;          // the highest level; at least 2
    bool dontPrintValue = false;
    bool withBar = false;  // the window shows a level bar and the value
    Vec2 valuePos;         // placement of the value text
};

struct UpgradeCatalogue {
    std::vector<UpgradeSO> factoryUpgradesSo;   // recipe, production_time, max_lot_count
    std::vector<UpgradeSO> logisticUpgradesSo;  // trucks_count, trucks_speed, trucks_capacity
    std::vector<UpgradeSO> labUpgradesSo;
    float baseTruckRestoreTime = 0;  // seconds a returning truck needs before it leaves again

    // Template records for new saves: one per definition, level 1, in definition order.
    std::vector<UpgradeEntity> factoryUpgrades;
    std::vector<UpgradeEntity> transportUpgrades;
    std::vector<UpgradeEntity> labUpgrades;
};

// The definition with that id, or nullptr.
const UpgradeSO* FindUpgrade(const std::vector<UpgradeSO>& list, std::string_view upgradeId);
// The record with that id in a factory's or the fleet's list, or nullptr.
const UpgradeEntity* FindUpgradeRecord(const std::vector<UpgradeEntity>& list, std::string_view upgradeId);
UpgradeEntity* FindUpgradeRecord(std::vector<UpgradeEntity>& list, std::string_view upgradeId);
// Its maximum level, or 0 when there is no such definition.
int MaxLevelOf(const std::vector<UpgradeSO>& list, std::string_view upgradeId);

// A table key made from a fraction of a maximum level, as the tables compute it: the product
// in 32-bit floating point, truncated toward zero.
inline int FractionKey(float fraction, int maxLevel) {
    return static_cast<int>(fraction * static_cast<float>(maxLevel));
}

}  // namespace qm

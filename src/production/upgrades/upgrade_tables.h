#pragma once
// Growth tables for prices and values: each level multiplies the last one, and the factor
// itself changes at the levels the table lists. The upgrades read them today; the laboratory,
// the shop and the prizes will too.
//
// Mind the order of the keys: the walk only moves on when the level equals the next key, so a
// key that repeats or goes down stops the walk there for good.
#include <array>
#include <cstdint>
#include <span>

namespace qm {

struct UpgradeStep {
    int key = 0;
    float multiplier = 1;
};

using UpgradeTable = std::span<const UpgradeStep>;

// v = start; for j = 0 .. level-2: at j > 0 equal to the cursor's key the cursor advances;
// v *= multiplier (and with addOne, v = floor(v + 1)). Level 1 or less gives `start`.
double GetUpgradeValue(int startValue, int level, UpgradeTable table, bool addOne);

// v = start; for j = 1 .. level-1: at j equal to the cursor's key the cursor advances;
// v = trunc(multiplier * v) in 32-bit floating point. Used for shop prices.
std::uint64_t GetUpgradeCost(std::uint64_t startValue, int level, UpgradeTable table);

// The multiplier of the first key, then of every following key below `level`.
float GetValueFromDict(int level, UpgradeTable table);

// True when the keys rise strictly and the first is at least 1 (a cursor can reach them all).
bool TableKeysRise(UpgradeTable table);

// The fixed tables of the upgrades, their keys made from the definitions' maximum levels.
using SixSteps = std::array<UpgradeStep, 6>;
using FiveSteps = std::array<UpgradeStep, 5>;
SixSteps TrucksCountCostTable(int maxLevel);
SixSteps TrucksSpeedCostTable(int maxLevel);
FiveSteps TrucksCapacityCostTable(int maxLevel);
FiveSteps TapPriceTable(int productionTimeMaxLevel);

}  // namespace qm

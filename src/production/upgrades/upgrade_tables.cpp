/*
 * Works out upgrade values and prices from step tables, in which a multiplier applies until the
 * level count reaches its key. The value and cost functions compound one multiplier per level
 * gained, while GetValueFromDict picks a single one. The compounding loops advance only when the
 * count equals the current key, so they need strictly rising keys, the rule TableKeysRise tests.
 */
#include "production/upgrades/upgrade_tables.h"

#include <cmath>

#include "catalogue/upgrade_catalogue.h"

namespace qm {

double GetUpgradeValue(int startValue, int level, UpgradeTable table, bool addOne) {
    double v = startValue;
    if (table.empty()) return v;
    std::size_t cursor = 0;
    for (int j = 0; j <= level - 2; ++j) {
        if (j > 0 && j == table[cursor].key && cursor + 1 < table.size()) ++cursor;
        v *= static_cast<double>(table[cursor].multiplier);
        // Adding 1 before rounding down makes small values climb: 10 at 1.25 becomes 13, then 17.
        if (addOne) v = std::floor(v + 1);
    }
    return v;
}

// With a start of 100 and steps {2, 15}, {4, 10}, levels 1 to 4 cost 100, 1500, 15000 and 150000.
std::uint64_t GetUpgradeCost(std::uint64_t startValue, int level, UpgradeTable table) {
    std::uint64_t v = startValue;
    if (table.empty()) return v;
    std::size_t cursor = 0;
    for (int j = 1; j <= level - 1; ++j) {
        if (j == table[cursor].key && cursor + 1 < table.size()) ++cursor;
        float product = table[cursor].multiplier * static_cast<float>(v);
        // A price past the range of the counter stays at its largest value instead of wrapping.
        if (!(product < 18446744073709551616.0f)) return UINT64_MAX;
        v = product > 0 ? static_cast<std::uint64_t>(product) : 0;
    }
    return v;
}

float GetValueFromDict(int level, UpgradeTable table) {
    if (table.empty()) return 0;
    float value = table[0].multiplier;
    for (const UpgradeStep& step : table) {
        // A key takes effect one level later: with keys 2 and 4, level 4 still uses the first
        // multiplier and level 5 the second.
        if (step.key >= level) break;
        value = step.multiplier;
    }
    return value;
}

bool TableKeysRise(UpgradeTable table) {
    int previous = 0;
    for (const UpgradeStep& step : table) {
        if (step.key <= previous) return false;
        previous = step.key;
    }
    return true;
}

// Keys rise only for m above 12; at 12 the last two would be equal.
SixSteps TrucksCountCostTable(int m) {
    return {{{2, 15}, {4, 10}, {6, 8}, {9, 5}, {12, 3}, {m, 2}}};
}

SixSteps TrucksSpeedCostTable(int m) {
    return {{{FractionKey(0.05f, m), 3},
             {FractionKey(0.1f, m), 1.4f},
             {FractionKey(0.3f, m), 1.2f},
             {FractionKey(0.5f, m), 1.4f},
             {FractionKey(0.75f, m), 1.15f},
             {m, 1.2f}}};
}

FiveSteps TrucksCapacityCostTable(int m) {
    return {{{FractionKey(0.1f, m), 1.7f},
             {FractionKey(0.3f, m), 2.2f},
             {FractionKey(0.5f, m), 2.5f},
             {FractionKey(0.75f, m), 2},
             {m, 1.5f}}};
}

FiveSteps TapPriceTable(int mp) {
    return {{{FractionKey(0.1f, mp), 1.03f},
             {FractionKey(0.3f, mp), 1.015f},
             {FractionKey(0.5f, mp), 1.02f},
             {FractionKey(0.75f, mp), 1.01f},
             {mp, 1.02f}}};
}

}  // namespace qm

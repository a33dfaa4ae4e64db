/*
 * Turns the fleet's numbers into the short texts and figures of the logistics window. Rounding to
 * whole numbers goes through one helper, and the ratios return 0 when there is nothing to divide
 * by.
 */
#include "logistics/trucks/logistics_texts.h"

#include <fmt/format.h>

#include <cmath>

#include "catalogue/upgrade_catalogue.h"
#include "platform/text/localization.h"

namespace qm {
namespace {

// "{0:F0}": the value rounded to a whole number, halves away from zero.
std::string Whole(double value) {
    return std::to_string(static_cast<long long>(std::llround(value)));
}

}  // namespace

std::string TransportUpgradeValueText(const UpgradeEntity& upgrade) {
    if (upgrade.upgradeId == kTrucksCountUpgrade) {
        // "1 truck", "4 trucks": the number's form comes from the language's table.
        const long long count = std::llround(upgrade.upgradeValue);
        // The form follows the rounded count, so a value of 1.4 reads as one truck.
        std::string text = L::Localize(count == 1 ? "Logistics.TrucksOne" : "Logistics.TrucksMany");
        const std::size_t at = text.find("{0}");
        // A translation without the placeholder still shows the number, put in front of it.
        return at == std::string::npos ? Whole(upgrade.upgradeValue) + " " + text
                                       : text.replace(at, 3, std::to_string(count));
    }
    if (upgrade.upgradeId == kTrucksSpeedUpgrade) return "+" + Whole(upgrade.upgradeValue * 100) + "%";
    if (upgrade.upgradeId == kTrucksCapacityUpgrade) return Whole(upgrade.upgradeValue) + "/truck";
    return "??";
}

float TrucksUsagePercent(int trucksInWay, int trucksCount) {
    if (trucksCount <= 0) return 0;
    return static_cast<float>(trucksInWay) * 100.0f / static_cast<float>(trucksCount);
}

std::string TrucksUsageText(float percent) {
    return Whole(percent) + "%";
}

int BoxesPerFactory(int trucksCount, int trucksCapacity, int boughtFactories) {
    if (boughtFactories <= 0) return 0;
    // Multiplying first keeps the precision: 3 trucks of 10 lots over 4 factories give 30 / 4 = 7,
    // while dividing first would give 6.
    return trucksCount * trucksCapacity / boughtFactories;
}

std::string BoxesCollectText(int boxesPerFactory, const std::string& perFactoryText) {
    // The input is a whole number, so the decimal is always 0: 7 becomes "7.0/".
    return fmt::format("{:.1f}/{}", static_cast<double>(boxesPerFactory), perFactoryText);
}

}  // namespace qm

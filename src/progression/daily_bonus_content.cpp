/*
 * Checks the daily bonus table and turns it into a concrete list of rewards, one per day of the
 * streak. Day names are parsed by the same helper in validation and generation, so a new kind has
 * to be added there and in the switch. Amounts are fixed when the list is made, and later earnings
 * or research do not alter it.
 */
#include "progression/daily_bonus_content.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "platform/content/content_loader.h"
#include "platform/math.h"
#include "platform/text/localization.h"

namespace qm {

namespace {

std::optional<DailyBonusType> KindOf(std::string_view name) {
    if (name == "money") return DailyBonusType::money;
    if (name == "crystals") return DailyBonusType::crystals;
    if (name == "lab") return DailyBonusType::lab;
    return std::nullopt;
}

}  // namespace

// The day index starts at 0, as in generation. With the default crystals of -10 + 4 x index, a
// crystal day first passes at index 3, where it gives 2. A lab day must pass both ways, because
// the choice between points and crystals is made only at generation.
void ValidateContent(const DailyBonusSO& so, const ContentCheck& check) {
    check.Require(!so.days.empty(), "days", "must name at least one day");
    for (std::size_t i = 0; i < so.days.size(); ++i) {
        const auto kind = KindOf(so.days[i]);
        const std::string field = fmt::format("days[{}]", i);
        check.Require(kind.has_value(), field, fmt::format("must be money, crystals or lab, found '{}'", so.days[i]));
        const int day = static_cast<int>(i);
        // Every day must give something, whichever way the laboratory stands.
        if (kind == DailyBonusType::crystals)
            check.Require(so.crystals.At(day) > 0, field,
                          fmt::format("gives {} crystals (crystals.start + crystals.step x {})",
                                      so.crystals.At(day), day));
        if (kind == DailyBonusType::lab) {
            check.Require(so.labPoints.At(day) > 0, field, fmt::format("gives {} points", so.labPoints.At(day)));
            check.Require(so.labCrystals.At(day) > 0, field,
                          fmt::format("gives {} crystals once all is researched", so.labCrystals.At(day)));
        }
    }
    // baseSpan and roundTo are divisors later on; a roundTo of 0 would turn every money amount
    // into NaN.
    check.Positive("minEarnings", so.minEarnings);
    check.Positive("firstDayFactor", so.firstDayFactor);
    check.Positive("baseFrom", so.baseFrom);
    check.Positive("baseTo", so.baseTo);
    check.Positive("baseSpan", so.baseSpan);
    check.Positive("roundTo", so.roundTo);
    check.Require(!so.moneyAmountSprites.empty(), "moneyAmountSprites", "needs at least one picture");
}

DailyBonusSO LoadDailyBonus(const ContentFolder& folder) {
    return LoadRecord<DailyBonusSO>(folder, kDailyBonusFile);
}

// Earnings under the minimum are raised to it, so a new player still gets a useful streak. An
// unknown day name is treated as money.
std::vector<DailyBonusEntity> GenerateAllDays(const DailyBonusSO& so, double secEarnings, bool allResearched) {
    const double earnings = std::max(so.minEarnings, secEarnings);
    std::vector<DailyBonusEntity> days;
    for (std::size_t i = 0; i < so.days.size(); ++i) {
        const int day = static_cast<int>(i);
        DailyBonusEntity bonus;
        switch (KindOf(so.days[i]).value_or(DailyBonusType::money)) {
            case DailyBonusType::money: {
                double amount = earnings * so.firstDayFactor;
                // With the defaults and earnings of 100, index 1 has base 20 - 5 x 1 / 5.5 =
                // 19.09, and 100 x 19.09 squared is about 36446, paid as 36000.
                if (day > 0) {
                    // The base and its power in single precision, the product in double.
                    const float base = Lerp(so.baseFrom, so.baseTo, std::clamp(static_cast<float>(day) / so.baseSpan, 0.0f, 1.0f));
                    amount = earnings * static_cast<double>(std::pow(base, static_cast<float>(day + 1)));
                }
                // An amount below roundTo becomes 0, so keep minEarnings x firstDayFactor at or
                // above roundTo.
                bonus = {DailyBonusType::money, amount - std::fmod(amount, so.roundTo)};
                break;
            }
            case DailyBonusType::lab:
                bonus = allResearched ? DailyBonusEntity{DailyBonusType::crystals, double(so.labCrystals.At(day))}
                                      : DailyBonusEntity{DailyBonusType::lab, double(so.labPoints.At(day))};
                break;
            case DailyBonusType::crystals:
                bonus = {DailyBonusType::crystals, double(so.crystals.At(day))};
                break;
        }
        days.push_back(bonus);
    }
    return days;
}

// Fractions and the smaller unit's remainder are dropped: 7325 seconds show 2 and 2 (hours,
// minutes), 125 seconds show 2 and 5.
std::string CountdownText(float timeLeft) {
    if (timeLeft <= 0) return {};
    const int seconds = static_cast<int>(timeLeft);
    if (seconds >= 3600)
        return fmt::format(fmt::runtime(L::Localize("DailyBonus.NextInHours")), seconds / 3600, seconds % 3600 / 60);
    return fmt::format(fmt::runtime(L::Localize("DailyBonus.NextInMinutes")), seconds / 60, seconds % 60);
}

}  // namespace qm

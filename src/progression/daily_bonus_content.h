#pragma once
// The designers' table of the daily bonus (content/progression/daily_bonus.json): the kind of
// each day of the streak and how its amount grows with the day and the player's earnings.
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_check.h"
#include "platform/json/record_fields.h"
#include "records/records_core.h"

namespace qm {

class ContentFolder;

inline constexpr std::string_view kDailyBonusFile = "progression/daily_bonus.json";

// An amount that grows by `step` each day: start + step * dayIndex.
struct DailyStepSO {
    int start = 0;
    int step = 0;
    int At(int dayIndex) const { return start + step * dayIndex; }
};
QM_JSON_RECORD(DailyStepSO, start, step)

struct DailyBonusSO {
    // The kind of each day, day 1 first ("money", "crystals", "lab"); its length is the streak.
    std::vector<std::string> days;
    double minEarnings = 100;    // earnings per second below this count as this
    double firstDayFactor = 10;  // day 1: earnings x this
    // Later money days: earnings x base^(day index + 1), base falling from baseFrom to baseTo
    // at baseSpan days.
    float baseFrom = 20;
    float baseTo = 15;
    float baseSpan = 5.5f;
    double roundTo = 500;           // money amounts are rounded down to a multiple of this
    DailyStepSO labPoints{100, 75}; // a laboratory day's points
    DailyStepSO labCrystals{3, 2};  // a laboratory day's crystals once everything is researched
    DailyStepSO crystals{-10, 4};   // a crystal day's crystals
    // Pictures of money days by amount, smallest first.
    std::vector<std::string> moneyAmountSprites;
};
QM_JSON_RECORD(DailyBonusSO, days, minEarnings, firstDayFactor, baseFrom, baseTo, baseSpan, roundTo, labPoints,
               labCrystals, crystals, moneyAmountSprites)

void ValidateContent(const DailyBonusSO& so, const ContentCheck& check);
DailyBonusSO LoadDailyBonus(const ContentFolder& folder);

// The rewards of a new streak for earnings of `secEarnings` per second.
std::vector<DailyBonusEntity> GenerateAllDays(const DailyBonusSO& so, double secEarnings, bool allResearched);

// "Next reward in {0}h {1}m" from an hour up, "Next reward in {0}m {1}s" below; empty when due.
std::string CountdownText(float timeLeft);

}  // namespace qm

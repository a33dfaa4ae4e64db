#include "core/formatting.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/number_notation.h"
#include "core/number_text.h"
#include "platform/log.h"

namespace qm {
namespace {

// One thousand-step of the money texts: from `minDigits` digits on, the amount is shown
// divided by `divisor` with the step's suffix.
struct MoneyStep {
    double minDigits;
    double divisor;
    const char* priceSuffix;
    const char* shortSuffix;
    const char* longSuffix;
};

// Largest first: the first step whose digit count is reached wins. Lower-case "s" and "q"
// are a different step from upper-case "S" and "Q".
constexpr std::array<MoneyStep, 10> kMoneySteps = {{
    {31, 1e30, "N$", "$ N", "$ Nonillions"},
    {28, 1e27, "O$", "$ Oct", "$ Octillions"},
    {25, 1e24, "S$", "$ Seps", "$ Septillions"},
    {22, 1e21, "s$", "$ S", "$ Sextillions"},
    {19, 1e18, "Q$", "$ Quin", "$ Quintillions"},
    {16, 1e15, "q$", "$ Quad", "$ Quadrillions"},
    {13, 1e12, "T$", "$ Tr", "$ Trillions"},
    {10, 1e9, "B$", "$ B", "$ Billions"},
    {7, 1e6, "M$", "$ M", "$ Millions"},
    {4, 1e3, "K$", "$ T", "$ Thousands"},
}};

// Digits before the decimal point for amounts of 1 and more. Zero gives minus infinity and a
// negative amount NaN; both fail every comparison and so land on the smallest row.
double DigitCount(double number) {
    return std::floor(std::log10(number) + 1);
}

const MoneyStep* StepFor(double digits) {
    for (const auto& step : kMoneySteps) {
        if (digits >= step.minDigits) return &step;
    }
    return nullptr;
}

enum class RevenueWords { Short, Long };

std::string Revenue(double number, RevenueWords words) {
    if (auto exponent = ExponentText(number, CurrentNumberNotation())) return *exponent + "$";
    if (const MoneyStep* step = StepFor(DigitCount(number))) {
        return FixedText(number / step->divisor, 2) +
               (words == RevenueWords::Short ? step->shortSuffix : step->longSuffix);
    }
    return PaddedWholeText(number, 1) + "$";  // pattern "0": rounded to a whole amount
}

// A larger and a smaller time unit, the smaller rounded (ties to even). A smaller unit that
// rounds up to a whole larger unit carries over, so 119.6 s reads 2:00, never 1:60.
// Only called for values of at least one larger unit.
struct UnitPair {
    double larger;
    double smaller;
};

UnitPair SplitUnits(float value, float largerSize, float smallerSize) {
    double larger = std::trunc(value / largerSize);
    double smaller = RoundHalfEven(std::fmod(value, largerSize) / smallerSize);
    double perLarger = std::round(largerSize / smallerSize);
    if (smaller >= perLarger) {
        larger += 1;
        smaller = 0;
    }
    return {larger, smaller};
}

}  // namespace

std::string GeneralManager::FormatPrice(double number) {
    if (auto exponent = ExponentText(number, CurrentNumberNotation())) return *exponent + "$";
    double digits = DigitCount(number);
    if (const MoneyStep* step = StepFor(digits))
        return FixedText(number / step->divisor, 3) + step->priceSuffix;
    if (digits == 3) return FixedText(number, 1) + "$";
    if (digits == 2) return FixedText(number, 2) + "$";
    return FixedText(number, 3) + "$";
}

std::string GeneralManager::FormatTimer(float sec, bool withSecs) {
    if (!withSecs) return PaddedWholeText(std::trunc(sec / 60.0f), 2) + "min";
    if (sec < 60) return FixedText(std::fmod(sec, 60.0f), 0) + "sec";
    UnitPair parts = SplitUnits(sec, 60.0f, 1.0f);
    return PaddedWholeText(parts.larger, 1) + ":" + PaddedWholeText(parts.smaller, 2) + "min";
}

std::string GeneralManager::FormatSequenceNumber(int num) {
    switch (num) {
        case 1:
            return "1st";
        case 2:
            return "2nd";
        case 3:
            return "3rd";
        default:
            return std::to_string(num) + "th";
    }
}

std::string GeneralManager::GetMonth(int index) {
    static constexpr std::array<const char*, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                            "jul", "aug", "sep", "oct", "nov", "dec"};
    if (index < 0 || index >= static_cast<int>(kMonths.size())) {
        log::Errorf("GetMonth: month index {} is outside 0..11", index);
        return "";
    }
    return kMonths[static_cast<std::size_t>(index)];
}

double GeneralManager::LerpDouble(float a, float b, double t) {
    float span = b - a;  // the bounds are 32-bit, so is their difference
    return static_cast<double>(span) * std::clamp(t, 0.0, 1.0) + a;
}

double GeneralManager::InverseLerpDouble(double a, double b, double t) {
    if (a == b) return 0;  // an empty range has no inside; avoids a division by zero
    return (t - a) / (b - a);
}

std::string FormatFactoryTimer(float seconds) {
    if (seconds < 60) return PaddedWholeText(RoundHalfEven(seconds), 2) + "s";
    if (seconds < 3600) {
        UnitPair parts = SplitUnits(seconds, 60.0f, 1.0f);
        return PaddedWholeText(parts.larger, 1) + "m " + PaddedWholeText(parts.smaller, 2) + "s";
    }
    if (seconds < 86400) {
        UnitPair parts = SplitUnits(seconds, 3600.0f, 60.0f);
        return PaddedWholeText(parts.larger, 1) + "h " + PaddedWholeText(parts.smaller, 2) + "m";
    }
    UnitPair parts = SplitUnits(seconds, 86400.0f, 3600.0f);
    return PaddedWholeText(parts.larger, 1) + "d " + PaddedWholeText(parts.smaller, 2) + "h";
}

std::string RevenueFormatterShort(double number) {
    return Revenue(number, RevenueWords::Short);
}
std::string RevenueFormatter(double number) {
    return Revenue(number, RevenueWords::Long);
}

std::string FormatDate(float num, float secsInOneGameDay) {
    if (!(secsInOneGameDay > 0)) return "1";  // no day length: the calendar cannot move
    float day = num / secsInOneGameDay + 1;
    return FixedText(day, 0);
}

}  // namespace qm

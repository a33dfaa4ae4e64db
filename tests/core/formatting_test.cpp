// Money, timer and calendar texts: the tables below are what the player reads on screen.
#include "core/formatting.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/number_notation.h"
#include "core/number_text.h"

namespace qm {
namespace {

struct PriceCase {
    double number;
    const char* text;
};

TEST(FormatPrice, TableOfThresholdsAndPatterns) {
    const std::vector<PriceCase> cases = {
        {0, "0.000$"},                                 // log10(0) is -inf: smallest row
        {-5, "-5.000$"},       {-1500, "-1500.000$"},  // negatives never take a suffix
        {5, "5.000$"},         {9.9996, "10.000$"},    // still one digit before rounding
        {42, "42.00$"},        {99.999, "100.00$"},    {150, "150.0$"},
        {999, "999.0$"},       {1000, "1.000K$"},      {1234, "1.234K$"},
        {999999, "999.999K$"}, {1000000, "1.000M$"},   {2500000000.0, "2.500B$"},
        {1e12, "1.000T$"},     {1e15, "1.000q$"},      {1e18, "1.000Q$"},
        {1e21, "1.000s$"},     {1e24, "1.000S$"},      {1e27, "1.000O$"},
        {1e30, "1.000N$"},     {4.2e33, "4200.000N$"},  // the largest suffix keeps growing
    };
    for (const auto& c : cases)
        EXPECT_EQ(GeneralManager::FormatPrice(c.number), c.text) << c.number;
}

TEST(FormatPrice, TiesRoundAwayFromZeroOnTheExactValue) {
    EXPECT_EQ(GeneralManager::FormatPrice(0.0625), "0.063$");  // exactly half-way
    EXPECT_EQ(GeneralManager::FormatPrice(-0.0625), "-0.063$");
    EXPECT_EQ(GeneralManager::FormatPrice(1.0005), "1.000$");  // just below half-way in binary
    EXPECT_EQ(GeneralManager::FormatPrice(9.9995), "9.999$");  // also below half-way in binary
    EXPECT_EQ(GeneralManager::FormatPrice(12.125), "12.13$");
    EXPECT_EQ(GeneralManager::FormatPrice(100.25), "100.3$");
    EXPECT_EQ(GeneralManager::FormatPrice(9999.5), "9.999K$");  // 9.9995 is below half-way
}

TEST(FormatPrice, FollowsTheCurrentCultureSeparator) {
    NumberCulture::SetCurrent({','});
    EXPECT_EQ(GeneralManager::FormatPrice(1234), "1,234K$");
    EXPECT_EQ(RevenueFormatterShort(1500), "1,50$ T");
    NumberCulture::SetCurrent({});
    EXPECT_EQ(GeneralManager::FormatPrice(1234), "1.234K$");
}

// The player's notation: amounts of a thousand and more in powers of ten, smaller ones and
// odd values as the suffix notation writes them.
TEST(FormatPrice, ScientificAndEngineeringNotation) {
    struct NotationCase {
        NumberNotation notation;
        double number;
        const char* price;
    };
    const std::vector<NotationCase> cases = {
        {NumberNotation::scientific, 1000, "1.00e3$"},
        {NumberNotation::scientific, 1234, "1.23e3$"},
        {NumberNotation::scientific, 1.234e9, "1.23e9$"},
        {NumberNotation::scientific, 9996, "1.00e4$"},  // the rounding carries into the exponent
        {NumberNotation::scientific, 1e15, "1.00e15$"},
        {NumberNotation::scientific, 4.2e33, "4.20e33$"},
        {NumberNotation::engineering, 1234, "1.23e3$"},
        {NumberNotation::engineering, 12340, "12.34e3$"},
        {NumberNotation::engineering, 2.5e9, "2.50e9$"},
        {NumberNotation::engineering, 999999, "1.00e6$"},
        {NumberNotation::engineering, 1.234e15, "1.23e15$"},
        {NumberNotation::engineering, 123.4e15, "123.40e15$"},
        {NumberNotation::scientific, 999, "999.0$"},
        {NumberNotation::engineering, 0, "0.000$"},
        {NumberNotation::scientific, -5000, "-5000.000$"},
    };
    for (const auto& c : cases) {
        SetNumberNotation(c.notation);
        EXPECT_EQ(GeneralManager::FormatPrice(c.number), c.price)
            << c.number << " " << NotationName(c.notation);
    }
    SetNumberNotation(NumberNotation::engineering);
    EXPECT_EQ(RevenueFormatterShort(3200000), "3.20e6$");
    EXPECT_EQ(RevenueFormatter(750), "750$");
    SetNumberNotation(NumberNotation::suffixes);
    EXPECT_EQ(GeneralManager::FormatPrice(1234), "1.234K$");
}

struct RevenueCase {
    double number;
    const char* shortText;
    const char* longText;
};

TEST(RevenueFormatter, ShortAndLongSuffixes) {
    const std::vector<RevenueCase> cases = {
        {0, "0$", "0$"},
        {-20, "-20$", "-20$"},
        {750, "750$", "750$"},
        {999.5, "1000$", "1000$"},  // pattern "0" rounds a tie away from zero
        {1500, "1.50$ T", "1.50$ Thousands"},
        {3200000, "3.20$ M", "3.20$ Millions"},
        {1e9, "1.00$ B", "1.00$ Billions"},
        {1e12, "1.00$ Tr", "1.00$ Trillions"},
        {1e15, "1.00$ Quad", "1.00$ Quadrillions"},
        {1e18, "1.00$ Quin", "1.00$ Quintillions"},
        {1e21, "1.00$ S", "1.00$ Sextillions"},
        {1e24, "1.00$ Seps", "1.00$ Septillions"},
        {1e27, "1.00$ Oct", "1.00$ Octillions"},
        {1e30, "1.00$ N", "1.00$ Nonillions"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RevenueFormatterShort(c.number), c.shortText) << c.number;
        EXPECT_EQ(RevenueFormatter(c.number), c.longText) << c.number;
    }
}

struct TimerCase {
    float seconds;
    bool withSecs;
    const char* text;
};

TEST(FormatTimer, MinutesAndSeconds) {
    const std::vector<TimerCase> cases = {
        {125, false, "02min"},    {30, false, "00min"},      {3600, false, "60min"},
        {45.4f, true, "45sec"},   {45.5f, true, "46sec"},  // "F0": a tie goes away from zero
        {59, true, "59sec"},      {60, true, "1:00min"},     {125, true, "2:05min"},
        {3600, true, "60:00min"}, {62.5f, true, "1:02min"},   // seconds: a tie goes to the even neighbour
        {63.5f, true, "1:04min"}, {119.6f, true, "2:00min"},  // rounding up to 60 s carries into the minutes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GeneralManager::FormatTimer(c.seconds, c.withSecs), c.text)
            << c.seconds << " " << c.withSecs;
    }
}

struct FactoryTimerCase {
    float seconds;
    const char* text;
};

TEST(FormatFactoryTimer, FourRanges) {
    const std::vector<FactoryTimerCase> cases = {
        {0, "00s"},           {5, "05s"},
        {4.5f, "04s"},  // ties to even
        {5.5f, "06s"},        {125, "2m 05s"},
        {3599.6f, "60m 00s"},  // carried, never "59m 60s"
        {3600, "1h 00m"},     {3900, "1h 05m"},
        {3630, "1h 00m"},  // half a minute: the even neighbour
        {3690, "1h 02m"},     {86400, "1d 00h"},
        {90000, "1d 01h"},    {86400 + 5400, "1d 02h"},  // 1.5 h rounds to the even 2
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFactoryTimer(c.seconds), c.text) << c.seconds;
}

TEST(SmallFormatters, OrdinalsMonthsAndDays) {
    EXPECT_EQ(GeneralManager::FormatSequenceNumber(1), "1st");
    EXPECT_EQ(GeneralManager::FormatSequenceNumber(2), "2nd");
    EXPECT_EQ(GeneralManager::FormatSequenceNumber(3), "3rd");
    EXPECT_EQ(GeneralManager::FormatSequenceNumber(11), "11th");
    EXPECT_EQ(GeneralManager::FormatSequenceNumber(21), "21th");
    EXPECT_EQ(GeneralManager::FormatSequenceNumber(22), "22th");

    EXPECT_EQ(GeneralManager::GetMonth(0), "jan");
    EXPECT_EQ(GeneralManager::GetMonth(11), "dec");
    EXPECT_EQ(GeneralManager::GetMonth(12), "");
    EXPECT_EQ(GeneralManager::GetMonth(-1), "");

    EXPECT_EQ(FormatDate(0, 600), "1");
    EXPECT_EQ(FormatDate(1200, 600), "3");
    EXPECT_EQ(FormatDate(299, 600), "1");
    EXPECT_EQ(FormatDate(300, 600), "2");  // "F0" of 1.5
}

TEST(SmallFormatters, Lerps) {
    EXPECT_DOUBLE_EQ(GeneralManager::LerpDouble(10, 20, 0.25), 12.5);
    EXPECT_DOUBLE_EQ(GeneralManager::LerpDouble(10, 20, -1), 10);
    EXPECT_DOUBLE_EQ(GeneralManager::LerpDouble(10, 20, 2), 20);
    EXPECT_DOUBLE_EQ(GeneralManager::InverseLerpDouble(10, 20, 25), 1.5);  // not clamped
    EXPECT_DOUBLE_EQ(GeneralManager::InverseLerpDouble(10, 20, 5), -0.5);
    EXPECT_DOUBLE_EQ(GeneralManager::InverseLerpDouble(7, 7, 9), 0);  // empty range, no division by zero
}

}  // namespace
}  // namespace qm

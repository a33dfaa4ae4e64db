/*
 * Checks that a moment, held as UTC seconds plus an offset in minutes, survives the way to text
 * and back, and that malformed text is refused. The offset shapes the local fields and the text
 * but does not count when two moments are compared. Tests that depend on the local zone use the
 * DateTimeInZone fixture, which swaps TZ for the length of one test; the others must pass in any
 * zone. The clocks and the limits on very large durations come last.
 */
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace qm::test {
namespace {

// Pins the process zone to a POSIX rule (needs no zone database): Central Europe, +01:00 in
// winter and +02:00 from the last Sunday of March to the last Sunday of October.
class DateTimeInZone : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        // POSIX counts offsets westward, so CET-1 means one hour ahead of UTC. M3.5.0 is the last
        // Sunday of March, and M10.5.0/3 the last Sunday of October at 03:00.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // Makes the C library read TZ again; localtime_r is not required to do so by itself.
        tzset();
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set, so that TearDown removes the variable instead of leaving it set
    // to an empty string.
    std::optional<std::string> saved_;
};

TEST(DateTime, FormatAndParseRoundTrip) {
    struct Case {
        DateTime t;
        const char* text;
    };
    // The second and third rows are one moment, 13:05:09 UTC: plus 60 minutes gives 14:05:09,
    // minus 330 gives 07:35:09. The others sit on edges: the leap day of a century year, the
    // second before 1970, which must round down to the previous day, and the last second with a
    // four-digit year.
    const Case cases[] = {
        {{0, 0}, "1970-01-01 00:00:00 +00:00"},
        {{1798031109, 60}, "2026-12-23 14:05:09 +01:00"},
        {{1798031109, -330}, "2026-12-23 07:35:09 -05:30"},
        {{951782400, 0}, "2000-02-29 00:00:00 +00:00"},
        {{-1, 0}, "1969-12-31 23:59:59 +00:00"},
        {{253402300799, 0}, "9999-12-31 23:59:59 +00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDateTime(c.t), c.text);
        auto back = ParseDateTime(c.text);
        ASSERT_TRUE(back) << c.text;
        // Seconds and offset are compared one by one, because == on DateTime ignores the offset.
        EXPECT_EQ(back->unixSeconds, c.t.unixSeconds) << c.text;
        EXPECT_EQ(back->utcOffsetMinutes, c.t.utcOffsetMinutes) << c.text;
    }
}

TEST(DateTime, LocalFieldsFollowTheOffset) {
    // 2026-12-23 23:30 UTC is already the 24th (a Thursday) at +01:00.
    const CivilTime c = DateTime{1798068600, 60}.Local();
    EXPECT_EQ(c.year, 2026);
    EXPECT_EQ(c.month, 12);
    EXPECT_EQ(c.day, 24);
    EXPECT_EQ(c.hour, 0);
    EXPECT_EQ(c.minute, 30);
    EXPECT_EQ(c.weekday, 4);
}

TEST(DateTime, GarbageIsRejected) {
    // Text without an offset is valid in itself, so a row such as "2026-12-23 14:05:09 " fails for
    // its trailing space alone. The dates are checked against the calendar: 2026 is no leap year,
    // so 29 February is refused.
    const char* bad[] = {
        "",
        "garbage",
        "2026-12-23",
        "2026-12-23 14:05",
        "2026-12-23T14:05:09",
        "2026-12-23 14:05:09 ",
        " 2026-12-23 14:05:09",
        "2026-12-23 14:05:09x",
        "2026-12-23 14:05:09 +01:00 ",
        "2026-12-23 14:05:09 +01",
        "2026-12-23 14:05:09 01:00",
        "2026-12-23 14:05:09 +1:00",
        "2026-13-01 00:00:00",
        "2026-00-10 00:00:00",
        "2026-02-29 00:00:00",
        "2026-04-31 00:00:00",
        "2026-12-00 00:00:00",
        "2026-12-23 24:00:00",
        "2026-12-23 14:60:00",
        "2026-12-23 14:05:60",
        "2026-12-23 14:05:09 +19:00",
        "2026-12-23 14:05:09 +01:60",
        "0000-01-01 00:00:00",
        "+026-12-23 14:05:09",
        "2026-1-23 14:05:09",
        "23.12.2026 14:05:09",
    };
    for (const char* text : bad)
        EXPECT_FALSE(ParseDateTime(text)) << '"' << text << '"';
}

TEST(DateTime, SameMomentWithTwoOffsetsIsEqual) {
    // The clocks went forward in between: the UTC moment is what counts.
    auto winter = ParseDateTime("2026-03-29 01:30:00 +01:00");
    // Both texts mean 00:30 UTC: 01:30 less one hour and 02:30 less two.
    auto summer = ParseDateTime("2026-03-29 02:30:00 +02:00");
    ASSERT_TRUE(winter && summer);
    EXPECT_EQ(*winter, *summer);
    EXPECT_EQ(summer->SecondsSince(*winter), 0);
    EXPECT_NE(FormatDateTime(*winter), FormatDateTime(*summer));
}

TEST_F(DateTimeInZone, TextWithoutOffsetIsLocalTimeOfTheCurrentZone) {
    auto winterLocal = ParseDateTime("2026-01-15 12:00:00");
    auto summerLocal = ParseDateTime("2026-07-15 12:00:00");
    ASSERT_TRUE(winterLocal && summerLocal);
    EXPECT_EQ(winterLocal->utcOffsetMinutes, 60);
    EXPECT_EQ(summerLocal->utcOffsetMinutes, 120);
    EXPECT_EQ(*winterLocal, *ParseDateTime("2026-01-15 12:00:00 +01:00"));
    EXPECT_EQ(*summerLocal, *ParseDateTime("2026-07-15 12:00:00 +02:00"));
    EXPECT_EQ(FormatDateTime(*summerLocal), "2026-07-15 12:00:00 +02:00");
}

TEST_F(DateTimeInZone, SystemClockCarriesTheOffsetInForce) {
    const DateTime now = SystemClock{}.Now();
    const std::time_t raw = static_cast<std::time_t>(now.unixSeconds);
    std::tm local{};
    localtime_r(&raw, &local);
    // The pinned zone has just these two offsets, so the daylight-saving flag for the same second
    // tells which one to expect.
    EXPECT_EQ(now.utcOffsetMinutes, local.tm_isdst > 0 ? 120 : 60);
    auto back = ParseDateTime(FormatDateTime(now));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, now);
    EXPECT_EQ(back->utcOffsetMinutes, now.utcOffsetMinutes);
}

TEST(DateTime, ManualClockMovesOnlyWhenTold) {
    ManualClock clock(DateTime{1000, 60});
    clock.Advance(90.9);
    // 1000 + 90.9 is 1090.9, and Now shows whole seconds only.
    EXPECT_EQ(clock.Now().unixSeconds, 1090);
    EXPECT_EQ(clock.Now().utcOffsetMinutes, 60);
    // The part of a second is kept: a frame's 1/60 s sixty times makes a second.
    clock.Advance(0.1);
    EXPECT_EQ(clock.Now().unixSeconds, 1091);
    for (int frame = 0; frame < 60; ++frame)
        clock.Advance(1.0 / 60);
    EXPECT_EQ(clock.Now().unixSeconds, 1092);
    // Going back half a second from 1092 gives 1091.5, which reads as 1091.
    clock.Advance(-0.5);
    EXPECT_EQ(clock.Now().unixSeconds, 1091);
}

// A duration from a damaged save (3e38 seconds of play shown as days) gives a far date, never
// an overflow of the seconds.
TEST(DateTime, WildDurationsAreHeldToAFarDate) {
    const DateTime start{1'767'225'600, 60};
    // The first three are finite but far outside a 64-bit count of seconds, so they must be
    // limited before any conversion to an integer. NaN has no direction and moves the date by 0.
    for (double seconds : {3e38 * 86400, 1e300, -3e38, std::numeric_limits<double>::quiet_NaN()}) {
        const DateTime moved = start.AddSeconds(seconds);
        const double expected = std::isnan(seconds) ? 0
                                : seconds > 0       ? DateTime::kMaxSecondsMoved
                                                    : -DateTime::kMaxSecondsMoved;
        EXPECT_EQ(moved.SecondsSince(start), expected) << seconds;
        EXPECT_EQ(moved.utcOffsetMinutes, 60);
        EXPECT_GT(moved.Local().year, seconds > 0 ? 300'000 : -400'000) << seconds;
    }
}

}  // namespace
}  // namespace qm::test

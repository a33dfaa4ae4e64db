// The JSON remote values: defaults, members left out, members of the wrong type, bad text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/remote_values.h"

namespace qm {
namespace {

using ::testing::HasSubstr;

// Feeds JSON text to the two remote value parsers and compares the structs they fill, along with
// the list of problem lines they append to. The expectations separate three outcomes for a member:
// read, kept at its default, or zeroed because it was left out. Text that is not an object makes a
// parser return false and leaves its struct as it was. The last test parses nothing and checks the
// arithmetic on a break schedule.
TEST(RemoteValues, BreakTapsScheduleReadsItsMembers) {
    struct Case {
        const char* text;
        BreakTapsJson expected;
        std::size_t problems;
    };
    const Case cases[] = {
        {"{\"globalTimeHours\":24,\"globalTimeValue\":1,\"localTimeMinutes\":3,\"localTimeValue\":1}",
         {24, 1, 3, 1},
         0},
        // Left out: 0, with one line naming every member left out.
        {"{\"globalTimeHours\":12,\"extra\":true}", {12, 0, 0, 0}, 1},
        {"{\"globalTimeHours\":\"6\",\"localTimeMinutes\":5}", {24, 0, 5, 0}, 2},  // wrong type: its default
        {"{\"globalTimeHours\":-4,\"globalTimeValue\":2.5}", {24, 1, 0, 0}, 3},    // unusable numbers too
    };
    for (const Case& c : cases) {
        BreakTapsJson out;
        std::vector<std::string> problems;
        ASSERT_TRUE(ParseBreakTapsJson(c.text, out, problems)) << c.text;
        EXPECT_EQ(out.globalTimeHours, c.expected.globalTimeHours) << c.text;
        EXPECT_EQ(out.globalTimeValue, c.expected.globalTimeValue) << c.text;
        EXPECT_EQ(out.localTimeMinutes, c.expected.localTimeMinutes) << c.text;
        EXPECT_EQ(out.localTimeValue, c.expected.localTimeValue) << c.text;
        // Each unusable member adds its own line, while left-out members share one: the -4 and 2.5
        // case gives two lines plus one for both local members, 3 in all. The unknown member
        // "extra" adds none.
        EXPECT_EQ(problems.size(), c.problems) << c.text;
    }
}

TEST(RemoteValues, TextThatIsNotAnObjectChangesNothing) {
    for (const char* text : {"", "{", "[1,2]", "42", "\"{}\"", "{\"globalTimeHours\":24,}"}) {
        BreakTapsJson breakTaps;
        breakTaps.globalTimeHours = 7;
        FactoriesCost costs;
        std::vector<std::string> problems;
        EXPECT_FALSE(ParseBreakTapsJson(text, breakTaps, problems)) << text;
        EXPECT_FALSE(ParseFactoriesCost(text, costs, problems)) << text;
        EXPECT_EQ(breakTaps.globalTimeHours, 7);
        EXPECT_EQ(costs.cost[1], 2500);
        // Two failed parses share this list and each adds one line.
        EXPECT_EQ(problems.size(), 2u);
    }
}

TEST(RemoteValues, FactoryCostsTakeEveryMemberAndZeroForOnesLeftOut) {
    FactoriesCost out;
    std::vector<std::string> problems;
    ASSERT_TRUE(ParseFactoriesCost(kDefaultFactoriesCostJson, out, problems));
    EXPECT_TRUE(problems.empty());
    // Ten billion does not fit in 32 bits, so the costs need a wider type.
    EXPECT_EQ(out.cost[7], 10000000000);
    EXPECT_EQ(out.time[0], 120);
    EXPECT_EQ(out.ToText(), kDefaultFactoriesCostJson);

    ASSERT_TRUE(ParseFactoriesCost("{\"f1cost\":5,\"f2cost\":9000,\"f3time\":\"soon\",\"f4cost\":-1}", out,
                                   problems));
    EXPECT_EQ(out.cost[0], 5);
    EXPECT_EQ(out.time[0], 0);
    EXPECT_EQ(out.cost[1], 9000);
    EXPECT_EQ(out.time[1], 0) << "a value without f2time builds the second site at once";
    EXPECT_EQ(out.time[2], 3600) << "a wrong-typed time keeps its default, never 0";
    EXPECT_EQ(out.cost[3], 20000000) << "a negative cost would pay the player";
    // f3time and f4cost get a line each, and the twelve left-out members share the third.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_THAT(problems[0], HasSubstr("f3time"));
    // One line names what was left out (read as 0), and only that.
    EXPECT_THAT(problems[2], HasSubstr("read as 0: f1time, f2time, f3cost, f4time, f5cost, f5time"));
    EXPECT_THAT(problems[2], HasSubstr("f8cost, f8time"));
    EXPECT_THAT(problems[2], ::testing::Not(HasSubstr("f3time")));
    EXPECT_THAT(problems[2], ::testing::Not(HasSubstr("f4cost")));
}

TEST(RemoteValues, OfflineBreakdownsCountWholePeriodsOfAbsence) {
    const BreakTapsJson schedule;  // 24 h, 1 tap
    // 50 hours hold two whole 24-hour periods at one tap each; the remaining 2 hours count for
    // nothing.
    EXPECT_EQ(schedule.OfflineTapsCount(50 * 3600), 2);
    EXPECT_EQ(schedule.OfflineTapsCount(10 * 3600), 0);
    EXPECT_EQ(schedule.OfflineTapsCount(-5), 0);
    // A period of 0 hours means no taps, so the count must not divide by it.
    BreakTapsJson never{0, 5, 3, 1};
    EXPECT_EQ(never.OfflineTapsCount(1000000), 0);
    BreakTapsJson dense{1, 3, 3, 1};
    // Two whole hours at 3 taps each.
    EXPECT_EQ(dense.OfflineTapsCount(7200), 6);
}

}  // namespace
}  // namespace qm

// The one-second heartbeat: experience only with a bought factory, one event per second.
#include "core/day_tick.h"

#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "core/economy_events.h"

namespace qm {
namespace {

class DayTickTest : public ::testing::Test, public testing::CoreFixture {
protected:
    DayTickTest() {
        hub.gameProperties.expPerDay = 2;
        events.dayEndedEvent.Subscribe([this] { ++days; });
    }
    EconomyEvents events;
    DayTick tick{hub, gameManager, events};
    int days = 0;
};

TEST_F(DayTickTest, NoBoughtFactoryMeansNoExperienceButTheDayStillEnds) {
    AddFactory("factory_1", false, 0);
    for (int frame = 0; frame < 12; ++frame)
        tick.Update(0.25f);
    EXPECT_EQ(days, 3);
    EXPECT_EQ(core.currExpLvl, 0);
    EXPECT_EQ(hub.generalEntity.totalGameTime, 3);
}

TEST_F(DayTickTest, OneTickPerSecondWithABoughtFactory) {
    AddFactory("factory_1", true, 1);
    tick.Update(0.5f);
    EXPECT_EQ(days, 0);
    tick.Update(0.5f);
    EXPECT_EQ(days, 1);
    EXPECT_EQ(core.currExpLvl, 2);
    EXPECT_EQ(tick.currDayTimer, 1);

    tick.Update(5.25f);  // a long frame (a high time scale) ends every second it covers
    EXPECT_EQ(days, 6);
    EXPECT_EQ(core.currExpLvl, 12);
    EXPECT_FLOAT_EQ(tick.currDayTimer, 0.75f);
    EXPECT_FLOAT_EQ(hub.generalEntity.totalGameTime, 6.25f);
}

TEST_F(DayTickTest, TicksFollowGameTimeNotFrames) {
    AddFactory("factory_1", true, 1);
    struct Case {
        float frame;
        int frames;
    };
    // A minute of game time at x1 (60 fps), x10 and x100.
    for (const Case c : {Case{1 / 60.0f, 3600}, Case{10 / 60.0f, 360}, Case{100 / 60.0f, 36}}) {
        SCOPED_TRACE(c.frame);
        days = 0;
        tick.currDayTimer = 1;
        for (int i = 0; i < c.frames; ++i)
            tick.Update(c.frame);
        EXPECT_NEAR(days, 60, 1);
    }
}

TEST_F(DayTickTest, ATimerFarBehindTicksABoundedNumberOfTimes) {
    tick.currDayTimer = -1e9f;  // a damaged save
    tick.Update(0);
    EXPECT_EQ(days, 600);
    EXPECT_EQ(tick.currDayTimer, 1);
}

TEST_F(DayTickTest, ALevelTakesTheExperienceOfTheDesignedSeconds) {
    AddFactory("factory_1", true, 1);
    for (int second = 0; second < 120; ++second)
        tick.Update(1);
    EXPECT_EQ(core.generalLvl, 2);  // 240 / 2 per second
    EXPECT_EQ(levelUps, 1);
}

}  // namespace
}  // namespace qm

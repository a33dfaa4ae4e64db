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

    tick.Update(5);  // a long frame is one tick, not five
    EXPECT_EQ(days, 2);
    EXPECT_EQ(core.currExpLvl, 4);
    EXPECT_FLOAT_EQ(hub.generalEntity.totalGameTime, 6);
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

// Breakdown scheduling passes and the breakdown and repair inside the loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "event_log.h"
#include "fake_views.h"
#include "production_world.h"

namespace qm::testing {
namespace {

// Checks which taps get a breakdown countdown, how long it is, and what a breakdown and its repair
// do to the bottle being filled. The fixture starts with the factories and taps bought, so a test
// only has to block, unbuy or time the taps it cares about. Some tests call the scheduling pass
// directly and read the countdowns it leaves. The others set a tap's state by hand and step whole
// frames, where a countdown that runs out can start a repair, which a later frame ends with a new
// bottle.
class TapBreakdowns : public ::testing::Test {
protected:
    void SetUp() override {
        world.Prepare();
        world.BuyEveryFactoryAndTap(1000);
        // Attached after the purchases, so the list holds nothing from the setup and a test can
        // compare it whole.
        world.factories.analytics = &log;
    }
    // Both 0 and the -1 left by a finished repair count as no countdown.
    int Scheduled() const {
        int n = 0;
        for (const FactoryEntity& f : world.hub.factoryEntities) {
            for (const TapEntity& tap : f.tapEntities)
                n += tap.breakingTimer > 0;
        }
        return n;
    }

    ProductionWorld world;
    // Declared before the log, which is built from it.
    std::vector<std::string> events;
    testing::EventLog log{events};
};

TEST_F(TapBreakdowns, APassSchedulesItsCountAndACountOfZeroStillSchedulesOne) {
    for (int count : {0, 1, 2, 5}) {
        // Countdowns from the previous count would otherwise add to this one's total.
        for (FactoryEntity& f : world.hub.factoryEntities) {
            for (TapEntity& tap : f.tapEntities)
                tap.breakingTimer = 0;
        }
        world.factories.TapsToBreak(count);
        EXPECT_EQ(Scheduled(), std::max(count, 1)) << "count " << count;
    }
    // The countdowns left here are those of the last pass, five of them; the limits are the
    // tapBreakTimerRange set by ProductionWorld.
    for (const FactoryEntity& f : world.hub.factoryEntities) {
        for (const TapEntity& tap : f.tapEntities) {
            if (tap.breakingTimer > 0) {
                EXPECT_GE(tap.breakingTimer, 60);
                EXPECT_LE(tap.breakingTimer, 180);
            }
        }
    }
}

TEST_F(TapBreakdowns, BusyTapsAndUnboughtFactoriesAreNeverScheduled) {
    for (std::size_t f = 0; f < world.hub.factoryEntities.size(); ++f) {
        FactoryEntity& factory = world.hub.factoryEntities[f];
        for (std::size_t t = 0; t < factory.tapEntities.size(); ++t) {
            TapEntity& tap = factory.tapEntities[t];
            // Factory 0 gets cases 0, 1, 2 and stays bought with each tap blocked in a different
            // way. Factory 1 gets 3, 0, 1, and the 3 unbuys the whole factory. The pattern repeats
            // after four factories, so no tap is left free to break.
            switch ((f * 3 + t) % 4) {
                case 0:
                    tap.isRepairing = true;
                    break;
                case 1:
                    tap.breakingTimer = 50;
                    break;
                case 2:
                    tap.isBought = false;
                    break;
                default:
                    factory.isBought = false;
                    break;
            }
        }
    }
    // Includes the countdowns of 50, so the comparison also shows that a running countdown is not
    // restarted.
    std::vector<float> before;
    for (const FactoryEntity& f : world.hub.factoryEntities) {
        for (const TapEntity& tap : f.tapEntities)
            before.push_back(tap.breakingTimer);
    }
    // Asks for far more taps than exist, so one wrongly open to selection would be very likely to
    // show.
    world.factories.TapsToBreak(100);
    std::size_t i = 0;
    for (const FactoryEntity& f : world.hub.factoryEntities) {
        for (const TapEntity& tap : f.tapEntities)
            EXPECT_EQ(tap.breakingTimer, before[i++]) << "no countdown given";
    }
}

TEST_F(TapBreakdowns, ThePassLogsTheTapItSchedules) {
    for (FactoryEntity& f : world.hub.factoryEntities)
        f.isBought = false;
    world.Factory(2).isBought = true;
    // The name before :: is looked up among namespaces and types only, so this is the namespace
    // and not the fixture's member log.
    log::Capture capture;
    // Allows for passes that schedule nothing while a single factory is bought, and stops at the
    // first one that does.
    for (int attempt = 0; attempt < 100 && Scheduled() == 0; ++attempt)
        world.factories.TapsToBreak(1);
    ASSERT_EQ(Scheduled(), 1);
    // The search ends inside the array because one tap is scheduled and only this factory could
    // supply it.
    int tap = 0;
    while (world.Factory(2).tapEntities[tap].breakingTimer <= 0)
        ++tap;
    const std::string expected = "Factory [2] tap[" + std::to_string(tap) + "] break timer set to ";
    ASSERT_FALSE(capture.Lines().empty());
    // A prefix test: rfind from position 0 can match only at the start. The random number of
    // seconds that follows is left out.
    EXPECT_EQ(capture.Lines().back().text.rfind(expected, 0), 0u) << capture.Lines().back().text;
}

TEST_F(TapBreakdowns, CountdownsEndHarmlesslyWhileTheSecondFactoryIsNotBought) {
    world.Factory(1).isBought = false;
    TapEntity& tap = world.Factory(0).tapEntities[0];
    tap.breakingTimer = 0.5f;
    // 120 frames are 2 s, so the half second runs out after about 30 frames and the rest show that
    // no late breakdown follows.
    for (int frame = 0; frame < 120; ++frame) {
        world.Frame();
        EXPECT_FALSE(tap.isRepairing);
    }
    EXPECT_LE(tap.breakingTimer, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(TapBreakdowns, ABrokenTapRepairsInOneFrameAndLosesItsBottle) {
    FactoryEntity& water = world.Factory(0);
    TapEntity& tap = water.tapEntities[0];
    tap.fillingTimer = 100;  // mid-bottle
    // Shorter than one frame of about 0.0167 s, so the breakdown falls inside the next frame.
    tap.breakingTimer = 0.01f;
    world.Frame();
    EXPECT_TRUE(tap.isRepairing);
    EXPECT_FALSE(tap.isBroken);
    EXPECT_EQ(events, std::vector<std::string>{"Broke tap WaterFactory (FactoryDrinkTypeSO)"});
    world.Frame();
    EXPECT_FALSE(tap.isRepairing);
    EXPECT_EQ(tap.breakingTimer, -1);
    // A fresh bottle: plain filling time (9 in 10) or scaled by 0.75 to 1.35, less this frame
    // and the part of the last one after the breakdown (a repair of no length costs no time).
    const float left = tap.fillingTimer + 1.0f / 60.0f + (1.0f / 60.0f - 0.01f);
    // For a filling time of 4 s the timer would read 4 - 0.0167 - 0.0067 = 3.9767, and adding both
    // parts back gives 4 again.
    const bool plain = std::abs(left - water.fillingTime) < 1e-4f;
    const bool scaled =
        left >= water.fillingTime * 0.75f - 1e-4f && left <= water.fillingTime * 1.35f + 1e-4f;
    EXPECT_TRUE(plain || scaled) << left;
}

TEST_F(TapBreakdowns, RepairsGiveAnUnevenBottleAboutOneTimeInTen) {
    FactoryEntity& water = world.Factory(0);
    TapEntity& tap = water.tapEntities[0];
    int uneven = 0;
    const int trials = 2000;
    for (int i = 0; i < trials; ++i) {
        // Clears the timers and flags of the previous trial.
        tap = TapEntity{};
        tap.isBought = true;
        tap.isBroken = true;  // as an old save may hold it
        world.Frame();        // enters the zero-length repair, keeping the frame's time
        world.Frame();        // ends it with a new bottle, filled for both frames
        ASSERT_FALSE(tap.isRepairing);
        // Adds one when the bottle, with both frames added back, differs from the plain filling
        // time.
        uneven += std::abs(tap.fillingTimer + 2.0f / 60.0f - water.fillingTime) > 1e-4f;
    }
    // About 200 of the 2000 bottles should be uneven; the tolerance accepts 140 to 260.
    EXPECT_NEAR(uneven / static_cast<double>(trials), 0.1, 0.03);
}

TEST_F(TapBreakdowns, TheWindowRebuildsTheTapsOfItsFactory) {
    FakeFactoryView view;
    view.shown = &world.Factory(0);
    world.factories.factoryView = &view;
    TapEntity& tap = world.Factory(0).tapEntities[0];
    tap.fillingTimer = 100;
    tap.breakingTimer = 0.01f;
    world.Frame();
    // The breakdown rebuilds the taps once; the end of the repair clears the marker and rebuilds
    // them again.
    EXPECT_EQ(view.tapsRebuilt, 1);
    world.Frame();
    EXPECT_EQ(view.markersCleared, 1);
    EXPECT_EQ(view.tapsRebuilt, 2);
}

}  // namespace
}  // namespace qm::testing

// The late-game save loads as the game wrote it, and the game plays the same at any speed:
// the same stretch of game time at x1, x10 and x100 earns the same, makes the same boxes and
// sends the same trucks. (The full hour is bench/sim_speed.cpp; this is a shorter span.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "catalogue/upgrade_catalogue.h"
#include "fixtures/late_game.h"
#include "platform/log.h"

namespace qm {
namespace {

TEST(LateGame, TheSaveLoadsCleanlyWithEveryFactoryTapAndTruck) {
    log::Capture capture;
    testing::LateGame game;
    ASSERT_TRUE(game.loaded) << "missing files in " << testing::LateGameFolder();
    ASSERT_TRUE(game.started);
    for (const log::Line& line : capture.Lines())
        EXPECT_LT(line.level, log::Level::Warning) << line.text;
    const CoreValuesManager& hub = game.Hub();
    ASSERT_EQ(hub.factoryEntities.size(), 8u);
    for (const FactoryEntity& factory : hub.factoryEntities) {
        SCOPED_TRACE(factory.id);
        EXPECT_TRUE(factory.isBought);
        EXPECT_TRUE(std::all_of(factory.tapEntities.begin(), factory.tapEntities.end(),
                                [](const TapEntity& t) { return t.isBought; }));
    }
    for (const UpgradeEntity& u : hub.transportEntity.upgradeEntities) {
        if (u.upgradeId == kTrucksCountUpgrade) {
            EXPECT_EQ(hub.transportEntity.trucksCount, u.upgradeLevel - 1);
        }
    }
    EXPECT_GT(hub.transportEntity.trucksCount, 10);
    EXPECT_FALSE(game.Scene().IsAnyWindowOpen());  // loaded at the moment it was saved: no welcome back
}

// Within `percent` of the reference, or `floor` units where counts are small.
void ExpectClose(double value, double reference, double percent, double floor, const char* what) {
    const double allowed = std::max(std::fabs(reference) * percent / 100, floor);
    EXPECT_NEAR(value, reference, allowed) << what;
}

TEST(LateGame, TheSameGameTimeGivesTheSameOutcomeAtAnySpeed) {
    log::Capture quiet;
    constexpr double kGameSeconds = 90;
    testing::LateGame atOne;
    ASSERT_TRUE(atOne.started);
    const auto reference = atOne.Play(1, kGameSeconds);
    ASSERT_GT(reference.boxes, 100);
    ASSERT_GT(reference.trucks, 5);
    for (float scale : {10.0f, 100.0f}) {
        SCOPED_TRACE(::testing::Message() << "x" << scale);
        testing::LateGame game;
        const auto outcome = game.Play(scale, kGameSeconds);
        EXPECT_NEAR(outcome.gameSeconds, reference.gameSeconds, 1.7);
        ExpectClose(outcome.moneyEarned, reference.moneyEarned, 1, 0, "money earned");
        ExpectClose(static_cast<double>(outcome.boxes), static_cast<double>(reference.boxes), 1, 0, "boxes");
        // The random draws fall in another order at each speed, and the trucks' traffic
        // follows them: a few trucks either way over a short span.
        ExpectClose(static_cast<double>(outcome.trucks), static_cast<double>(reference.trucks), 5, 3,
                    "trucks");
    }
}

}  // namespace
}  // namespace qm

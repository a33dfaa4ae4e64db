// A player back after hours away: the welcome-back screen lists what the factory earned above
// the total, the player reads it, the app is closed with the screen still open and started
// again, and collecting pays every amount offered, kept by the next start.
#include <gtest/gtest.h>

#include "core/formatting.h"
#include "e2e/playable_game.h"
#include "persistence/welcome_screen_manager.h"
#include "platform/text/localization.h"

namespace qm::testing {
namespace {

class WelcomeBack : public ::testing::Test {
protected:
    WelcomeScreenManager& Welcome() { return game.Scene().Welcome(); }
    double Coins() { return game.Hub().coreDataValues.coinsCount; }
    void Restart(double secondsLater) {
        game.Scene().OnApplicationQuit();
        game.clock.Advance(secondsLater);
        ASSERT_TRUE(game.app.LoadScene(GameScene::kName));
        game.Play("wait 0.5\n");
    }
    // The screen shows one row per factory that earned, each with its amount, and the total.
    void ExpectRowsShown() {
        const auto& rows = Welcome().Rows();
        ASSERT_EQ(rows.size(), 1u);
        const auto& row = Welcome().factoryRows[0];
        EXPECT_TRUE(row.row->ActiveInHierarchy());
        EXPECT_FALSE(Welcome().factoryRows[1].row->ActiveInHierarchy());
        EXPECT_EQ(PlayableGame::Text(row.name->GetLabel()),
                  fmt::format(fmt::runtime(L::Localize("Welcome.FactoryName")), 1));
        EXPECT_EQ(PlayableGame::Text(row.amount->GetLabel()), RevenueFormatterShort(rows[0].amount));
        EXPECT_EQ(rows[0].amount, Welcome().RevenueGot());
        EXPECT_EQ(PlayableGame::Text(Welcome().revenueText->GetLabel()),
                  RevenueFormatterShort(Welcome().RevenueGot()));
    }

    PlayableGame game;
};

TEST_F(WelcomeBack, TheRowsArePaidInFullAcrossARestart) {
    game.SkipTutorial();
    game.BuildFirstFactoryAndSkip();
    game.Play("tap FactoryWindow/CloseButton\nwait 20\n");
    ASSERT_FALSE(Welcome().isOpen);

    Restart(2 * 3600);
    ASSERT_TRUE(Welcome().isOpen);
    ExpectRowsShown();
    const double firstOffer = Welcome().RevenueGot();
    ASSERT_GT(firstOffer, 0);
    game.Play("wait 20\n");  // reads the rows

    // Closed with the screen still open: what it offered is not lost.
    const double before = Coins();
    Restart(3600);
    EXPECT_GE(Coins(), before + firstOffer);
    ASSERT_TRUE(Welcome().isOpen);
    ExpectRowsShown();
    const double secondOffer = Welcome().RevenueGot();
    EXPECT_LT(secondOffer, firstOffer);  // an hour, not two
    game.Play("wait 15\n");

    const double beforeCollect = Coins();
    game.Play("tap WelcomeUI/Box/CloseBtn\nwait 3\n");
    EXPECT_FALSE(Welcome().isOpen);
    EXPECT_FALSE(Welcome().IsPaying());
    EXPECT_GE(Coins(), beforeCollect + secondOffer);
    const double collected = Coins();

    Restart(0);
    EXPECT_FALSE(Welcome().isOpen);
    EXPECT_EQ(Coins(), collected);
}

}  // namespace
}  // namespace qm::testing

// The event notices in a played game, at a person's pace: the new-factory notice from the
// start, its tap opening the cheapest site to build, back (not blinking) when the window
// closes; after a restart it comes back by itself; the full-storage notice when a factory
// stalls while the window shows another one, and never while no window is open.
#include <gtest/gtest.h>

#include <string>

#include "e2e/playable_game.h"
#include "platform/log.h"
#include "production/notices/notifs_manager.h"

namespace qm::testing {
namespace {

class Notices : public ::testing::Test {
protected:
    void SetUp() override { game.SkipTutorial(); }

    NotifsManager& Notifs() { return *game.Scene().Production().Notices(); }
    const NotifIcon* Icon(NotifType type) { return Notifs().Find(type); }
    std::string Tap(NotifType type) { return "tap MainUI/Notices/" + NotifTypeName(type) + "\n"; }
    std::string Close() { return "tap " + PlayableGame::PathOf(*game.Widgets().closeButton) + "\n"; }

    // The first factory built (the construction skipped), its first tap bought, the window closed.
    void BuildFirstFactory() {
        game.Play(Tap(NotifType::NewFactory) + "wait 1\n");
        ASSERT_TRUE(game.Window().isWindowOpen);
        game.Play("tap " + PlayableGame::PathOf(*game.Widgets().buildButton) + "\nwait 1\n");
        game.Play("tap " + PlayableGame::PathOf(*game.Widgets().skipButton) + "\nwait 1\n");
        game.Play("tap " + PlayableGame::PathOf(*game.Widgets().taps[0].buyButton) + "\nwait 10\n");
        ASSERT_TRUE(game.Factory(0).tapEntities[0].isBought);
        game.Play(Close() + "wait 1\n");
        ASSERT_FALSE(game.Window().isWindowOpen);
    }

    PlayableGame game;
};

TEST_F(Notices, TheNewFactoryNoticeLeadsToTheSiteToBuildAndComesBackAfterARestart) {
    game.Play("wait 15\n");  // the town, looked at
    const NotifIcon* icon = Icon(NotifType::NewFactory);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->icon.Get()->ActiveInHierarchy());

    // Every site may be built; the one needing the lowest level opens (the first of the town).
    game.Play(Tap(NotifType::NewFactory) + "wait 10\n");
    ASSERT_TRUE(game.Window().isWindowOpen);
    EXPECT_EQ(game.Window().curFactoryEntity, &game.Factory(0));
    // Gone with the tap; the regular check brings it back, out of sight under the window.
    EXPECT_FALSE(game.Scene().Production().Notices()->Column().ActiveInHierarchy());
    game.Play(Close() + "wait 1\n");

    // In sight when the window closes, other sites being still to build; not blinking, as the
    // kind the player tapped last.
    icon = Icon(NotifType::NewFactory);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->blinking);

    game.Scene().OnApplicationQuit();  // saves
    ASSERT_TRUE(game.app.LoadScene(GameScene::kName));
    game.Play("wait 20\n");
    icon = Icon(NotifType::NewFactory);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->icon.Get()->ActiveInHierarchy());
    game.Play(Tap(NotifType::NewFactory) + "wait 10\n");
    EXPECT_EQ(game.Window().curFactoryEntity, &game.Factory(0));
}

TEST_F(Notices, AFactoryThatStallsWhileTheWindowShowsAnotherOneIsPointedAt) {
    game.Play("wait 10\n");
    BuildFirstFactory();

    // A storage that fills while no window is open: no notice, the town shows it.
    FactoryEntity& first = game.Factory(0);
    first.curLotCount = first.storageCapacity;
    game.Play("wait 30\n");
    ASSERT_TRUE(first.isOverstoraged);
    EXPECT_EQ(Icon(NotifType::FactoryOverstorage), nullptr);

    // The player has saved up for the second factory and looks at it while the first fills again.
    first.curLotCount = 0;
    game.Play("wait 5\n");
    ASSERT_FALSE(first.isOverstoraged);
    game.Hub().coreDataValues.coinsCount = 1e6;
    game.TapSite("factory_2");
    ASSERT_EQ(game.Window().curFactoryEntity, &game.Factory(1));
    first.curLotCount = first.storageCapacity;
    game.Play("wait 30\n");  // reading the second factory's window
    ASSERT_TRUE(first.isOverstoraged);
    const NotifIcon* icon = Icon(NotifType::FactoryOverstorage);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->icon.Get()->ActiveInHierarchy());  // under the window
    EXPECT_TRUE(icon->blinking);
    EXPECT_EQ(icon->blinkSeconds, 0.0f);  // the blink waits for the window to close

    game.Play(Close() + "wait 1\n");
    icon = Icon(NotifType::FactoryOverstorage);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->icon.Get()->ActiveInHierarchy());
    EXPECT_GT(icon->blinkSeconds, 0.0f);
    game.Play("wait 10\n");
    EXPECT_FALSE(Icon(NotifType::FactoryOverstorage)->blinking);  // four blinks, then still

    // Its tap opens the stalled factory.
    game.Play(Tap(NotifType::FactoryOverstorage) + "wait 10\n");
    ASSERT_TRUE(game.Window().isWindowOpen);
    EXPECT_EQ(game.Window().curFactoryEntity, &first);
    EXPECT_EQ(Icon(NotifType::FactoryOverstorage), nullptr);
}

// The rules the play above does not reach: which site a tap picks, the check that removes a
// notice, a kind without designer data, a tap that finds no factory.
TEST_F(Notices, TheRulesOfEachKind) {
    game.Play("wait 3\n");
    FactoriesManager& factories = game.Scene().Production().Factories();
    auto& sites = factories.localFactories;
    ASSERT_GE(sites.size(), 3u);

    // Two sites left to build needing levels 5 and 3: the level-3 one opens.
    for (std::size_t i = 0; i < sites.size(); ++i)
        sites[i].factoryEntity->isBought = i != 1 && i != 2;
    sites[1].requiredLevel = 5;
    sites[2].requiredLevel = 3;
    game.Play(Tap(NotifType::NewFactory) + "wait 2\n");
    ASSERT_TRUE(game.Window().isWindowOpen);
    EXPECT_EQ(game.Window().curFactoryEntity, sites[2].factoryEntity);
    game.Play(Close() + "wait 1\n");

    // The last ones bought: the next regular check takes the notice away.
    ASSERT_NE(Icon(NotifType::NewFactory), nullptr);
    sites[1].factoryEntity->isBought = sites[2].factoryEntity->isBought = true;
    game.Play("wait 3\n");
    EXPECT_EQ(Icon(NotifType::NewFactory), nullptr);

    // A kind the designers gave no picture: a warning, nothing shown.
    {
        log::Capture capture;
        Notifs().TryShowNotif(NotifType::CompletedResearch);
        EXPECT_TRUE(capture.Has(log::Level::Warning, "No notifSO with CompletedResearch type"));
        EXPECT_EQ(Icon(NotifType::CompletedResearch), nullptr);
    }

    // A full-storage notice whose factory was emptied meanwhile: its tap opens nothing.
    Notifs().TryShowNotif(NotifType::FactoryOverstorage);
    game.Play("wait 1\n" + Tap(NotifType::FactoryOverstorage) + "wait 1\n");
    EXPECT_FALSE(game.Window().isWindowOpen);
    EXPECT_EQ(Icon(NotifType::FactoryOverstorage), nullptr);
}

}  // namespace
}  // namespace qm::testing

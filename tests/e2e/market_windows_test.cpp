// The trends and marketing windows and the office through the real input path, at a reader's
// pace: the buttons stay locked below their levels and open at the level-up prize that reaches
// them; each window opens from its button, is read and closes every way a player closes it;
// the town's office building opens the office, whose rows lead to the factory windows and back.
// A restart keeps the buttons as the level left them.
#include <gtest/gtest.h>

#include <string>

#include "e2e/playable_game.h"
#include "e2e/script_file.h"
#include "office/level_locked_button.h"
#include "office/trend_entity.h"
#include "platform/scene/button.h"
#include "platform/scene/label.h"
#include "shell/camera/camera_follower.h"
#include "shell/town/town_layout.h"

namespace qm::testing {
namespace {

class MarketWindows : public ::testing::Test {
protected:
    OfficeWiring& Office() { return game.Scene().Office(); }
    CoreDataValuesEntity& Core() { return game.Hub().coreDataValues; }
    const LevelLockedButton& TrendsButton() { return Office().Trends()->MenuButton(); }
    const LevelLockedButton& MarketingButton() { return Office().Marketing()->MenuButton(); }

    // The next level comes and its prize is taken through the level-up window.
    void TakeNextLevel() {
        game.Scene().Game().UpLevel();
        game.Play(
            "wait 1\ntap MainUI/TopBar/Level/NewLevelButton\nwait 3\ntap LevelUp/Prizes/Card0\nwait 2\n"
            "tap LevelUp/Prizes/TakeButton\nwait 3\n");
        ASSERT_TRUE(Core().levelUpReward.empty());
    }

    void Restart() {
        game.Scene().OnApplicationQuit();
        ASSERT_TRUE(game.app.LoadScene(GameScene::kName));
        game.Play("wait 1\n");
    }

    // A tap on the office building where the camera shows it, after looking its way.
    void TapOffice() {
        TownWiring& town = game.Scene().Town();
        const TownBuildingLayoutSO* office = town.Layout().FindBuilding(kOfficeBuildingId);
        ASSERT_NE(office, nullptr);
        const Vec3 at = office->position.World(0);
        town.Follower().PlaceCameraTarget(CameraTarget{[at] { return std::optional<Vec3>(at); }, nullptr}, 0.1f,
                                          0.5f);
        game.Play("wait 3\n");
        const Vec2 p = town.World().camera.WorldToViewport(at).point;
        game.Play("drag " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.x) + " " +
                  std::to_string(p.y) + " 0.05\nwait 0.5\n");
    }

    PlayableGame game;
};

TEST_F(MarketWindows, TheButtonsOpenAtTheirLevelsAndTheWindowsCloseEveryWay) {
    game.SkipTutorial();
    game.BuildFirstFactoryAndSkip();
    game.Play("tap FactoryWindow/CloseButton\nwait 1\n");
    const int trendsLevel = game.Hub().gameProperties.trendRequiredLvl;
    const int marketingLevel = game.Hub().gameProperties.marketingRequiredLvl;
    ASSERT_LT(trendsLevel, marketingLevel);

    // Below both levels: locked, and a tap opens nothing.
    Core().generalLvl = Core().rewardedLvl = trendsLevel - 1;
    EXPECT_FALSE(TrendsButton().IsUnlocked());
    EXPECT_TRUE(TrendsButton().Lock().ActiveInHierarchy());
    EXPECT_EQ(TrendsButton().LockText().PlainText(), "Unlock at " + std::to_string(trendsLevel) + "lvl");
    EXPECT_EQ(MarketingButton().LockText().PlainText(), "Unlock at " + std::to_string(marketingLevel) + "lvl");
    EXPECT_FALSE(game.Hub().trendEntity->canTrend);
    game.Play("tap MainUI/BottomBar/TrendsButton\nwait 2\ntap MainUI/BottomBar/MarketingButton\nwait 2\n");
    EXPECT_FALSE(Office().Trends()->IsShown());
    EXPECT_FALSE(Office().Marketing()->IsOpen());
    EXPECT_FALSE(game.Scene().IsAnyWindowOpen());

    // The prize of the trends' level opens the trends, not yet the marketing.
    TakeNextLevel();
    EXPECT_EQ(Core().rewardedLvl, trendsLevel);
    EXPECT_TRUE(TrendsButton().IsUnlocked());
    EXPECT_FALSE(TrendsButton().Lock().ActiveInHierarchy());
    EXPECT_TRUE(game.Hub().trendEntity->canTrend);
    EXPECT_FALSE(MarketingButton().IsUnlocked());

    // The trends: opened, read, closed by its button, a tap beside it and the back key.
    game.Begin(ScriptFile("market_windows.txt"));
    int framesOpen = 0, opened = 0;
    bool wasOpen = false;
    while (game.ScriptRunning()) {
        game.Step();
        const bool open = Office().Trends()->IsOpen();
        if (open) ++framesOpen;
        if (open && !wasOpen) ++opened;
        wasOpen = open;
    }
    EXPECT_EQ(opened, 3);
    EXPECT_GT(framesOpen, 60 * 35);  // the reading waits
    EXPECT_FALSE(Office().Trends()->IsOpen());
    EXPECT_FALSE(Office().Trends()->IsShown());  // hidden a second after its close
    EXPECT_FALSE(game.Scene().IsAnyWindowOpen());

    // The marketing's level: its window, read, closed by its back button, its background and
    // the back key; opened over the trends panel, it closes the panel.
    Core().generalLvl = Core().rewardedLvl = marketingLevel - 1;
    TakeNextLevel();
    ASSERT_TRUE(MarketingButton().IsUnlocked());
    game.Begin(ScriptFile("marketing_window.txt"));
    opened = 0;
    wasOpen = false;
    while (game.ScriptRunning()) {
        game.Step();
        const bool open = Office().Marketing()->IsOpen();
        if (open && !wasOpen) {
            ++opened;
            EXPECT_EQ(PlayableGame::Text(game.MainUi().Widgets().windowLabelText), "Marketing");
            EXPECT_EQ(Office().Marketing()->Drinks().ChildCount(), 0u);
        }
        wasOpen = open;
    }
    EXPECT_EQ(opened, 3);
    EXPECT_FALSE(Office().Marketing()->IsOpen());
    EXPECT_FALSE(game.Scene().IsAnyWindowOpen());

    game.Play("tap MainUI/BottomBar/TrendsButton\nwait 10\n");
    ASSERT_TRUE(Office().Trends()->IsOpen());
    Office().Marketing()->OpenMarketingWindow();
    game.Play("wait 15\n");
    EXPECT_FALSE(Office().Trends()->IsShown());
    EXPECT_TRUE(Office().Marketing()->IsOpen());
    EXPECT_TRUE(game.Scene().IsAnyWindowOpen());  // the marketing holds the screen
    game.Play("tap MarketingWindow/Panel/BackButton\nwait 2\n");
    EXPECT_FALSE(game.Scene().IsAnyWindowOpen());

    // A restart: both buttons as the level left them.
    Restart();
    EXPECT_TRUE(TrendsButton().IsUnlocked());
    EXPECT_TRUE(MarketingButton().IsUnlocked());
    EXPECT_TRUE(game.Hub().trendEntity->canTrend);
    game.Play("tap MainUI/BottomBar/MarketingButton\nwait 10\n");
    EXPECT_TRUE(Office().Marketing()->IsOpen());
    game.Play("key back\nwait 2\n");
    EXPECT_FALSE(Office().Marketing()->IsOpen());
}

// The panel slides out and hides a second after its close, unless it is opened again meanwhile;
// a second tap on its button while it is open opens nothing more.
TEST_F(MarketWindows, TheTrendsPanelReopenedWithinASecondStaysShown) {
    game.SkipTutorial();
    Core().generalLvl = Core().rewardedLvl = game.Hub().gameProperties.trendRequiredLvl;
    Office().Trends()->UpdateAvailability();
    TrendUIManager& trends = *Office().Trends();
    game.Play("wait 1\n");
    const std::size_t backBindings = game.Scene().Input().backBtnPressed.ListenerCount();
    game.Play("tap MainUI/BottomBar/TrendsButton\nwait 5\n");
    ASSERT_TRUE(trends.IsOpen());
    trends.OpenTrend();  // the button again: still one window, one back-key binding
    EXPECT_EQ(game.Scene().Input().backBtnPressed.ListenerCount(), backBindings + 1);

    trends.CloseTrend();
    game.Play("wait 0.5\n");
    trends.OpenTrend();
    game.Play("wait 1\n");  // past the first close's second
    EXPECT_TRUE(trends.IsShown());
    EXPECT_EQ(trends.Root().FindChild("Panel")->Position().x, 0);  // in place, centred
    trends.CloseTrend();
    game.Play("wait 0.9\n");
    EXPECT_TRUE(trends.IsShown());  // still sliding out
    game.Play("wait 0.2\n");
    EXPECT_FALSE(trends.IsShown());
    EXPECT_FALSE(game.Scene().IsAnyWindowOpen());
}

TEST_F(MarketWindows, TheOfficeBuildingOpensTheOfficeWhoseRowsLeadToTheFactories) {
    game.SkipTutorial();
    game.BuildFirstFactoryAndSkip();
    game.Play("tap FactoryWindow/CloseButton\nwait 1\n");
    OfficeUIManager& office = *Office().Office();

    TapOffice();
    ASSERT_TRUE(office.IsShown());
    EXPECT_EQ(PlayableGame::Text(game.MainUi().Widgets().windowLabelText), "Office");
    // Reading the rows: the one bought factory.
    game.Play("wait 10\n");
    ASSERT_GE(office.Rows().size(), 2u);
    EXPECT_TRUE(office.Rows()[0].root->ActiveInHierarchy());
    EXPECT_FALSE(office.Rows()[1].root->ActiveInHierarchy());
    EXPECT_EQ(PlayableGame::Text(office.Rows()[0].name), "Factory 1");

    // A row opens its factory over the office; closing the factory gives the office back.
    game.Play("tap OfficeWindow/Panel/Factories/Factory0/OpenButton\nwait 20\n");
    EXPECT_TRUE(game.Window().isWindowOpen);
    EXPECT_FALSE(office.IsShown());
    EXPECT_TRUE(office.IsOpen());
    game.Play("tap FactoryWindow/CloseButton\nwait 5\n");
    EXPECT_FALSE(game.Window().isWindowOpen);
    EXPECT_TRUE(office.IsShown());
    EXPECT_EQ(PlayableGame::Text(game.MainUi().Widgets().windowLabelText), "Office");
    EXPECT_TRUE(game.Scene().IsAnyWindowOpen());

    // The back key closes the office, and the town takes taps again.
    game.Play("key back\nwait 3\n");
    EXPECT_FALSE(office.IsOpen());
    EXPECT_FALSE(office.IsShown());
    EXPECT_FALSE(game.Scene().IsAnyWindowOpen());

    // After a restart the building still opens it, now by its close button.
    Restart();
    TapOffice();
    ASSERT_TRUE(Office().Office()->IsShown());
    game.Play("wait 10\ntap OfficeWindow/Panel/CloseButton\nwait 2\n");
    EXPECT_FALSE(Office().Office()->IsOpen());
    EXPECT_FALSE(game.Scene().IsAnyWindowOpen());
}

}  // namespace
}  // namespace qm::testing

// A new level's prize through the real input path: the level button appears, the window
// congratulates and deals three face-down cards, a turned card pays its prize and closing
// completes the level, so experience counts again. Refused actions change nothing, and a prize
// left waiting survives a restart.
#include <gtest/gtest.h>

#include "e2e/playable_game.h"
#include "e2e/script_file.h"
#include "platform/log.h"
#include "progression/level_up_manager.h"

namespace qm::testing {
namespace {

class LevelPrize : public ::testing::Test {
protected:
    LevelUpManager& LevelUp() { return *game.Scene().Progression().LevelUp(); }
    const LevelUpManager::Widgets& W() { return LevelUp().GetWidgets(); }
    CoreDataValuesEntity& Core() { return game.Hub().coreDataValues; }
    Node& LevelButton() { return *game.MainUi().Widgets().newLevelButton; }

    // A player past the tutorial with the first factory at work and level 2 waiting.
    void ReachLevelTwo() {
        game.SkipTutorial();
        game.BuildFirstFactoryAndSkip();
        game.Play("tap FactoryWindow/CloseButton\nwait 0.5\n");
        game.Scene().Game().UpLevel();
        game.Play("wait 0.5\n");
    }

    PlayableGame game;
};

TEST_F(LevelPrize, TurningACardPaysItAndClosingCompletesTheLevel) {
    ReachLevelTwo();
    ASSERT_EQ(Core().generalLvl, 2);
    ASSERT_EQ(Core().levelUpReward, std::vector<int>{2});
    EXPECT_EQ(Core().rewardedLvl, 1);
    ASSERT_TRUE(LevelButton().ActiveInHierarchy());

    game.Play("tap MainUI/TopBar/Level/NewLevelButton\nwait 0.5\n");
    EXPECT_EQ(LevelUp().CurrentPhase(), LevelUpManager::Phase::Congrat);
    EXPECT_TRUE(W().congrat->ActiveInHierarchy());
    EXPECT_FALSE(W().prizes->ActiveInHierarchy());
    EXPECT_TRUE(game.Scene().IsAnyWindowOpen());
    EXPECT_FALSE(game.MainUi().Widgets().level->ActiveInHierarchy());  // the counters step aside
    game.Play("wait 1.5\n");
    EXPECT_EQ(PlayableGame::Text(W().congratLevel->GetLabel()), "2");

    // Three cards, face down, and no way to take anything before one is turned.
    ASSERT_EQ(LevelUp().CurrentPhase(), LevelUpManager::Phase::Choosing);
    ASSERT_EQ(LevelUp().Prizes().size(), 3u);
    for (const auto& card : W().cards) {
        EXPECT_TRUE(card.back->ActiveInHierarchy());
        EXPECT_FALSE(card.icon->ActiveInHierarchy());
    }
    EXPECT_FALSE(W().takeButton->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(game.Scene().Actions().Check(actions::TakeLevelPrizes{}).has_value());

    game.Play("tap LevelUp/Prizes/Card1\nwait 0.6\n");
    const PrizeClass prize = LevelUp().Prizes()[1];
    EXPECT_TRUE(prize.toCollect);
    EXPECT_FALSE(LevelUp().Prizes()[0].toCollect);
    EXPECT_TRUE(W().cards[1].icon->ActiveInHierarchy());
    EXPECT_FALSE(W().cards[0].icon->ActiveInHierarchy());
    ASSERT_TRUE(W().takeButton->GetNode().ActiveInHierarchy());
    // A second card is not for the taking.
    EXPECT_FALSE(game.Scene().Actions().Do(actions::TurnPrizeCard{0}));

    const double coins = Core().coinsCount;
    const int crystals = Core().crystalsCount;
    game.Play("tap LevelUp/Prizes/TakeButton\nwait 2\n");
    if (prize.rewardType == RewardType::Diamonds) {
        EXPECT_EQ(Core().crystalsCount, crystals + static_cast<int>(prize.count));
    } else {
        EXPECT_NEAR(Core().coinsCount, coins + prize.count, 1e-6 * prize.count + 1e-9);
    }
    EXPECT_FALSE(LevelUp().IsOpen());
    EXPECT_FALSE(W().root->ActiveInHierarchy());
    EXPECT_FALSE(game.Scene().IsAnyWindowOpen());
    EXPECT_TRUE(game.MainUi().Widgets().level->ActiveInHierarchy());
    EXPECT_EQ(Core().rewardedLvl, 2);
    EXPECT_TRUE(Core().levelUpReward.empty());
    EXPECT_FALSE(LevelButton().ActiveInHierarchy());

    // Experience counts again: the next level comes.
    game.Scene().Game().UpLevel();
    EXPECT_EQ(Core().generalLvl, 3);
    EXPECT_EQ(Core().levelUpReward, std::vector<int>{3});
}

TEST_F(LevelPrize, RefusedActionsChangeNothing) {
    game.SkipTutorial();
    game.Play("wait 0.5\n");
    // No prize waiting.
    log::Capture capture;
    EXPECT_EQ(game.Scene().Actions().Do(actions::OpenLevelUp{}).Reason(), "no prize waiting");
    EXPECT_TRUE(capture.Has(log::Level::Info, "action OpenLevelUp: refused: no prize waiting"));
    EXPECT_FALSE(LevelUp().IsOpen());
    EXPECT_FALSE(game.Scene().IsAnyWindowOpen());

    ReachLevelTwo();
    // A hint on screen: the level stays waiting and nothing opens.
    TutorManager& tutor = game.Scene().Town().Tutor();
    tutor.ChangeTutorStatus(TutorsType::logistic, false);
    tutor.TryShowTutor(TutorsType::logistic);
    game.Play("wait 0.5\n");
    ASSERT_TRUE(tutor.ShownStep().has_value());
    LevelUp().OpenWindow();
    game.Play("wait 2\n");
    EXPECT_FALSE(LevelUp().IsOpen());
    EXPECT_FALSE(W().root->ActiveInHierarchy());
    EXPECT_EQ(Core().levelUpReward, std::vector<int>{2});
    EXPECT_EQ(Core().rewardedLvl, 1);
    // Nothing to turn or take while the window is closed.
    EXPECT_EQ(game.Scene().Actions().Do(actions::TurnPrizeCard{0}).Reason(), "no card to turn now");
    EXPECT_EQ(game.Scene().Actions().Do(actions::TakeLevelPrizes{}).Reason(), "no card turned");
    EXPECT_EQ(Core().levelUpReward, std::vector<int>{2});

    tutor.CloseTutorViewed();
    ASSERT_TRUE(game.Scene().Actions().Do(actions::OpenLevelUp{}));
    game.Play("wait 2\n");
    EXPECT_EQ(game.Scene().Actions().Do(actions::TurnPrizeCard{3}).Reason(), "no such card");
    EXPECT_EQ(game.Scene().Actions().Do(actions::OpenLevelUp{}).Reason(), "a window is open");
    EXPECT_EQ(LevelUp().CurrentPhase(), LevelUpManager::Phase::Choosing);
}

TEST_F(LevelPrize, TheVideoTurnsEveryCardAndAllThreeArePaid) {
    ReachLevelTwo();
    game.Scene().Progression().Ads().ForceRewardedAvailable(true);
    ASSERT_TRUE(game.Scene().Actions().Do(actions::OpenLevelUp{}));
    game.Play("wait 2\ntap LevelUp/Prizes/AdButton\nwait 5\n");
    ASSERT_EQ(LevelUp().CurrentPhase(), LevelUpManager::Phase::Turned);
    double money = 0;
    int crystals = 0;
    for (const PrizeClass& p : LevelUp().Prizes()) {
        EXPECT_TRUE(p.toCollect);
        if (p.rewardType == RewardType::Diamonds) crystals += static_cast<int>(p.count);
        if (p.rewardType == RewardType::Money) money += p.count;
    }
    const double coinsBefore = Core().coinsCount;
    const int crystalsBefore = Core().crystalsCount;
    ASSERT_TRUE(game.Scene().Actions().Do(actions::TakeLevelPrizes{}));
    EXPECT_NEAR(Core().coinsCount, coinsBefore + money, 1e-6 * money + 1e-9);
    EXPECT_EQ(Core().crystalsCount, crystalsBefore + crystals);
    EXPECT_EQ(Core().rewardedLvl, 2);
}

// The level's fixed rewards are the other way out: they pay money, and crystals at every fifth
// level, complete the level, and once a card is turned they are no longer on offer.
TEST_F(LevelPrize, TheFixedRewardsCompleteTheLevelInsteadOfACard) {
    ReachLevelTwo();
    Core().generalLvl = 5;  // levels 2 to 5 wait, oldest first
    Core().levelUpReward = {2, 3, 4, 5};
    ASSERT_TRUE(game.Scene().Actions().Do(actions::OpenLevelUp{}));
    EXPECT_EQ(game.Scene().Actions().Do(actions::TakeLevelReward{}).Reason(), "no prize waiting");
    game.Play("wait 2\n");
    // Level 2 shows its money only (no badge, not a fifth level).
    EXPECT_TRUE(W().rewardItems[0]->ActiveInHierarchy());
    EXPECT_FALSE(W().rewardItems[1]->ActiveInHierarchy());
    const double coins = Core().coinsCount;
    const double money = LevelUp().RewardOfLevel(2).money;
    game.Play("tap LevelUp/Prizes/CollectButton\nwait 0.5\n");
    EXPECT_NEAR(Core().coinsCount, coins + money, 1e-6 * money + 1e-9);
    EXPECT_EQ(Core().rewardedLvl, 2);
    EXPECT_FALSE(LevelUp().IsOpen());

    // Level 3 opens the second factory: its badges come first, then the money.
    ASSERT_TRUE(game.Scene().Actions().Do(actions::OpenLevelUp{}));
    game.Play("wait 2\n");
    EXPECT_EQ(PlayableGame::Text(W().rewardItems[0]->FindChild("Text")->GetLabel()), "New \nfactory!");
    EXPECT_TRUE(W().rewardItems[2]->ActiveInHierarchy());
    // A turned card takes the fixed rewards off the table.
    ASSERT_TRUE(game.Scene().Actions().Do(actions::TurnPrizeCard{0}));
    EXPECT_FALSE(W().collectButton->GetNode().ActiveInHierarchy());
    EXPECT_EQ(game.Scene().Actions().Do(actions::TakeLevelReward{}).Reason(), "a card is already turned");
    game.Play("wait 1\ntap LevelUp/Prizes/TakeButton\nwait 2\n");
    EXPECT_EQ(Core().rewardedLvl, 3);

    game.Play("wait 0.5\n");
    ASSERT_TRUE(game.Scene().Actions().Do(actions::OpenLevelUp{}));
    game.Play("wait 2\n");
    ASSERT_TRUE(game.Scene().Actions().Do(actions::TakeLevelReward{}));
    ASSERT_TRUE(game.Scene().Actions().Do(actions::OpenLevelUp{}));
    game.Play("wait 2\n");
    const int crystals = Core().crystalsCount;
    ASSERT_TRUE(game.Scene().Actions().Do(actions::TakeLevelReward{}));
    EXPECT_EQ(Core().crystalsCount, crystals + 5);  // level 5
    EXPECT_EQ(Core().rewardedLvl, 5);
    EXPECT_TRUE(Core().levelUpReward.empty());
}

TEST_F(LevelPrize, AWaitingPrizeIsStillOfferedAfterARestart) {
    ReachLevelTwo();
    game.Scene().OnApplicationQuit();  // saves
    ASSERT_TRUE(game.app.LoadScene(GameScene::kName));
    game.Play("wait 1\n");
    EXPECT_EQ(Core().levelUpReward, std::vector<int>{2});
    EXPECT_EQ(Core().rewardedLvl, 1);
    ASSERT_TRUE(LevelButton().ActiveInHierarchy());
    game.Play(
        "tap MainUI/TopBar/Level/NewLevelButton\nwait 2\ntap LevelUp/Prizes/Card0\nwait 1\n"
        "tap LevelUp/Prizes/TakeButton\nwait 2\n");
    EXPECT_EQ(Core().rewardedLvl, 2);
    EXPECT_TRUE(Core().levelUpReward.empty());
}

// The scripted new player of scripts/level_prize.txt: led by the hints, waits for level 2 at a
// reader's pace, takes a card and plays on to level 3.
TEST(LevelPrizeScript, ANewPlayerTakesTheFirstPrizeAndReachesLevelThree) {
    PlayableGame game;
    const std::string script = ScriptFile("level_prize.txt");
    ASSERT_FALSE(script.empty());
    game.Play(script);
    const CoreDataValuesEntity& core = game.Hub().coreDataValues;
    EXPECT_EQ(core.rewardedLvl, 2);
    EXPECT_TRUE(core.levelUpReward.empty() || core.levelUpReward.front() == 3);
    for (int frame = 0; frame < 60 * 60 * 20 && core.generalLvl < 3; ++frame)
        game.Step();
    EXPECT_EQ(core.generalLvl, 3);
}

}  // namespace
}  // namespace qm::testing

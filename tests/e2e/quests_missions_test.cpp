// Quests and missions through the real input path at a player's pace: a quest comes once the
// level allows, is accepted on the board, advanced by the factory's bottles, completed and paid;
// the first missions come after the early lessons, the chain's mission advances with recipe
// upgrades and pays; both keep their progress across a restart. And the time away: however long,
// the board never holds more than its capacity, and no reward is negative or not a number.
#include <gtest/gtest.h>

#include <cmath>

#include "e2e/playable_game.h"
#include "progression/level_up_manager.h"
#include "quests/mission_controller.h"
#include "quests/quests_manager.h"

namespace qm::testing {
namespace {

class QuestsAndMissions : public ::testing::Test {
protected:
    QuestsManager& Quests() { return *game.Scene().Quests().Quests(); }
    MissionController& Missions() { return *game.Scene().Quests().Missions(); }
    QuestsHolderEntity& Q() { return game.Hub().questsHolderEntity; }
    CoreDataValuesEntity& Core() { return game.Hub().coreDataValues; }

    void Restart() {
        game.Scene().OnApplicationQuit();  // saves
        ASSERT_TRUE(game.app.LoadScene(GameScene::kName));
        game.Play("wait 1\n");
    }

    // The first factory at work with its first tap and a truck, and its window closed.
    void FirstFactory() {
        game.SkipTutorial();
        game.BuildFirstFactoryAndSkip();
        ASSERT_TRUE(game.Scene().Actions().Do(actions::BuyTap{"factory_1", 0}));
        Core().coinsCount += 5000;
        ASSERT_TRUE(game.Scene().Actions().Do(actions::BuyFleetUpgrade{"trucks_count"}));
        game.Play("wait 2\ntap FactoryWindow/CloseButton\nwait 1\n");
    }

    // Up to the level that opens quests, each level's prize taken.
    void ReachQuestLevel() {
        while (Core().rewardedLvl < game.Hub().gameProperties.questsRequiredLvl) {
            if (Core().levelUpReward.empty()) game.Scene().Game().UpLevel();
            game.Play("wait 0.5\n");
            ASSERT_TRUE(game.Scene().Actions().Do(actions::OpenLevelUp{}));
            game.Play("wait 2\n");
            ASSERT_TRUE(game.Scene().Actions().Do(actions::TurnPrizeCard{0}));
            game.Play("wait 1\n");
            ASSERT_TRUE(game.Scene().Actions().Do(actions::TakeLevelPrizes{}));
            game.Play("wait 2\n");
        }
    }

    PlayableGame game;
};

TEST_F(QuestsAndMissions, AQuestIsGeneratedAdvancedByProductionCompletedAndPaid) {
    FirstFactory();
    EXPECT_FALSE(Quests().isAvailable);
    EXPECT_FALSE(game.MainUi().Widgets().bottomBar->Find("QuestsButton")->ActiveInHierarchy());
    ReachQuestLevel();
    ASSERT_TRUE(Quests().isAvailable);
    ASSERT_EQ(Quests().QuestCount(), 1) << "the first quest comes at once";
    ASSERT_TRUE(game.MainUi().Widgets().bottomBar->Find("QuestsButton")->ActiveInHierarchy());

    game.Play("tap MainUI/BottomBar/QuestsButton\nwait 10\n");  // the player reads the board
    ASSERT_TRUE(game.Scene().Quests().Board()->IsOpen());
    // No money car drives yet and the recipe cannot change: such quests are denied and the
    // wait skipped for crystals, until an any-drink quest comes (kinds never repeat in a row).
    for (int i = 0; i < 12 && Quests().QuestAt(0)->questTypeEnum != QuestTypeEnum::allDrinkProducing; ++i) {
        Core().crystalsCount += 10;
        game.Play(
            "tap QuestBoard/Panel/Quest0/Right/Buttons/Deny\nwait 2\n"
            "tap QuestBoard/Panel/SkipButton\nwait 3\n");
    }
    ASSERT_EQ(Quests().QuestCount(), 1);
    const QuestEntity quest = *Quests().QuestAt(0);
    ASSERT_EQ(quest.questTypeEnum, QuestTypeEnum::allDrinkProducing);
    game.Play("tap QuestBoard/Panel/Quest0/Right/Buttons/Accept\nwait 20\n");
    ASSERT_TRUE(Quests().QuestAt(0)->isActive);
    const float progress = Quests().QuestAt(0)->currProgress;
    EXPECT_GT(progress, 0) << "the factory's bottles count";
    EXPECT_LT(Quests().QuestAt(0)->currTerm, quest.fullTerm - 19);
    game.Play("tap QuestBoard/Panel/CloseButton\nwait 1\n");
    EXPECT_TRUE(game.MainUi().Widgets().bottomBar->Find("QuestsButton/Timer")->ActiveInHierarchy());

    // Mid-way the app goes: the quest is the same when it comes back.
    const float before = Quests().QuestAt(0)->currProgress;
    Restart();
    ASSERT_EQ(Quests().QuestCount(), 1);
    EXPECT_TRUE(Quests().QuestAt(0)->isActive);
    EXPECT_GE(Quests().QuestAt(0)->currProgress, before);
    EXPECT_LE(Quests().QuestAt(0)->currProgress, before + 2) << "one second of play since";

    for (int i = 0; i < 40 && !Quests().QuestAt(0)->isCompleted; ++i)
        game.Play("wait 10\n");
    {
        const QuestEntity& q = *Quests().QuestAt(0);
        ASSERT_TRUE(q.isCompleted) << q.currProgress << "/" << q.goalProgress << " term " << q.currTerm << "/" << q.fullTerm
                                   << " overdue " << q.isOverdue;
    }
    EXPECT_FALSE(Quests().QuestAt(0)->isOverdue) << "the goal fits the term at the factory's pace";
    const double coins = Core().coinsCount;
    const double reward = Quests().QuestAt(0)->reward;
    const int onBoard = Quests().QuestCount();  // new ones came meanwhile
    EXPECT_GT(reward, 0);
    game.Play("tap MainUI/BottomBar/QuestsButton\nwait 5\ntap QuestBoard/Panel/Quest0/Right/Completed/Take\nwait 2\n");
    EXPECT_GE(Core().coinsCount, coins + reward);
    EXPECT_EQ(Q().completedQuests, 1);
    EXPECT_EQ(Q().specialQuest.currProgress, 1);
    EXPECT_EQ(Quests().QuestCount(), onBoard - 1);
    EXPECT_FALSE(Quests().IsAnyActiveQuest());
}

TEST_F(QuestsAndMissions, TheFirstMissionsComeAndTheChainAdvancesWithUpgradesAndPays) {
    FirstFactory();
    // A player past the storage lesson who has not met the missions yet.
    TutorManager& tutor = game.Scene().Town().Tutor();
    tutor.ChangeTutorStatus(TutorsType::questOpen, false);
    Core().coinsCount = 1e6;
    game.Play("wait 10\n");
    ASSERT_NE(Missions().SlotMission(0), nullptr);
    ASSERT_NE(Missions().SlotMission(1), nullptr);
    EXPECT_EQ(Missions().SlotMission(0)->missionType, MissionType::UpgradeFactory);
    EXPECT_EQ(Missions().SlotMission(1)->missionType, MissionType::AllDrinksProducing);
    EXPECT_TRUE(tutor.GetTutorState(TutorsType::questOpen));
    if (tutor.isTutoring) {
        game.Play("wait 5\n");  // the hint is read
        tutor.CloseTutorViewed();
    }
    game.Play("wait 2\n");
    EXPECT_TRUE(game.Scene().Quests().Panel()->Row().ActiveInHierarchy());

    // A look at the chain's mission, then one recipe upgrade.
    game.Play("tap MissionLayout/LinearSlot\nwait 10\ntap MissionLayout/LinearSlot\nwait 1\n");
    const actions::BuyFactoryUpgrade recipe{"factory_1", "recipe"};
    ASSERT_TRUE(game.Scene().Actions().Do(recipe));
    EXPECT_EQ(Missions().SlotMission(0)->currentValue, 1);
    const int target = Missions().SlotMission(0)->targetValue;
    const int drinks = Missions().SlotMission(1)->currentValue;
    EXPECT_GT(drinks, 0) << "the bottles count for the any-drink mission";

    Restart();
    ASSERT_NE(Missions().SlotMission(0), nullptr);
    EXPECT_EQ(Missions().SlotMission(0)->currentValue, 1);
    EXPECT_TRUE(Missions().SlotMission(0)->isLinearMission);
    EXPECT_GE(Missions().SlotMission(1)->currentValue, drinks);

    for (int i = 1; i < target; ++i) {
        ASSERT_TRUE(game.Scene().Actions().Do(recipe));
        game.Play("wait 12\n");
    }
    ASSERT_TRUE(Missions().IsClaimable(0));
    const double coins = Core().coinsCount;
    const int reward = Missions().SlotMission(0)->rewardedMoneyCount;
    game.Play("wait 1\ntap MissionLayout/LinearSlot/ClaimButton\nwait 2\n");
    EXPECT_GE(Core().coinsCount, coins + reward);
    ASSERT_NE(Missions().SlotMission(0), nullptr);
    EXPECT_EQ(Missions().SlotMission(0)->missionType, MissionType::UpgradeTaps) << "the chain goes on";
    EXPECT_EQ(Missions().SlotMission(0)->currentValue, 0);
}

TEST(QuestsAway, AnAbsenceFillsTheBoardNoFurtherThanItsCapacityWithSoundRewards) {
    struct Case {
        const char* name;
        bool factory;  // without one the income estimate is 0
        int onBoard;   // quests waiting before the absence
        double away;   // seconds
    } cases[] = {
        {"no income, a short absence", false, 0, 200},
        {"no income, ten waits", false, 0, 1800},
        {"income, ten waits, one waiting", true, 1, 1800},
        {"income, a week, full board", true, 3, 7 * 86400.0},
        {"income, under one wait", true, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayableGame game;
        game.SkipTutorial();
        if (c.factory) {
            game.BuildFirstFactoryAndSkip();
            game.Play("tap FactoryWindow/CloseButton\nwait 1\n");
        } else {
            game.Play("wait 1\n");
        }
        QuestsManager& quests = *game.Scene().Quests().Quests();
        for (int i = 0; i < c.onBoard; ++i)
            quests.GenerateQuest();
        game.Scene().OnApplicationQuit();
        game.clock.Advance(c.away);
        ASSERT_TRUE(game.app.LoadScene(GameScene::kName));
        game.Play("wait 1\n");
        QuestsManager& back = *game.Scene().Quests().Quests();
        const QuestsData& data = back.Data();
        const int expected = std::min(data.maxQuests, c.onBoard + static_cast<int>(c.away / data.timeWaitingRange.y));
        EXPECT_EQ(back.QuestCount(), expected);
        EXPECT_EQ(game.Hub().questsHolderEntity.availableQuestCount, expected);
        for (int i = 0; i < back.QuestCount(); ++i) {
            const double reward = back.QuestAt(i)->reward;
            EXPECT_TRUE(std::isfinite(reward) && reward >= 0) << reward;
            if (!c.factory) {
                EXPECT_EQ(back.QuestAt(i)->questTypeEnum, QuestTypeEnum::moneyCars);
            }
        }
    }
}

}  // namespace
}  // namespace qm::testing

// A new player, led by the hints, at a reader's pace, through the game's progression: the first
// level's prize (after which experience counts again), a restart, the daily bonus, the next
// levels' prizes up to the laboratory's level, the laboratory built where the game offers it,
// another restart, and investments until the next ingredient is researched and unlocked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/playable_game.h"
#include "lab/lab_ui_manager.h"
#include "progression/daily_bonus_manager.h"
#include "progression/level_up_manager.h"
#include "source_dirs.h"

namespace qm::testing {
namespace {

class ProgressionFlow : public ::testing::Test {
protected:
    CoreDataValuesEntity& Core() { return game.Hub().coreDataValues; }
    TutorManager& Tutor() { return game.Scene().Town().Tutor(); }
    LabWiring& Lab() { return game.Scene().Lab(); }

    void Restart() {
        game.Scene().OnApplicationQuit();  // saves
        ASSERT_TRUE(game.app.LoadScene(GameScene::kName));
        game.Play("wait 2\n");
    }

    // A hint with a continue button is read and closed, as a player would.
    void ReadHint() {
        if (const std::optional<TutorsType> step = Tutor().ShownStep()) {
            const std::string path = "Tutor/" + std::string(TutorsTypeName(*step)) + "/Hint/Continue";
            if (game.app.SceneCanvas().Find(path) != nullptr) game.Play("wait 8\ntap " + path + "\nwait 2\n");
        }
    }

    // Plays on for up to `minutes` of game time, taking each level's prize when the level
    // button offers it (a card, read, then taken), until `done` holds.
    template <class Done>
    void PlayOn(int minutes, Done done) {
        for (int second = 0; second < minutes * 60 && !done(); second += 10) {
            ReadHint();
            if (game.MainUi().Widgets().newLevelButton->ActiveInHierarchy() && !Tutor().ShownStep()) {
                game.Play(
                    "tap MainUI/TopBar/Level/NewLevelButton\nwait 4\ntap LevelUp/Prizes/Card2\nwait 12\n"
                    "tap LevelUp/Prizes/TakeButton\nwait 5\n");
            } else {
                game.Play("wait 10\n");
            }
        }
    }

    PlayableGame game;
};

TEST_F(ProgressionFlow, ANewPlayerTakesPrizesBuildsTheLaboratoryAndResearchesAnIngredient) {
    // The first level's prize, through the shipped script of a new player.
    std::ifstream file(std::filesystem::path(QM_SOURCE_CONTENT_DIR) / "../tests/e2e/scripts/level_prize.txt");
    std::stringstream text;
    text << file.rdbuf();
    ASSERT_FALSE(text.str().empty());
    game.Play(text.str());
    ASSERT_EQ(Core().rewardedLvl, 2);
    const float experience = Core().currExpLvl;
    game.Play("wait 30\n");
    EXPECT_GT(Core().currExpLvl, experience);  // experience counts again

    Restart();
    EXPECT_EQ(Core().rewardedLvl, 2);

    // The daily bonus's first day, from its button.
    ASSERT_TRUE(game.app.SceneCanvas().Find("MainUI/BottomBar/DailyBonusButton")->ActiveInHierarchy());
    const double coins = Core().coinsCount;
    game.Play("tap MainUI/BottomBar/DailyBonusButton\nwait 6\ntap DailyBonus/Panel/ClaimButton\nwait 3\n");
    EXPECT_EQ(Core().dailyBonusHolder.currDayCount, 1);
    EXPECT_GE(Core().coinsCount, coins + 1000);
    EXPECT_FALSE(game.Scene().Progression().DailyBonus()->IsOpen());  // it closed by itself

    // Levels 3 and 4; once the building is affordable the laboratory opens by itself with its
    // build lesson.
    // The window of the scene running now (a restart makes a new one).
    auto window = [&]() -> LabUIManager& { return *Lab().Window(); };
    PlayOn(90, [&] { return window().IsOpen() || Lab().Lab()->IsBought(); });
    ASSERT_GE(Core().rewardedLvl, 4);
    ASSERT_TRUE(window().IsOpen());
    ASSERT_EQ(Tutor().ShownStep(), TutorsType::labStartBuilding);
    game.Play("wait 10\ntap " + PlayableGame::PathOf(*window().GetWidgets().buildButton) + "\nwait 3\n");
    ASSERT_TRUE(Lab().Lab()->IsBought());
    EXPECT_EQ(Tutor().ShownStep(), TutorsType::labDesc);
    game.Play("wait 10\ntap Tutor/labDesc/Hint/Continue\nwait 2\ntap Laboratory/Panel/CloseButton\nwait 2\n");
    EXPECT_FALSE(window().IsOpen());
    EXPECT_FALSE(game.Scene().IsAnyWindowOpen());  // nothing is left locked

    Restart();
    ASSERT_TRUE(Lab().Lab()->IsBought());
    // The next item on the list, researched with invested money.
    const std::optional<std::size_t> next = Lab().Lab()->CurrentIndex();
    ASSERT_TRUE(next.has_value());
    const LabElementSO& item = Lab().Lab()->Elements()[*next];
    ASSERT_NE(item.researchingIngredient, nullptr);
    EXPECT_FALSE(item.researchingIngredient->isAvailable);
    game.Play("wait 2\ntap MainUI/BottomBar/Laboratory\nwait 5\n");
    ASSERT_TRUE(window().IsOpen());
    for (int tries = 0; tries < 200 && !item.isResearched; ++tries) {
        if (window().GetWidgets().investButton->Interactable()) {
            game.Play("tap Laboratory/Panel/Main/InvestButton\nwait 2\n");
        } else {
            game.Play("wait 20\n");
        }
    }
    EXPECT_TRUE(item.isResearched);
    EXPECT_TRUE(item.researchingIngredient->isAvailable);
    EXPECT_TRUE(Lab().Lab()->IsIngredientResearched(item.researchingIngredient->id));
    game.Play("tap Laboratory/Panel/CloseButton\nwait 2\n");

    // The research survives a restart.
    const std::string id = item.researchingIngredient->id;
    Restart();
    EXPECT_TRUE(Lab().Lab()->IsIngredientResearched(id));
}

// The laboratory's window opens by itself only over nothing, and closing it, lesson and all,
// hands the whole game back.
TEST_F(ProgressionFlow, TheLaboratoryOpensByItselfOnlyOverNothingAndNeverLocksTheGame) {
    game.SkipTutorial();
    game.BuildFirstFactoryAndSkip();  // the factory window stays open
    Tutor().ChangeTutorStatus(TutorsType::labStartBuilding, false);
    Core().rewardedLvl = 4;
    Core().coinsCount = 50000;
    LabUIManager& window = *Lab().Window();
    game.Play("wait 5\n");
    EXPECT_FALSE(window.IsOpen());  // not over the factory window
    game.Play("tap FactoryWindow/CloseButton\nwait 0.5\n");
    Tutor().ChangeTutorStatus(TutorsType::logistic, false);
    Tutor().TryShowTutor(TutorsType::logistic);
    game.Play("wait 5\n");
    EXPECT_FALSE(window.IsOpen());  // not over a lesson
    Tutor().CloseTutorViewed();

    game.Play("wait 3\n");
    ASSERT_TRUE(window.IsOpen());
    ASSERT_EQ(Tutor().ShownStep(), TutorsType::labStartBuilding);
    game.Play("wait 5\ntap " + PlayableGame::PathOf(*window.GetWidgets().closeButton) + "\nwait 1\n");
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(Tutor().ShownStep().has_value());
    EXPECT_FALSE(game.Scene().IsAnyWindowOpen());
    EXPECT_FALSE(Lab().Lab()->IsBought());
    game.Play("wait 10\n");
    EXPECT_FALSE(window.IsOpen());  // once only
    // The town answers again: its laboratory building opens the window.
    game.Scene().Town().links.openBuilding("laboratory");
    EXPECT_TRUE(window.IsOpen());
    EXPECT_TRUE(window.GetWidgets().buildView->ActiveInHierarchy());

    // Held, the invest button invests at once, again after 0.3 s and then faster; released, it
    // stops, and it stops by itself when the money runs out.
    game.Play("tap Laboratory/Panel/Build/BuildButton\nwait 1\n");
    ASSERT_TRUE(Lab().Lab()->IsBought());
    Core().coinsCount = 1e9;
    const int level = game.Hub().labEntity.investLevel;
    game.Play("hold Laboratory/Panel/Main/InvestButton 1.05\nwait 1\n");
    // 0, 0.3, then about 0.18 and 0.17 s apart: five or six in the second held.
    const int held = game.Hub().labEntity.investLevel - level;
    EXPECT_GE(held, 5);
    EXPECT_LE(held, 6);
    Core().coinsCount = game.Hub().labEntity.investCost * 2.5;
    const int before = game.Hub().labEntity.investLevel;
    game.Play("hold Laboratory/Panel/Main/InvestButton 5\nwait 1\n");
    EXPECT_LE(game.Hub().labEntity.investLevel - before, 2);
    EXPECT_GE(Core().coinsCount, 0);
}

}  // namespace
}  // namespace qm::testing

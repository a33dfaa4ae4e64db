// A new player never gets stuck: a hint read slowly, a storage never bought, a later plot
// opened before it is affordable; and what the main screen says the factories earn is what
// they pay.
#include <gtest/gtest.h>

#include "core/formatting.h"
#include "e2e/playable_game.h"
#include "e2e/script_file.h"
#include "logistics/trucks/transport_manager.h"
#include "logistics/trucks/transport_ui_manager.h"
#include "platform/scene/button.h"
#include "production/factories_manager.h"

namespace qm::testing {
namespace {

bool Shows(PlayableGame& game, TutorsType type) {
    return game.Scene().Town().Tutor().ShownStep() == type;
}

bool Viewed(PlayableGame& game, TutorsType type) {
    return game.Scene().Town().Tutor().GetTutorState(type);
}

std::string EarningsText(PlayableGame& game) {
    return PlayableGame::Text(game.MainUi().Widgets().earningsText);
}

// The first factory built, its first tap bought, and the faster-taps hint read for 45 s
// before the upgrade is bought: the storage has filled meanwhile (every drink is a box until
// boxes are taught) and nothing changes any more by itself.
TEST(NewPlayer, ReadingTheUpgradeHintSlowlyStillLeadsToTheBoxLesson) {
    PlayableGame game;
    game.BuildFirstFactoryAndSkip();
    game.Play("tap " + PlayableGame::PathOf(*game.Widgets().taps[0].buyButton) + "\nwait 45\n");
    FactoryEntity& factory = game.Factory();
    ASSERT_TRUE(Shows(game, TutorsType::increaseTapsPower));
    EXPECT_EQ(factory.curLotCount, factory.storageCapacity) << "the storage filled while the hint was read";
    EXPECT_EQ(factory.drinksInBox, factory.maxDrinksInBox) << "a waiting box is full, never fuller";
    EXPECT_TRUE(factory.isOverstoraged);

    game.Play("tap " + PlayableGame::PathOf(*game.Widgets().upgradeItems[1].button) + "\nwait 0.5\n");
    EXPECT_TRUE(Viewed(game, TutorsType::increaseTapsPower));
    ASSERT_TRUE(Shows(game, TutorsType::increaseBoxes));
    EXPECT_TRUE(game.Widgets().storagePart->ActiveInHierarchy());
    EXPECT_EQ(PlayableGame::Text(game.Widgets().boxPercent), "100%");
    EXPECT_EQ(PlayableGame::Text(game.Widgets().boxesInStorage), std::to_string(factory.curLotCount));

    // Read, the box lesson gives way to the storage lesson, which leads on to trucks.
    game.Play("tap Tutor/increaseBoxes/Hint/Continue\nwait 0.5\n");
    EXPECT_TRUE(Shows(game, TutorsType::factoryStorage));
    EXPECT_FALSE(game.Widgets().upgradeItems[2].button->Interactable()) << "trucks, not storage, for now";
}

// The slow reader who also never buys storage: the storage lesson starts from the full
// storage and leads to the logistics window, the first truck, and money again. The same
// script runs through the real executable (CTest e2e_script_slow_reader).
TEST(NewPlayer, APlayerWhoNeverBuysStorageIsLedToTheFirstTruck) {
    PlayableGame game;
    const std::string script = ScriptFile("slow_reader.txt");
    game.Play(script.substr(0, script.rfind("quit")));
    for (TutorsType step : {TutorsType::increaseBoxes, TutorsType::factoryStorage, TutorsType::logistic,
                            TutorsType::firstTruck, TutorsType::truck})
        EXPECT_TRUE(Viewed(game, step)) << TutorsTypeName(step);
    EXPECT_EQ(game.Hub().transportEntity.trucksCount, 1);
    // The truck has carried lots away and the taps work again.
    FactoryEntity& factory = game.Factory();
    const double coins = game.Hub().coreDataValues.coinsCount;
    game.Play("wait 20\n");
    EXPECT_GT(game.Hub().coreDataValues.coinsCount, coins);
    EXPECT_GT(factory.takenOutBoxes + (factory.storageCapacity - factory.curLotCount), 0);
}

// The storage lesson opens the first factory's window by itself once its storage is full,
// when the player is in the town.
TEST(NewPlayer, AFullFirstStorageOpensItsWindowOnTheStorageLesson) {
    PlayableGame game;
    game.SkipTutorial();
    game.Scene().Town().Tutor().ChangeTutorStatus(TutorsType::factoryStorage, false);
    game.BuildFirstFactoryAndSkip();
    game.Play("tap " + PlayableGame::PathOf(*game.Widgets().closeButton) + "\nwait 0.3\n");
    ASSERT_FALSE(game.Window().isWindowOpen);
    FactoryEntity& factory = game.Factory();
    ASSERT_TRUE(game.Scene().Actions().Do(actions::BuyTap{"factory_1", 0}));
    factory.curLotCount = factory.storageCapacity - 1;  // one box short of full: nothing yet
    game.Play("wait 0.5\n");
    EXPECT_FALSE(game.Window().isWindowOpen);
    factory.curLotCount = factory.storageCapacity;
    game.Play("wait 0.5\n");
    ASSERT_TRUE(game.Window().isWindowOpen);
    EXPECT_TRUE(Shows(game, TutorsType::factoryStorage));
}

// A later plot opened before it is affordable shows its own price and closes as any window:
// the build lesson belongs to the first factory.
TEST(NewPlayer, ALaterPlotOpenedBeforeItIsAffordableClosesNormally) {
    PlayableGame game;
    game.BuildFirstFactoryAndSkip();
    // The first factory's lessons are done as play does them: the build and skip steps are
    // never marked by building and skipping, so they still read as not viewed.
    TutorManager& tutor = game.Scene().Town().Tutor();
    tutor.MarkAllViewed();
    tutor.ChangeTutorStatus(TutorsType::firstFactoryStartBuilding, false);
    tutor.ChangeTutorStatus(TutorsType::firstFactorySkipBuilding, false);
    tutor.CloseTutor();
    game.Play("key back\nwait 0.3\n");
    ASSERT_FALSE(game.Window().isWindowOpen);

    game.TapSite("factory_2");
    ASSERT_TRUE(game.Window().isWindowOpen);
    EXPECT_EQ(game.Window().curFactoryEntity, &game.Factory(1));
    EXPECT_FALSE(tutor.isTutoring);
    EXPECT_EQ(game.Widgets().buildPanel->Parent(), game.Widgets().root) << "not lifted by a hint";
    EXPECT_EQ(PlayableGame::Text(game.Widgets().buildCost), GeneralManager::FormatPrice(2500));
    EXPECT_FALSE(game.Widgets().buildButton->Interactable());
    game.Play("key back\nwait 0.3\n");
    EXPECT_FALSE(game.Window().isWindowOpen) << "the back key closes it";
    game.TapSite("factory_2");
    game.Play("tap " + PlayableGame::PathOf(*game.Widgets().closeButton) + "\nwait 0.3\n");
    EXPECT_FALSE(game.Window().isWindowOpen) << "the close button closes it";

    // Once affordable it builds, and its construction shows no first-factory hint either.
    game.Hub().coreDataValues.coinsCount = 3000;
    game.TapSite("factory_2");
    game.Play("wait 0.3\ntap " + PlayableGame::PathOf(*game.Widgets().buildButton) + "\nwait 0.5\n");
    ASSERT_TRUE(game.Factory(1).isBuilding);
    EXPECT_FALSE(tutor.isTutoring);
    game.Play("key back\nwait 0.3\n");
    EXPECT_FALSE(game.Window().isWindowOpen);
}

// A player who skipped the tutorial finds every tap but the first priced from the start.
TEST(NewPlayer, WithTheTutorialSkippedOnlyTheFirstTapIsFree) {
    PlayableGame game;
    game.SkipTutorial();
    game.BuildFirstFactoryAndSkip();
    FactoryWindowWidgets& w = game.Widgets();
    EXPECT_EQ(PlayableGame::Text(w.taps[0].cost), "Free");
    for (int i : {1, 2}) {
        const TapEntity& tap = game.Factory().tapEntities[static_cast<std::size_t>(i)];
        EXPECT_GT(tap.buyPrice, game.Hub().coreDataValues.coinsCount) << "tap " << i;
        EXPECT_EQ(PlayableGame::Text(w.taps[static_cast<std::size_t>(i)].cost),
                  GeneralManager::FormatPrice(tap.buyPrice));
        EXPECT_FALSE(w.taps[static_cast<std::size_t>(i)].buyButton->Interactable());
    }
}

// The "/min" figure is what the factories pay a minute, and says when a factory is stalled.
TEST(NewPlayer, TheIncomeFigureIsWhatTheFactoriesPayAndSaysWhenOneIsStalled) {
    PlayableGame game;
    game.SkipTutorial();
    game.BuildFirstFactoryAndSkip();
    game.Play("tap " + PlayableGame::PathOf(*game.Widgets().taps[0].buyButton) + "\nwait 0.2\n" + "tap " +
              PlayableGame::PathOf(*game.Widgets().closeButton) + "\nwait 1.5\n");
    FactoryEntity& factory = game.Factory();
    const FactoriesManager::Income income = game.Scene().Production().Factories().IncomePerMinute();
    EXPECT_EQ(EarningsText(game), GeneralManager::FormatPrice(income.perMinute) + "/min");

    // Ten minutes with the storage kept empty (as trucks that keep up would): some 30 boxes,
    // so one box more or less is within 5 %.
    const double before = game.Hub().coreDataValues.coinsCount;
    for (int frame = 0; frame < 10 * 60 * 60; ++frame) {
        factory.curLotCount = 0;
        game.Step();
    }
    const double earnedPerMinute = (game.Hub().coreDataValues.coinsCount - before) / 10;
    EXPECT_NEAR(income.perMinute, earnedPerMinute, earnedPerMinute * 0.05);

    // Stalled: storage and box full. The figure counts nothing for it and says so.
    factory.curLotCount = factory.storageCapacity;
    game.Play("wait 20\n");
    ASSERT_TRUE(factory.isOverstoraged);
    EXPECT_EQ(EarningsText(game), GeneralManager::FormatPrice(0) + "/min, stalled");
    const double stalledCoins = game.Hub().coreDataValues.coinsCount;
    game.Play("wait 5\n");
    EXPECT_EQ(game.Hub().coreDataValues.coinsCount, stalledCoins);
}

}  // namespace
}  // namespace qm::testing

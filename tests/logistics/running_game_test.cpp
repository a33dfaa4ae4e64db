// The fleet in the whole running game, headless: a player who builds the first factory, buys
// its tap and the first truck sees that truck drive from its garage to the filling factory,
// take boxes over the loading time, leave by an exit and come back to the fleet, while the
// factory, stalled by its full storage, goes on producing.
#include <gtest/gtest.h>

#include "e2e/playable_game.h"
#include "logistics/trucks/transport_ui_manager.h"
#include "logistics/trucks/truck_script.h"
#include "shell/tutor_state.h"

namespace qm::testing {
namespace {

TEST(RunningGame, TheFirstTruckEmptiesTheFirstFactoryAndComesBack) {
    PlayableGame game;
    game.SkipTutorial();
    game.BuildFirstFactoryAndSkip();
    FactoryEntity& factory = game.Factory(0);
    ASSERT_TRUE(factory.isBought);
    game.Play("tap " + PlayableGame::PathOf(*game.Widgets().taps[0].buyButton) + "\nwait 0.3\ntap " +
              PlayableGame::PathOf(*game.Widgets().closeButton) + "\nwait 0.3\n");
    ASSERT_TRUE(factory.tapEntities[0].isBought);

    game.Play(
        "tap MainUI/BottomBar/Logistics\nwait 0.3\ntap LogisticsWindow/Upgrades/trucks_count/Button\n"
        "wait 0.3\ntap LogisticsWindow/CloseButton\nwait 0.3\n");
    ASSERT_EQ(game.Hub().transportEntity.trucksCount, 1);
    TownLogistics& logistics = *game.Scene().Logistics().Logistics();
    TransportManager& transport = logistics.Transport();
    EXPECT_EQ(transport.trucksOutWay, 1);

    // The storage fills past half; a truck leaves for it.
    game.Begin("wait 400\n");
    TruckScript* truck = nullptr;
    for (int frame = 0; frame < 60 * 300 && !truck; ++frame) {
        game.Step();
        if (!transport.currTrucks.empty()) truck = transport.currTrucks.front();
    }
    ASSERT_NE(truck, nullptr) << "no truck left the garage";
    EXPECT_GT(TransportManager::FillRatio(factory), 0.5f);
    EXPECT_TRUE(truck->IsActive());
    EXPECT_EQ(transport.trucksOutWay, 0);

    // It reaches the gate and loads.
    const int lotsBefore = factory.curLotCount;
    bool loaded = false;
    for (int frame = 0; frame < 60 * 60 && !loaded; ++frame) {
        game.Step();
        loaded = logistics.Loading().Running() > 0;
    }
    ASSERT_TRUE(loaded) << "the truck never reached the gate, stuck at (" << truck->Position().x << ", "
                        << truck->Position().y << ")";
    // Loading takes its time, then the truck drives on to an exit and back into the pool.
    bool gone = false;
    for (int frame = 0; frame < 60 * 90 && !gone; ++frame) {
        game.Step();
        gone = !truck->IsActive();
    }
    ASSERT_TRUE(gone) << "the truck never left the town";
    EXPECT_GT(factory.takenOutBoxes, 0);
    EXPECT_LE(factory.curLotCount, lotsBefore);
    EXPECT_EQ(transport.trucksOutWay + transport.trucksInWay, 1) << "the fleet adds up";
    EXPECT_FALSE(factory.isOverstoraged) << "the factory works on";
}

TEST(RunningGame, TheTruckLessonsLeadFromTheLogisticsHintToTheFollowedFirstTruck) {
    PlayableGame game;
    game.SkipTutorial();
    TutorManager& tutor = game.Scene().Town().Tutor();
    for (TutorsType step : {TutorsType::logistic, TutorsType::firstTruck, TutorsType::truck})
        tutor.ChangeTutorStatus(step, false);
    game.BuildFirstFactoryAndSkip();
    game.Play("tap " + PlayableGame::PathOf(*game.Widgets().closeButton) + "\nwait 0.3\n");
    TransportUIManager& window = *game.Scene().Logistics().Window();
    TransportManager& transport = game.Scene().Logistics().Logistics()->Transport();

    // The storage hint's end offers the logistics hint; the window opens as its answer.
    tutor.TryShowTutor(TutorsType::logistic);
    window.ShowLogisticsButton();
    game.Play("tap MainUI/BottomBar/Logistics\nwait 0.3\n");
    ASSERT_TRUE(window.isWindowOpen);
    EXPECT_TRUE(tutor.GetTutorState(TutorsType::logistic));
    EXPECT_EQ(tutor.ShownStep(), TutorsType::firstTruck);

    // The first truck is bought on the lifted fleet item; the hint ends with it.
    game.Play("tap " + PlayableGame::PathOf(*window.Widgets().fleetItem.button) + "\nwait 0.3\n");
    EXPECT_EQ(game.Hub().transportEntity.trucksCount, 1);
    EXPECT_TRUE(tutor.GetTutorState(TutorsType::firstTruck));

    // Closing sends the lesson's truck at 30 with every storage full, and the camera follows it.
    game.Play("tap LogisticsWindow/CloseButton\nwait 0.1\n");
    ASSERT_EQ(transport.currTrucks.size(), 1u);
    EXPECT_FLOAT_EQ(transport.currTrucks[0]->speed, 30);
    EXPECT_EQ(game.Factory(0).curLotCount, game.Factory(0).storageCapacity);
    EXPECT_TRUE(game.Scene().Town().Follower().IsFocusing());
    game.Play("wait 6\n");
    EXPECT_TRUE(tutor.GetTutorState(TutorsType::truck)) << "the lesson ends once the truck was shown";
    EXPECT_FALSE(game.Scene().Town().Follower().IsFocusing());
}

}  // namespace
}  // namespace qm::testing

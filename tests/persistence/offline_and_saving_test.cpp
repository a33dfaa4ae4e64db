// The save moments, the wipe, a save cut short at any step, and the income of the time away.
#include <gtest/gtest.h>

#include "persistence/persistence_world.h"
#include "platform/log.h"

namespace qm {
namespace {

using testing::FaultFileStore;
using testing::ReadSaved;
using testing::World;

// The store belongs to the fixture and outlives both Worlds of a test, so what the first session
// saves is all that the second one starts from.
class Offline : public ::testing::Test {
protected:
    // One bought factory of three bought taps: 2 s per bottle, 0.5 s per half change, four per
    // box, price 1, both price factors 1.
    static void OneProducingFactory(World& w) {
        w.SetTutor(TutorsType::firstFactoryOpen, true);
        auto& f = *w.Factory("factory_2");
        f.isBought = true;
        for (auto& tap : f.tapEntities)
            tap.isBought = true;
        f.fillingTime = 2;
        f.maxDrinksInBox = 4;
        f.drinkEntity.drinkPrice = 1;
        f.drinkPriceCoef = 1;
        f.drinkPriceBoxCoef = 1;
    }
    // The change runs after Start, because the World's constructor adds no factory or tutorial
    // records itself. The pause then saves, and the World is gone on return.
    void PlayFirstSession(const std::function<void(World&)>& change) {
        World first(files);
        first.Start();
        change(first);
        first.data.OnApplicationPause(true);
    }
    // The new clock stands secondsLater after StartMoment, where the first session's clock stayed,
    // so that number is the time away. The wiring runs before Start because the catch-up happens
    // inside Start, and a hook set afterwards would miss it.
    std::unique_ptr<World> Restart(double secondsLater, const std::function<void(World&)>& wire = {}) {
        auto world = std::make_unique<World>(files, testing::StartMoment().AddSeconds(secondsLater));
        if (wire) wire(*world);
        world->Start();
        return world;
    }
    FaultFileStore files;
    log::Capture log;
};

// The cycle of 5 s is 2 s of filling plus two half changes of 0.5 s for each of the three taps.
TEST_F(Offline, TwoHoursAwayOfferTheBoxesTheTapsWouldHaveFilled) {
    FactoryEntity factory;
    factory.isBought = true;
    factory.tapEntities.assign(3, TapEntity{true});
    factory.fillingTime = 2;
    factory.maxDrinksInBox = 4;
    factory.drinkEntity.drinkPrice = 1;
    factory.drinkPriceCoef = factory.drinkPriceBoxCoef = 1;
    // cycle 5 s, 0.6 drinks a second, a box every 6.667 s: 1080 boxes of 4.
    EXPECT_EQ(OfflineFactoryIncome(factory, 7200, 0.5f), 4320);

    PlayFirstSession(OneProducingFactory);
    int quests = 0;
    auto world = Restart(7200, [&](World& w) { w.data.hooks.generateQuest = [&] { ++quests; }; });
    EXPECT_EQ(world->data.exitTime, 7200);
    ASSERT_TRUE(world->welcome.isOpen);
    // The screen offers between 0.4 and 0.5 of the full 4320, which gives the bounds 1728 and
    // 2160.
    EXPECT_GE(world->welcome.RevenueGot(), 1728);
    EXPECT_LE(world->welcome.RevenueGot(), 2160);
    // 7200 / 90 = 80 missed quests, but the board holds at most three.
    EXPECT_EQ(quests, 3);
}

// Each zero case breaks one condition for earning in a factory that would otherwise make 4320, so
// the zero comes from that condition. The broken tap at the end is the counterexample.
TEST_F(Offline, FactoriesWithoutWorkEarnNothing) {
    FactoryEntity factory;
    factory.tapEntities.assign(3, TapEntity{true});
    factory.fillingTime = 2;
    factory.maxDrinksInBox = 4;
    factory.drinkEntity.drinkPrice = 1;
    factory.drinkPriceCoef = factory.drinkPriceBoxCoef = 1;
    EXPECT_EQ(OfflineFactoryIncome(factory, 7200, 0.5f), 0);  // not bought
    factory.isBought = true;
    auto noTaps = factory;
    noTaps.tapEntities.assign(3, TapEntity{});
    EXPECT_EQ(OfflineFactoryIncome(noTaps, 7200, 0.5f), 0);
    auto noBox = factory;
    noBox.maxDrinksInBox = 0;
    EXPECT_EQ(OfflineFactoryIncome(noBox, 7200, 0.5f), 0);
    // Both times are 0 here, since a switching time of 0.5 s would still leave a cycle of 3 s.
    // With a cycle of no length the number of boxes would have no bound.
    auto instant = factory;
    instant.fillingTime = 0;
    EXPECT_EQ(OfflineFactoryIncome(instant, 7200, 0), 0);  // no endless boxes
    EXPECT_EQ(OfflineFactoryIncome(factory, -5, 0.5f), 0);
    auto broken = factory;
    broken.tapEntities[1].isBroken = true;  // broken taps still count
    EXPECT_EQ(OfflineFactoryIncome(broken, 7200, 0.5f), 4320);
}

TEST_F(Offline, ConstructionEndedWhileAwayEarnsFromWhenItEnded) {
    PlayFirstSession([](World& w) {
        w.SetTutor(TutorsType::firstFactoryOpen, true);
        auto& f = *w.Factory("factory_3");
        // The factory is saved unfinished and not marked as bought, so the next start has to
        // finish the building itself and pay only for 7200 - 100 = 7100 s.
        f.isBuilding = true;
        f.timerForBuildLeft = 100;
        f.fillingTime = 2;
        f.maxDrinksInBox = 4;
        f.drinkEntity.drinkPrice = 1;
        f.drinkPriceCoef = f.drinkPriceBoxCoef = 1;
    });
    auto world = Restart(7200);
    ASSERT_TRUE(world->welcome.isOpen);
    EXPECT_TRUE(world->Factory("factory_3")->isBought);
    // One tap (the first, bought at start): cycle 3 s, a box every 12 s, 591 boxes in the
    // 7100 s after it was built: 2364.
    EXPECT_GE(world->welcome.RevenueGot(), 0.4 * 2364);
    // 591 is 7100 / 12 = 591.67 cut to whole boxes; the two bounds come to 945.6 and 1182.
    EXPECT_LE(world->welcome.RevenueGot(), 0.5 * 2364);
}

TEST_F(Offline, NoCatchUpForANewGameOrBeforeTheFirstFactoryOpens) {
    World fresh(files);
    fresh.Start();
    EXPECT_FALSE(fresh.welcome.isOpen);
    EXPECT_EQ(fresh.data.exitTime, 0);

    PlayFirstSession([](World& w) {
        OneProducingFactory(w);
        // This must follow OneProducingFactory, which marks the same step as viewed. The factory
        // could earn, so the unseen step alone holds the catch-up back.
        w.SetTutor(TutorsType::firstFactoryOpen, false);
    });
    auto world = Restart(7200);
    EXPECT_FALSE(world->welcome.isOpen);
    EXPECT_EQ(world->data.exitTime, 0);
}

TEST_F(Offline, ASecondOrLessAwayOpensNoScreenButAdvancesQuests) {
    PlayFirstSession([](World& w) {
        OneProducingFactory(w);
        w.hub.questsHolderEntity.timeForNextQuest = 20;
    });
    auto world = Restart(1);
    EXPECT_FALSE(world->welcome.isOpen);
    // The one second does count: the quest timer goes from 20 to 19, though it is too short for
    // the screen.
    EXPECT_EQ(world->data.exitTime, 1);
    EXPECT_EQ(world->hub.questsHolderEntity.timeForNextQuest, 19);
}

// Coming back happens within the same World, without a new Start, so two hours pass on the clock
// and exitTime keeps its 0.
TEST_F(Offline, GoingToTheBackgroundAndBackRunsNoCatchUp) {
    World world(files);
    world.Start();
    OneProducingFactory(world);
    world.data.OnApplicationPause(true);
    world.clock.Advance(7200);
    world.data.OnApplicationPause(false);
    EXPECT_TRUE(world.data.isAfterLoseFocus);
    EXPECT_FALSE(world.welcome.isOpen);
    EXPECT_EQ(world.data.exitTime, 0);
}

TEST_F(Offline, AClockSetBackCountsAsNoTimeAway) {
    PlayFirstSession(OneProducingFactory);
    // This start lies two hours before the saved exit time, and the difference of -7200 has to
    // come out as 0.
    auto world = Restart(-7200);
    EXPECT_FALSE(world->welcome.isOpen);
    EXPECT_EQ(world->data.exitTime, 0);
}

TEST(Saving, SaveMomentsWriteEverythingAndStampTheExitTime) {
    FaultFileStore files;
    log::Capture log;
    World world(files);
    int notifications = 0;
    world.data.hooks.prepareAllNotifications = [&] { ++notifications; };
    world.Start();
    world.hub.coreDataValues.coinsCount = 321;
    // Moves the clock off the start moment, so the stamp checked below cannot match just by being
    // the time of the start.
    world.clock.Advance(90);
    world.data.OnApplicationPause(true);
    EXPECT_TRUE(log.Has(log::Level::Info, "Pause"));
    EXPECT_EQ(ReadSaved<CoreDataValuesEntity>(files, save_files::kCoreValues).coinsCount, 321);
    EXPECT_EQ(ReadSaved<GeneralEntity>(files, save_files::kGeneral).gameExitTime,
              FormatDateTime(world.clock.Now()));

    world.hub.coreDataValues.coinsCount = 654;
    world.data.SaveBeforeMiniGame();
    EXPECT_EQ(ReadSaved<CoreDataValuesEntity>(files, save_files::kCoreValues).coinsCount, 654);
    world.hub.coreDataValues.coinsCount = 987;
    world.data.OnApplicationQuit();
    EXPECT_EQ(ReadSaved<CoreDataValuesEntity>(files, save_files::kCoreValues).coinsCount, 987);
    // Three saves were made, at the pause, before the mini game and on quitting, yet the
    // notifications are prepared only twice.
    EXPECT_EQ(notifications, 2);

    world.hub.tutorsHolder.tutorEntities[5].isViewed = true;
    world.data.SaveTutorsData();
    EXPECT_TRUE(ReadSaved<TutorsHolder>(files, save_files::kTutors).tutorEntities[5].isViewed);
    world.hub.transportEntity.trucksCount = 6;
    world.data.SaveTransportData();
    EXPECT_EQ(ReadSaved<TransportEntity>(files, save_files::kTransport).trucksCount, 6);
}

TEST(Saving, ResetDeletesEverythingAndLaterSavesWriteNothing) {
    FaultFileStore files;
    World world(files);
    bool quit = false;
    world.data.hooks.quitApp = [&] { quit = true; };
    world.Start();
    world.data.OnApplicationPause(true);
    world.data.OnApplicationPause(true);  // leaves last good copies too
    // Placed in the store by hand; the loop below requires the reset to delete it with the rest.
    files.files["components.json"] = "{}";
    world.data.ResetProgress();
    EXPECT_TRUE(quit);
    EXPECT_TRUE(world.data.isReseting);
    // None of these four calls may bring a save file back after the reset, or the next start could
    // load old progress instead of a new game.
    world.data.OnApplicationPause(true);
    world.data.OnApplicationQuit();
    world.data.SaveTutorsData();
    world.data.SaveAllData();
    for (const auto& [name, text] : files.files)
        EXPECT_TRUE(name == "prefs.json" || name == "prefs.json.prev") << name;

    World next(files, testing::StartMoment().AddSeconds(10));
    next.Start();
    EXPECT_TRUE(next.data.IsNewGame());
}

// The marks of one save, one per file, read back after the next start.
struct SaveMarks {
    double coins;
    int trucks;
    float playTime;
    int completedQuests;
    bool labOpenViewed;
    bool thirdSlotBought;
    std::string factoryName;
    int investLevel;
    friend bool operator==(const SaveMarks&, const SaveMarks&) = default;
};

// Call this after Start: the factory is reached by index, and the records have to be there first.
void Mark(World& w, const SaveMarks& m) {
    w.hub.coreDataValues.coinsCount = m.coins;
    w.hub.transportEntity.trucksCount = m.trucks;
    w.hub.generalEntity.totalGameTime = m.playTime;
    w.hub.questsHolderEntity.completedQuests = m.completedQuests;
    w.SetTutor(TutorsType::labOpen, m.labOpenViewed);
    w.hub.drinkElements.allSlots[2].isPurchased = m.thirdSlotBought;
    w.hub.factoryEntities[1].factoryName = m.factoryName;
    w.hub.labEntity.investLevel = m.investLevel;
}

SaveMarks MarksOf(World& w) {
    // The values follow the order of the fields in SaveMarks. A new mark needs a place here, in
    // Mark and in both samples of the test below.
    return {w.hub.coreDataValues.coinsCount,      w.hub.transportEntity.trucksCount,
            w.hub.generalEntity.totalGameTime,    w.hub.questsHolderEntity.completedQuests,
            w.Tutor(TutorsType::labOpen),         w.hub.drinkElements.allSlots[2].isPurchased,
            w.hub.factoryEntities[1].factoryName, w.hub.labEntity.investLevel};
}

TEST(Saving, ASaveCutShortAtAnyStepLoadsAsThePreviousOrTheNewSave) {
    // The two samples differ in all eight fields, so a load that mixed files of both saves would
    // equal neither.
    const SaveMarks a{111, 1, 10, 1, false, false, "A", 2};
    const SaveMarks b{222, 2, 20, 2, true, true, "B", 3};
    int steps = 0;
    {
        FaultFileStore files;
        World world(files);
        world.Start();
        // A trial save counts the store changes that one SaveAllData makes, which sets how far the
        // loop goes.
        int before = files.changes;
        world.data.SaveAllData();
        steps = files.changes - before;
    }
    // With only a few changes counted, the loop would end early and prove little.
    ASSERT_GT(steps, 16);
    for (int k = 0; k <= steps; ++k) {
        log::Capture quiet;
        FaultFileStore files;
        {
            World world(files);
            world.Start();
            Mark(world, a);
            world.data.OnApplicationPause(true);
            Mark(world, b);
            // With 40 changes made and k = 3, changes 40, 41 and 42 still work and those from 43
            // on fail. At k = 0 the save stops before its first change.
            files.dieAfter = files.changes + k;  // the process is killed during this save
            world.data.OnApplicationPause(true);
        }
        files.Heal();
        World next(files, testing::StartMoment().AddSeconds(60));
        next.Start();
        auto seen = MarksOf(next);
        EXPECT_TRUE(seen == a || seen == b)
            << "killed after " << k << " of " << steps << " steps: coins " << seen.coins << ", trucks "
            << seen.trucks << ", name " << seen.factoryName;
        EXPECT_FALSE(next.data.IsNewGame()) << k;
    }
}

TEST(Saving, AFailedWriteKeepsThePreviousSaveWhole) {
    FaultFileStore files;
    log::Capture log;
    World world(files);
    world.Start();
    world.hub.coreDataValues.coinsCount = 111;
    world.data.SaveAllData();
    world.hub.coreDataValues.coinsCount = 222;
    // With 40 changes made so far, only index 43 fails, and the store works again right after it.
    files.failAt = files.changes + 3;  // the fourth file of the save
    world.data.SaveAllData();
    files.Heal();
    // The old 111 must still be there even though the later changes could succeed, so one failed
    // write has to keep the core values from being replaced.
    EXPECT_EQ(ReadSaved<CoreDataValuesEntity>(files, save_files::kCoreValues).coinsCount, 111);
    world.data.SaveAllData();  // the next save is whole again
    EXPECT_EQ(ReadSaved<CoreDataValuesEntity>(files, save_files::kCoreValues).coinsCount, 222);
}

}  // namespace
}  // namespace qm

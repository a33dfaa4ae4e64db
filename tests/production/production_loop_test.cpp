// The production loop over many frames: bottles, boxes, storage, payments, boosts.
#include <gtest/gtest.h>

#include <cmath>

#include "fake_views.h"
#include "production_world.h"

namespace qm::testing {
namespace {

class ProductionLoop : public ::testing::Test {
protected:
    void SetUp() override {
        world.Prepare();
        water = &world.Factory(0);
        for (TapEntity& tap : water->tapEntities)
            tap.isBought = true;
        world.Site(0).siteView = &site;
        world.events.moneyEarnedEvent.Subscribe([this] { ++payments; });
    }
    double Coins() const { return world.hub.coreDataValues.coinsCount; }
    double BoxValue() const { return 2 * water->drinkEntity.drinkPrice * water->drinkPriceCoef + 0.5; }

    ProductionWorld world;
    FactoryEntity* water = nullptr;
    FakeSiteView site;
    int payments = 0;
};

TEST_F(ProductionLoop, FullStorageStallsWithOneFinishedBottlePerTapUntilALotLeaves) {
    water->curLotCount = water->storageCapacity;
    water->drinksInBox = water->maxDrinksInBox;
    for (int i = 0; i < 3; ++i)
        water->tapEntities[i].fillingTimer = 1.0f + i;
    const double before = Coins();

    world.Run(20);
    EXPECT_TRUE(water->isOverstoraged);
    EXPECT_EQ(water->drinksInBox, 4);
    for (const TapEntity& tap : water->tapEntities) {
        EXPECT_LE(tap.fillingTimer, 0) << "each tap keeps its finished bottle";
        EXPECT_FALSE(tap.isSwitching);
    }
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(payments, 0);

    water->curLotCount -= 1;  // a truck takes a lot
    world.Frame();
    EXPECT_EQ(payments, 1);
    EXPECT_DOUBLE_EQ(Coins(), before + BoxValue());
    EXPECT_EQ(water->curLotCount, water->storageCapacity);
    EXPECT_EQ(water->drinksInBox, 0);
    EXPECT_FALSE(water->isOverstoraged);
    // The other two taps start their bottle changes again.
    EXPECT_TRUE(water->tapEntities[1].isSwitching);
    EXPECT_TRUE(water->tapEntities[2].isSwitching);
}

TEST_F(ProductionLoop, ProductionBoostDividesTheBottleTimeOnly) {
    world.factories.links.isProdAd = [] { return true; };
    world.hub.coreDataValues.notifAdEntities.push_back({true, 60, 60, 2, NotifAdType::production});
    TapEntity& tap = water->tapEntities[0];
    water->storageCapacity = 1000;

    int switchFrames = 0, changes = 0;
    bool wasSwitching = false;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        world.Frame();
        if (tap.isSwitching && !wasSwitching) {
            ++changes;
            EXPECT_GE(tap.fullFillingTimer, water->fillingTime * 0.95f / 2 - 1e-5f);
            EXPECT_LE(tap.fullFillingTimer, water->fillingTime * 1.05f / 2 + 1e-5f);
        }
        if (tap.isSwitching) ++switchFrames;
        if (!tap.isSwitching && wasSwitching) {
            // 2 x 0.4 s at 60 frames a second, from part way into the frame the bottle filled in.
            EXPECT_GE(switchFrames, 47);
            EXPECT_LE(switchFrames, 48);
            switchFrames = 0;
        }
        wasSwitching = tap.isSwitching;
    }
    // Each cycle is about half a bottle (~1.9 s) plus the full change (0.8 s).
    EXPECT_GE(changes, 7);
    EXPECT_LE(changes, 8);
}

// Frames of a high time scale (or a hitch) hold several bottles and changes: the tap uses
// the whole frame, so the same game time makes the same drinks at any frame length. A tap
// that breaks mid-frame loses only its bottle, not the rest of the frame.
TEST(ProductionPace, TheSameGameTimeMakesTheSameDrinksAtAnyFrameLength) {
    struct Case {
        float frame;
        const char* what;
    };
    const Case cases[] = {{1 / 6.0f, "x10"}, {100 / 60.0f, "x100"}, {10, "x100 through a hitch"}};
    auto drinksIn = [](float frame, double seconds) {
        ProductionWorld world;
        world.Prepare();
        world.BuyEveryFactoryAndTap(100000);
        world.SetTutor(TutorsType::increaseBoxes, true);
        long boxes = 0;
        world.events.moneyEarnedEvent.Subscribe([&boxes] { ++boxes; });
        world.factories.TapsToBreak(6);  // breakdowns on the way, drawn alike at every length
        world.Run(seconds, frame);
        long drinks = boxes * FactoriesManager::kDrinksInBox;
        for (const FactoryEntity& f : world.hub.factoryEntities)
            drinks += f.drinksInBox;
        return drinks;
    };
    constexpr double kSeconds = 600;
    const long reference = drinksIn(1 / 60.0f, kSeconds);
    ASSERT_GT(reference, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One unfinished bottle per tap either way, and breakdowns land a little differently.
        EXPECT_NEAR(drinksIn(c.frame, kSeconds), reference, reference * 0.005 + 24);
    }
}

TEST_F(ProductionLoop, BoxPaymentFollowsPriceCoefficientAndEmployee) {
    struct Case {
        float management, finance;
        double expected;  // for price 10, coefficient 1.5, four drinks
    };
    const Case cases[] = {
        {0, 0, 2 * 10 * 1.5 + 0.5},  // no employee: both factors 0.5
        {25, 25, 4 * 10 * 1.5 + 1},  // both factors 1
        {12.5f, 0, 10 * 1.5 * 4 * 0.75 + 0.5},
    };
    for (const Case& c : cases) {
        water->drinkEntity.drinkPrice = 10;
        water->drinkPriceCoef = 1.5f;
        water->empManagement = c.management;
        water->empFinance = c.finance;
        water->curLotCount = 0;
        water->drinksInBox = 4;
        const double before = Coins();
        site.earnings.clear();
        world.factories.CheckForOverstorage(world.Site(0), false);
        EXPECT_DOUBLE_EQ(Coins() - before, c.expected) << c.management << " " << c.finance;
        ASSERT_EQ(site.earnings.size(), 1u);
        EXPECT_DOUBLE_EQ(site.earnings[0], c.expected);
        EXPECT_EQ(water->curLotCount, 1);
        EXPECT_EQ(water->drinksInBox, 0);
    }
}

TEST_F(ProductionLoop, AFullBoxWaitsWhileTheStorageIsFullAndIsNotPaid) {
    water->curLotCount = water->storageCapacity;
    water->drinksInBox = 3;
    world.factories.CheckForOverstorage(world.Site(0), true);
    EXPECT_FALSE(water->isOverstoraged) << "the box is not full yet";
    water->drinksInBox = 4;
    world.factories.CheckForOverstorage(world.Site(0), true);
    EXPECT_TRUE(water->isOverstoraged);
    EXPECT_EQ(payments, 0);
}

TEST_F(ProductionLoop, BeforeTheBoxLessonEveryDrinkClosesAWholeBox) {
    world.SetTutor(TutorsType::increaseBoxes, false);
    water->storageCapacity = 1000;
    world.Run(30);
    EXPECT_GT(world.quests.drinksReported, 10);
    EXPECT_EQ(payments, world.quests.drinksReported);
    EXPECT_EQ(water->curLotCount, world.quests.drinksReported);
    EXPECT_EQ(site.rings, world.quests.drinksReported);

    world.SetTutor(TutorsType::increaseBoxes, true);
    const long long drinks = world.quests.drinksReported;
    const int boxes = payments;
    world.Run(60);
    const long long produced = world.quests.drinksReported - drinks;
    EXPECT_NEAR(payments - boxes, produced / 4.0, 1.0) << "afterwards four drinks make a box";
}

TEST_F(ProductionLoop, DrinksAreReportedToQuestsAndMissions) {
    water->storageCapacity = 1000;
    water->drinkEntity.ingredientsId = {"lemon"};
    Mission single{MissionType::DrinkIngridientsProducing};
    single.drinkTypeId = "water";
    single.ingridientsId = {"lemon"};
    Mission pair = single;
    pair.ingridientsId = {"lemon", "mint"};
    Mission otherDrink = single;
    otherDrink.drinkTypeId = "soda";
    world.missions.missionSlotsList = {{std::nullopt}, {single}, {pair}, {otherDrink}};

    world.Run(20);
    const long long drinks = world.quests.drinksReported;
    ASSERT_GT(drinks, 0);
    EXPECT_EQ(world.missions.reported[static_cast<int>(MissionType::AllDrinksProducing)], drinks);
    // Only the one-ingredient mission for this drink matches a one-ingredient recipe.
    EXPECT_EQ(world.missions.reported[static_cast<int>(MissionType::DrinkIngridientsProducing)], drinks);

    water->drinkEntity.ingredientsId = {"lemon", "mint"};
    world.Run(20);
    const long long more = world.quests.drinksReported - drinks;
    // Now only the two-ingredient mission matches.
    EXPECT_EQ(world.missions.reported[static_cast<int>(MissionType::DrinkIngridientsProducing)],
              drinks + more);
}

TEST_F(ProductionLoop, TheWindowAnimatesChangesOfItsFactoryOnly) {
    FakeFactoryView view;
    view.shown = water;
    world.factories.factoryView = &view;
    water->storageCapacity = 1000;
    world.Run(10);
    EXPECT_GT(view.switchAnimations, 3);
    EXPECT_GT(view.boxMoves, 0);
    // Changes carried by the window's animation still deliver their drinks.
    EXPECT_GE(world.quests.drinksReported, view.switchAnimations - 3);

    view.shown = &world.Factory(1);  // the window moves to another (unbuilt) factory
    const int animations = view.switchAnimations;
    world.Run(10);
    EXPECT_EQ(view.switchAnimations, animations);
    EXPECT_GT(world.quests.drinksReported, animations);
}

TEST_F(ProductionLoop, EmployeeTraitsFollowTheSlotWithinHalfASecond) {
    FakeEmployeeSlot slot;
    world.Site(0).employeeSlot = &slot;
    slot.filled = true;
    slot.traits = {10, 20, 30, 40};
    world.Run(0.5);
    EXPECT_EQ(water->empManagement, 10);
    EXPECT_EQ(water->empTechnology, 40);
    slot.filled = false;
    world.Run(0.5);
    EXPECT_EQ(water->empManagement, 0);
    EXPECT_EQ(water->empFinance, 0);
    EXPECT_EQ(water->empChemistry, 0);
    EXPECT_EQ(water->empTechnology, 0);
}

TEST_F(ProductionLoop, StorageHistoryKeepsTheLatestTwelveSamples) {
    water->curLotCount = 1;
    water->storageCapacity = 4;
    world.Factory(3).storageCapacity = 0;  // not built: no capacity yet
    for (int i = 0; i < 20; ++i)
        world.events.dayEndedEvent.Raise();
    ASSERT_EQ(water->storageUsageList.size(), 12u);
    EXPECT_FLOAT_EQ(water->storageUsageList.back(), 0.25f);
    ASSERT_EQ(world.Factory(3).storageUsageList.size(), 12u);
    EXPECT_EQ(world.Factory(3).storageUsageList.back(), 0.0f) << "no capacity reads as empty, not NaN";
}

TEST_F(ProductionLoop, FirstFactoryOpensItsWindowOnceForTheStorageLesson) {
    FakeFactoryView view;
    world.factories.factoryView = &view;
    bool windowOpen = false;
    world.factories.links.isAnyWindowOpen = [&] { return windowOpen; };
    world.SetTutor(TutorsType::factoryStorage, false);
    water->storageCapacity = 20;  // a storage upgraded past ten lots
    water->curLotCount = 9;
    world.factories.FixedUpdate(world.time);
    EXPECT_TRUE(view.opened.empty());

    water->curLotCount = 10;
    log::Capture capture;
    world.factories.FixedUpdate(world.time);
    ASSERT_EQ(view.opened, std::vector<std::string>{"factory_1"});
    EXPECT_TRUE(capture.Has(log::Level::Info, "AutoOpenFactory"));
    windowOpen = true;
    world.factories.FixedUpdate(world.time);
    EXPECT_EQ(view.opened.size(), 1u);

    windowOpen = false;
    world.SetTutor(TutorsType::factoryStorage, true);
    world.factories.FixedUpdate(world.time);
    EXPECT_EQ(view.opened.size(), 1u);
}

// A level-1 storage holds fewer than ten lots: full, it teaches storage (and trucks) too, once
// boxes have been taught; before that every drink is a box and the box lesson comes first.
TEST_F(ProductionLoop, AFullFirstStorageOpensItsWindowForTheStorageLessonAfterTheBoxLesson) {
    FakeFactoryView view;
    world.factories.factoryView = &view;
    world.SetTutor(TutorsType::factoryStorage, false);
    world.SetTutor(TutorsType::increaseBoxes, false);
    water->storageCapacity = 5;
    water->curLotCount = 5;
    world.factories.FixedUpdate(world.time);
    EXPECT_TRUE(view.opened.empty());
    world.SetTutor(TutorsType::increaseBoxes, true);
    water->curLotCount = 4;
    world.factories.FixedUpdate(world.time);
    EXPECT_TRUE(view.opened.empty());
    water->curLotCount = 5;
    world.factories.FixedUpdate(world.time);
    EXPECT_EQ(view.opened, std::vector<std::string>{"factory_1"});
}

TEST_F(ProductionLoop, PreparationBindsRecordsRanksFactoriesAndClampsBuildTimers) {
    ProductionWorld fresh;
    fresh.Site(0).requiredLevel = 5;  // now ranks after the second site (level 3)
    fresh.Factory(2).isBuilding = true;
    fresh.Factory(2).timerForBuildLeft = 1e6f;
    fresh.Factory(4).maxDrinksInBox = 7;
    fresh.factories.PrepareFactories();
    EXPECT_EQ(fresh.Site(0).factoryEntity, &fresh.Factory(0));
    EXPECT_EQ(fresh.Factory(0).factoryNumber, 2);
    EXPECT_EQ(fresh.Factory(1).factoryNumber, 1);
    EXPECT_EQ(fresh.Factory(2).factoryNumber, 3);
    EXPECT_EQ(fresh.Factory(4).maxDrinksInBox, 4);
    EXPECT_EQ(fresh.Factory(2).timerForBuildLeft, static_cast<float>(fresh.Site(2).buildTime));
    EXPECT_EQ(fresh.factories.activeFactoriesCount, 8) << "every record starts available";
}

}  // namespace
}  // namespace qm::testing

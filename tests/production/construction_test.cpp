// Building sites: paying, the countdown with its skipped last half second, skipping for
// crystals, and the town view.
#include <gtest/gtest.h>

#include "event_log.h"
#include "fake_views.h"
#include "production_world.h"

namespace qm::testing {
namespace {

// Each test gets a fresh world with a fake window and a recorder. The world calls the view and the
// log through pointers, and what the log receives ends up in events, which is why events is
// declared before it.
class Construction : public ::testing::Test {
protected:
    void SetUp() override {
        // The view and the log are attached only after the preparation, so the tests see just what
        // they cause themselves.
        world.Prepare();
        world.factories.factoryView = &view;
        world.factories.analytics = &log;
    }

    ProductionWorld world;
    FakeFactoryView view;
    std::vector<std::string> events;
    testing::EventLog log{events, true};
};

TEST_F(Construction, StartingPaysAndRunsTheSiteBuildTime) {
    FactoryEntity& soda = world.Factory(1);
    // The shown factory is the one that StartBuildingFactory and SkipBuildingTime act on.
    view.shown = &soda;
    world.hub.coreDataValues.coinsCount = 3000;
    // The minute comes from this link and must reappear as the text "7" in the analytics
    // parameters.
    world.factories.links.minutesInGame = [] { return 7; };
    world.factories.StartBuildingFactory();
    EXPECT_TRUE(soda.isBuilding);
    EXPECT_EQ(soda.timerForBuildLeft, 300);
    EXPECT_EQ(soda.timerForBuildTotal, 300);
    // The soda site costs 2500, so 3000 coins leave 500.
    EXPECT_DOUBLE_EQ(world.hub.coreDataValues.coinsCount, 500);
    EXPECT_EQ(events, (std::vector<std::string>{"Build factory SodaFactory (FactoryDrinkTypeSO)",
                                                "builtsoda {\"minute\":\"7\"}"}));
    EXPECT_EQ(world.missions.reported[static_cast<int>(MissionType::BuildFactory)], 1);
    // The window is closed once and opened again on the same factory, so that it shows the
    // construction.
    EXPECT_EQ(view.closed, 1);
    EXPECT_EQ(view.opened, std::vector<std::string>{"factory_2"});

    // 300 - 299.4 leaves 0.6 s, just above the half second at which a construction ends. The ring
    // shows the elapsed share, about 0.998.
    world.Run(299.4);
    EXPECT_TRUE(soda.isBuilding) << "still 0.6 s left";
    EXPECT_NEAR(world.Site(1).look.buildCircleFill, 299.4 / 300, 1e-3);
    // Another 0.2 s brings the rest to about 0.4 s, which is below the limit.
    world.Run(0.2);
    EXPECT_TRUE(soda.isBought) << "the last half second is skipped";
    EXPECT_FALSE(soda.isBuilding);
    EXPECT_EQ(soda.tapEntities[0].breakingTimer, -1);
    // The first factory is already bought in a prepared world, so soda is the second.
    EXPECT_EQ(world.factories.activeFactoriesCount, 2);
}

TEST_F(Construction, AShortWalletBuildsNothing) {
    view.shown = &world.Factory(2);
    // One coin below the price of 1000000, which checks the boundary; a refusal must change
    // neither coins nor events.
    world.hub.coreDataValues.coinsCount = 999999;
    world.factories.StartBuildingFactory();
    EXPECT_FALSE(world.Factory(2).isBuilding);
    EXPECT_DOUBLE_EQ(world.hub.coreDataValues.coinsCount, 999999);
    EXPECT_TRUE(events.empty());
}

TEST_F(Construction, AConstructionWithLessThanHalfASecondEndsInTheFirstFrame) {
    FactoryEntity& juice = world.Factory(2);
    juice.isBuilding = true;
    juice.timerForBuildLeft = juice.timerForBuildTotal = 0.4f;
    world.Frame();
    EXPECT_TRUE(juice.isBought);

    // A site whose build time is 0 (a remote value without its time) is built at once.
    FactoryEntity& tea = world.Factory(3);
    // Both are zeroed: the time for the case itself, the cost so that the wallet plays no part.
    world.Site(3).buildTime = 0;
    world.Site(3).buildCost = 0;
    view.shown = &tea;
    world.factories.StartBuildingFactory();
    // Even a build time of 0 passes through the building state; the next frame completes it.
    EXPECT_TRUE(tea.isBuilding);
    world.Frame();
    EXPECT_TRUE(tea.isBought);
    EXPECT_EQ(view.opened.back(), "factory_4") << "the window reopens on the producing factory";
}

TEST_F(Construction, SkippingCostsCrystalsForTheSecondsLeft) {
    struct Case {
        float secondsLeft;
        int price;
    };
    // The price is seconds times 0.015, rounded down but at least 1: 10 s gives 0.15 and costs 1,
    // 1000 s costs 15, and 3599 s gives 53.985 and costs 53.
    for (Case c : {Case{10, 1}, Case{1000, 15}, Case{0.2f, 1}, Case{3599, 53}}) {
        FactoryEntity& juice = world.Factory(2);
        // The same factory serves every case and the previous one left it bought, so its state is
        // reset.
        juice.isBought = false;
        juice.isBuilding = true;
        juice.timerForBuildLeft = c.secondsLeft;
        view.shown = &juice;
        world.hub.gameProperties.crystalPerSec = 0.015f;
        world.hub.coreDataValues.crystalsCount = 100;
        world.factories.SkipBuildingTime();
        EXPECT_EQ(world.hub.coreDataValues.crystalsCount, 100 - c.price) << c.secondsLeft;
        world.Frame();
        EXPECT_TRUE(juice.isBought) << c.secondsLeft;
    }
    // Without the crystals nothing is skipped.
    FactoryEntity& tea = world.Factory(3);
    tea.isBuilding = true;
    // 1000 s cost 15 crystals and the wallet holds 14, so both the crystals and the timer must
    // stay as they are.
    tea.timerForBuildLeft = 1000;
    view.shown = &tea;
    world.hub.coreDataValues.crystalsCount = 14;
    world.factories.SkipBuildingTime();
    EXPECT_EQ(world.hub.coreDataValues.crystalsCount, 14);
    EXPECT_EQ(tea.timerForBuildLeft, 1000);
}

TEST_F(Construction, TheTownShowsEachSiteByItsRecord) {
    world.Factory(1).isBought = true;
    world.Factory(2).isBuilding = true;
    // Sites 4 to 7 become locked, which leaves site 3 as available but not bought.
    for (int i = 4; i < 8; ++i)
        world.Factory(i).isAvailable = false;
    world.factories.UpdateFactoriesPart();
    EXPECT_TRUE(world.Site(0).look.builtFactory);
    EXPECT_TRUE(world.Site(1).look.contractCircleObj);
    EXPECT_TRUE(world.Site(2).look.constructFac);
    EXPECT_TRUE(world.Site(2).look.buildCircleObj);
    EXPECT_TRUE(world.Site(5).look.baseFac);
    EXPECT_FALSE(world.Site(3).look.requiredLvlText);
    // Site 4 is the first locked one, so it alone is checked for the level label and for having no
    // button.
    EXPECT_TRUE(world.Site(4).look.requiredLvlText) << "the next site to unlock";
    EXPECT_EQ(world.Site(4).look.requiredLvlLabel, std::to_string(world.Site(4).requiredLevel) + "lvl");
    EXPECT_FALSE(world.Site(4).look.factoryBtn);
    // Sites 0 and 1 count; site 2 is still under construction and does not.
    EXPECT_EQ(world.factories.activeFactoriesCount, 2);
}

}  // namespace
}  // namespace qm::testing

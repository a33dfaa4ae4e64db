// Upgrade effects and prices, the stepped tables, buying levels and holding the button.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>

#include "event_log.h"
#include "platform/text/localization.h"
#include "production/upgrades/held_upgrade_repeat.h"
#include "production/upgrades/upgrade_tables.h"
#include "production_world.h"

namespace qm::testing {
namespace {

// Checks what each upgrade level does to a factory or the fleet, what it costs, and how levels are
// bought one at a time or by holding the button. Most tests set a level by hand and run the
// calculation alone, which writes the value and price into the upgrade and its effect into the
// factory, fleet or car balance. One test buys through an action instead, so that wallet, events
// and missions take part. The table and held-button tests need no world. Results are read only
// after a calculation, since setting a level changes nothing else.
class Upgrades : public ::testing::Test {
protected:
    void SetUp() override { world.Prepare(); }
    UpgradeEntity& Of(int factory, std::string_view id) { return world.Upgrade(world.Factory(factory), id); }
    // Jumps straight to a level without paying or passing through those below it, then recomputes
    // this one upgrade.
    void Compute(int factory, std::string_view id, int level) {
        UpgradeEntity& up = Of(factory, id);
        up.upgradeLevel = level;
        world.upgrades.CalculateFactoryUpgrade(up, world.Factory(factory));
    }
    // Read from the loaded catalogue, so tests that need the top level follow the content.
    int MaxLevel(std::string_view id) const { return MaxLevelOf(world.upgrades.factoryUpgradesSo, id); }

    ProductionWorld world;
};

TEST_F(Upgrades, ProductionTimeSetsTheBottleTime) {
    struct Case {
        int level;
        float chemistry;
        float fillingTime;
    };
    // The time is 4 s divided by 1 + 0.05 x level: 4 / 1.05 at level 1 and 4 / 2 at level 20. A
    // chemistry of 25 then takes off one second. The stored value counts from level 1 instead, so
    // level 20 holds 0.95 and not 1.
    for (Case c : {Case{1, 0, 4.0f / 1.05f}, Case{20, 0, 2.0f}, Case{1, 25, 4.0f / 1.05f - 1.0f}}) {
        world.Factory(0).empChemistry = c.chemistry;
        Compute(0, kProductionTimeUpgrade, c.level);
        EXPECT_FLOAT_EQ(world.Factory(0).fillingTime, c.fillingTime) << c.level << " " << c.chemistry;
        EXPECT_DOUBLE_EQ(Of(0, kProductionTimeUpgrade).upgradeValue, (c.level - 1) * 0.05);
    }
}

TEST_F(Upgrades, StorageCapacityAndRecipeCoefficient) {
    Compute(0, kMaxLotCountUpgrade, 1);
    EXPECT_EQ(world.Factory(0).storageCapacity, 5);
    // The fraction is dropped: 3.9 adds 3 places to the 5 of level 1, which makes 8.
    world.Factory(0).empTechnology = 3.9f;
    Compute(0, kMaxLotCountUpgrade, 1);
    EXPECT_EQ(world.Factory(0).storageCapacity, 8);
    EXPECT_EQ(Of(0, kMaxLotCountUpgrade).upgradeValue, 8);

    Compute(0, kRecipeUpgrade, 1);
    EXPECT_FLOAT_EQ(world.Factory(0).drinkPriceCoef, 1.0f);
    EXPECT_EQ(world.Factory(0).drinkLevel, 1);
    Compute(0, kRecipeUpgrade, MaxLevel(kRecipeUpgrade));
    EXPECT_FLOAT_EQ(world.Factory(0).drinkPriceCoef, 10.95f);
    EXPECT_EQ(world.Factory(0).drinkLevel, MaxLevel(kRecipeUpgrade));
}

TEST_F(Upgrades, PriceStageFollowsTheDrinkLevel) {
    // Stages open at drink levels 20, 40, 60, 85 with coefficients 1..5; the last one only at
    // the recipe's maximum level.
    struct Case {
        int recipeLevel;
        float boxCoef;
        int packagingLevel;
    };
    // Level 45 has passed 20 and 40 and so stands at stage 3. Level 90 has passed all four
    // openings but stays at 4, because the fifth coefficient waits for the maximum level.
    // Packaging stops at 4 even there.
    const int max = MaxLevel(kRecipeUpgrade);
    for (Case c : {Case{1, 1, 1}, Case{19, 1, 1}, Case{20, 2, 2}, Case{45, 3, 3}, Case{90, 4, 4},
                   Case{max - 1, 4, 4}, Case{max, 5, 4}}) {
        Compute(0, kRecipeUpgrade, c.recipeLevel);
        EXPECT_EQ(world.Factory(0).drinkPriceBoxCoef, c.boxCoef) << c.recipeLevel;
        // Packaging belongs to the drink type and not to the factory, so it is read after this
        // pass over the recipe levels.
        world.factories.PrepareDrinkTypesRecipeLevel();
        EXPECT_EQ(world.Site(0).DrinkType()->packagingLevel, c.packagingLevel) << c.recipeLevel;
    }
    // Level 7 has passed both fives, but they count once, giving 2 and not 3. With no stages at
    // all the result is 1.
    EXPECT_EQ(FactoriesManager::GetRecipeLevel({5, 5, 10}, 7), 2) << "a repeated level counts from its first";
    EXPECT_EQ(FactoriesManager::GetRecipeLevel({}, 7), 1);
}

TEST_F(Upgrades, LaterFactoriesAndTheFirstFactorysEarlyLevelsArePricedByRule) {
    FactoryEntity& soda = world.Factory(1);
    // Only the factory number varies between calls; the recipe level stays at 3, so the ratios
    // below isolate its effect.
    auto costAt = [&](int number) {
        soda.factoryNumber = number;
        Compute(1, kRecipeUpgrade, 3);
        return Of(1, kRecipeUpgrade).upgradeCost;
    };
    const double base = costAt(0);
    ASSERT_GT(base, 0);
    // Each step in the factory number multiplies the price by 1.2, so number 2 gives 1.2 x 1.2 =
    // 1.44.
    EXPECT_NEAR(costAt(2) / base, 1.44, 1e-9);
    EXPECT_NEAR(costAt(1) / base, 1.2 * 0.7, 1e-9) << "first factory, level 3 of 60: discounted";
    const int mp = MaxLevelOf(world.upgrades.factoryUpgradesSo, kProductionTimeUpgrade);
    // The base is taken again at the higher level, because the price depends on the level too and
    // the earlier base would not compare.
    soda.factoryNumber = 0;
    Compute(1, kRecipeUpgrade, mp);
    const double lateBase = Of(1, kRecipeUpgrade).upgradeCost;
    soda.factoryNumber = 1;
    Compute(1, kRecipeUpgrade, mp);
    EXPECT_NEAR(Of(1, kRecipeUpgrade).upgradeCost / lateBase, 1.2, 1e-9) << "no discount from 30 % on";
}

TEST_F(Upgrades, TapPricesFollowBoughtTapsAndAreNeverNegative) {
    FactoryEntity& water = world.Factory(0);
    for (TapEntity& tap : water.tapEntities)
        tap.isBought = false;
    // Computing the recipe upgrade also reprices the factory's taps, which is why it is run again
    // after each change to isBought.
    Compute(0, kRecipeUpgrade, 1);
    EXPECT_EQ(water.tapEntities[0].buyPrice, 0) << "the first tap is free";
    // Before the first tap the others already cost what they will beside it: a factory
    // whose prices nothing has recomputed since would sell them for nothing.
    const double second = water.tapEntities[1].buyPrice, third = water.tapEntities[2].buyPrice;
    EXPECT_GT(second, 0);
    EXPECT_GT(third, second);
    water.tapEntities[0].isBought = true;
    Compute(0, kRecipeUpgrade, 1);
    EXPECT_EQ(water.tapEntities[1].buyPrice, second);
    water.tapEntities[1].isBought = true;
    Compute(0, kRecipeUpgrade, 1);
    // The earlier price assumed one bought tap; with two bought it doubles.
    EXPECT_NEAR(water.tapEntities[2].buyPrice / third, 2.0, 1e-9) << "proportional to bought taps";
    EXPECT_GE(water.tapEntities[0].buyPrice, 0);
}

TEST_F(Upgrades, FleetUpgrades) {
    TransportEntity& fleet = world.hub.transportEntity;
    // Preparation has already computed the fleet once, so the reports are counted from here.
    const long long boughtAtStart = world.missions.reported[static_cast<int>(MissionType::BuyTruck)];
    // Returns the upgrade itself, so its price can be checked in the same expression that
    // recomputes it.
    auto compute = [&](std::string_view id, int level) -> UpgradeEntity& {
        for (UpgradeEntity& up : fleet.upgradeEntities) {
            if (up.upgradeId == id) {
                up.upgradeLevel = level;
                world.upgrades.CalculateTransportUpgrade(up, fleet);
                return up;
            }
        }
        throw std::runtime_error("missing fleet upgrade");
    };
    // Level 1 stands for no trucks and costs nothing, so the truck count is one less than the
    // level. The third level costs 15 times the second.
    EXPECT_EQ(compute(kTrucksCountUpgrade, 1).upgradeCost, 0);
    EXPECT_EQ(fleet.trucksCount, 0);
    EXPECT_EQ(compute(kTrucksCountUpgrade, 2).upgradeCost, 15000);
    EXPECT_EQ(fleet.trucksCount, 1);
    EXPECT_EQ(compute(kTrucksCountUpgrade, 3).upgradeCost, 225000);
    EXPECT_EQ(compute(kTrucksSpeedUpgrade, 1).upgradeCost, 250);
    EXPECT_FLOAT_EQ(world.hub.carsBalance->truckSpeed, 1.02f * 14);
    compute(kTrucksCapacityUpgrade, 4);
    EXPECT_EQ(fleet.trucksCapacity, 14);
    // Only the three truck count computations add here; those for speed and capacity do not.
    EXPECT_EQ(world.missions.reported[static_cast<int>(MissionType::BuyTruck)] - boughtAtStart, 3)
        << "every computation reports, the ones at start included";
}

TEST(UpgradeTables, SteppedTablesWalkTheirKeys) {
    // Each row holds a key and a multiplier, in rising key order.
    const UpgradeStep table[] = {{2, 2.0f}, {4, 3.0f}};
    EXPECT_EQ(GetUpgradeValue(250, 1, TrucksSpeedCostTable(50), false), 250);
    // Levels 0 and 1 take no steps and return the base unchanged.
    EXPECT_EQ(GetUpgradeValue(250, 0, table, false), 250);
    // j = 0: x2; j = 1: x2; j = 2 meets key 2: x3 from now on.
    EXPECT_EQ(GetUpgradeValue(10, 4, table, false), 10 * 2 * 2 * 3);
    // The last argument adds 1 after each multiplication, so 10 becomes 21 and then 43.
    EXPECT_EQ(GetUpgradeValue(10, 3, table, true), 43) << "(10 * 2 + 1) * 2 + 1";
    // Costs count from j = 1, so the key is met one level earlier.
    EXPECT_EQ(GetUpgradeCost(100, 3, table), 600u);
    EXPECT_EQ(GetUpgradeCost(100, 1, table), 100u);
    // The limit is about 1.8e19, which a base of 1e18 passes within a few steps. Wrapping round
    // instead could turn a huge price into a small one.
    EXPECT_EQ(GetUpgradeCost(1'000'000'000'000'000'000ull, 10, table), UINT64_MAX) << "saturates";
    // A direct lookup keeps a row's value until the next key is reached, so 3 still gives 2.0, and
    // a number below the first key takes the first row. The walk above differs: it moves to the
    // next row as soon as it meets a key.
    EXPECT_EQ(GetValueFromDict(1, table), 2.0f);
    EXPECT_EQ(GetValueFromDict(3, table), 2.0f);
    EXPECT_EQ(GetValueFromDict(5, table), 3.0f);
    // 0.05 x 20 is 1, the smallest first key that still rises.
    EXPECT_TRUE(TableKeysRise(TrucksSpeedCostTable(20)));
    EXPECT_FALSE(TableKeysRise(TrucksSpeedCostTable(19))) << "0.05 x 19 truncates to 0";
}

TEST_F(Upgrades, BuyingALevelPaysThePriceShownAndRecomputes) {
    std::vector<std::string> events;
    testing::EventLog log{events};
    world.upgrades.analytics = &log;
    UpgradeEntity& recipe = Of(0, kRecipeUpgrade);
    // Copied before buying, because the purchase overwrites upgradeCost with the price of the next
    // level.
    const double price = recipe.upgradeCost;
    // One coin above the price shows that exactly the shown price is taken, and leaves too little
    // for the second attempt below.
    world.hub.coreDataValues.coinsCount = price + 1;
    const actions::BuyFactoryUpgrade buy{"factory_1", std::string(kRecipeUpgrade)};
    ASSERT_TRUE(Perform(world.upgrades, buy));
    EXPECT_EQ(recipe.upgradeLevel, 2);
    EXPECT_NEAR(world.hub.coreDataValues.coinsCount, 1, 1e-9);
    EXPECT_GT(recipe.upgradeCost, price);
    EXPECT_GT(world.Factory(0).drinkPriceCoef, 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"Upgrade factory WaterFactory (FactoryDrinkTypeSO) recipe"});
    EXPECT_EQ(world.missions.reported[static_cast<int>(MissionType::UpgradeFactory)], 1);
    EXPECT_EQ(Perform(world.upgrades, buy).Reason(), refusals::kNotEnoughMoney) << "1 coin is not enough";
}

TEST_F(Upgrades, AStorageUpgradeCutsAnOverfullStorageDown) {
    FactoryEntity& water = world.Factory(0);
    water.curLotCount = 12;
    water.storageCapacity = 10;
    int offers = 0;
    // Counts the offers, so a second one for the same overflow would fail the test.
    world.factories.links.showStorageAdOffer = [&](float delay) {
        EXPECT_EQ(delay, 1.0f);
        ++offers;
    };
    world.factories.CheckLotCount(world.Site(0));
    EXPECT_EQ(water.curLotCount, 10);
    EXPECT_EQ(offers, 1);
}

TEST_F(Upgrades, ToastsNameTheNewValue) {
    // Sets its own texts, so the expected strings do not depend on the shipped translations.
    L::SetText("en", "Factory.DrinkPriceMessage", "Drink price");
    L::SetText("en", "Factory.TapsSpeedMessage", "Taps speed");
    L::SetText("en", "Factory.StorageCapacityMessage", "Storage");
    L::SetText("en", "Factory.Boxes", "boxes");
    FactoryEntity& water = world.Factory(0);
    Compute(0, kRecipeUpgrade, 2);
    EXPECT_EQ(world.upgrades.UpgradeToastText(Of(0, kRecipeUpgrade), water),
              "Drink price: <color=green>x" + fmt::format("{}", water.drinkPriceCoef) + "</color>");
    // Level 4 gives (4 - 1) x 0.05 = 0.15, shown as 15%.
    Compute(0, kProductionTimeUpgrade, 4);
    EXPECT_EQ(world.upgrades.UpgradeToastText(Of(0, kProductionTimeUpgrade), water),
              "Taps speed: <color=green>15%</color>");
    Compute(0, kMaxLotCountUpgrade, 2);
    EXPECT_EQ(world.upgrades.UpgradeToastText(Of(0, kMaxLotCountUpgrade), water),
              "Storage: <color=green>10</color> boxes");
    // The same two values without the colour tags, as they stand outside a toast.
    EXPECT_EQ(UpgradeValueText(Of(0, kProductionTimeUpgrade)), "+15%");
    EXPECT_EQ(UpgradeValueText(Of(0, kMaxLotCountUpgrade)), "10 drinks");
}

TEST(HeldUpgrade, RepeatsFasterWhileHeldAndStopsWhenItMust) {
    int bought = 0, limit = 1000;
    HeldUpgradeRepeat hold;
    // The callback buys one level and returns whether holding may go on; both variables are
    // captured by reference, so the test can change the limit later.
    hold.Press([&] { return ++bought < limit; });
    EXPECT_EQ(bought, 1) << "one level at the press";
    hold.Update(0.29f);
    EXPECT_EQ(bought, 1);
    // 0.29 + 0.02 = 0.31 s, just past the first wait.
    hold.Update(0.02f);
    EXPECT_EQ(bought, 2) << "repeats start after 0.3 s";
    // The delay starts at 0.2 s and loses 0.01 s per repeat, so 6 repeats give 0.14 and 12 give
    // 0.08, where it stays.
    EXPECT_FLOAT_EQ(HeldUpgradeRepeat::DelayAfter(0), 0.2f);
    EXPECT_FLOAT_EQ(HeldUpgradeRepeat::DelayAfter(6), 0.14f);
    EXPECT_FLOAT_EQ(HeldUpgradeRepeat::DelayAfter(12), 0.08f);
    EXPECT_FLOAT_EQ(HeldUpgradeRepeat::DelayAfter(40), 0.08f);
    for (int i = 0; i < 600; ++i)
        hold.Update(1.0f / 60);  // 10 s at 0.08 s once fast
    // The first 12 delays add up to about 1.74 s, which leaves over 8 s at the fastest pace,
    // enough for some hundred more.
    EXPECT_GT(bought, 100);
    hold.Release();
    const int atRelease = bought;
    hold.Update(1);
    EXPECT_EQ(bought, atRelease);

    bought = 0;
    limit = 3;  // the wallet runs short after the third level
    hold.Press([&] { return ++bought < limit; });
    for (int i = 0; i < 600; ++i)
        hold.Update(1.0f / 60);
    // The third call returns false and ends the hold, so the remaining updates buy nothing even
    // without a release.
    EXPECT_EQ(bought, 3);
    EXPECT_FALSE(hold.Holding());
}

}  // namespace
}  // namespace qm::testing

// The factory window and the main screen in play: holding an upgrade button, the money
// counter's steps, the upgrade hint and the storage figure that blinks while the factory is
// stalled.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/formatting.h"
#include "core/game_manager.h"
#include "e2e/playable_game.h"
#include "platform/scene/button.h"

namespace qm::testing {
namespace {

// A built first factory with every lesson done, its window open.
class BuiltFactory : public ::testing::Test {
protected:
    void SetUp() override {
        game.SkipTutorial();
        game.BuildFirstFactoryAndSkip();
        ASSERT_TRUE(game.Factory().isBought);
        ASSERT_TRUE(game.Window().isWindowOpen);
    }
    void Reopen() {
        game.Play("tap " + PlayableGame::PathOf(*game.Widgets().closeButton) + "\nwait 0.1\n");
        ASSERT_FALSE(game.Window().isWindowOpen);
        game.TapSite("factory_1");
        ASSERT_TRUE(game.Window().isWindowOpen);
    }
    PlayableGame game;
};

TEST_F(BuiltFactory, HoldingAnUpgradeButtonBuysAtOnceThenAfterAThirdOfASecondThenFaster) {
    game.Play("tap " + PlayableGame::PathOf(*game.Widgets().taps[0].buyButton) + "\nwait 0.1\n");
    ASSERT_TRUE(game.Factory().tapEntities[0].isBought);
    game.Hub().coreDataValues.coinsCount = 1e12;
    UpgradeEntity& upgrade = game.Factory().upgradeEntities[1];  // faster taps
    game.Window().UpdateUpgradesValues();
    const std::string button = PlayableGame::PathOf(*game.Widgets().upgradeItems[1].button);

    std::vector<double> purchases;  // seconds since the press began
    int level = upgrade.upgradeLevel;
    double seconds = 0;
    game.Begin("hold " + button + " 3\n");
    while (game.ScriptRunning()) {
        game.Step();
        if (upgrade.upgradeLevel != level) {
            level = upgrade.upgradeLevel;
            purchases.push_back(seconds);
        }
        seconds += 1.0 / 60;
    }
    ASSERT_GE(purchases.size(), 16u);
    const double frame = 1.0 / 60 + 1e-6;
    EXPECT_LE(purchases[0], frame);                         // at the press
    EXPECT_NEAR(purchases[1] - purchases[0], 0.3, frame);   // then after 0.3 s
    EXPECT_NEAR(purchases[2] - purchases[1], 0.19, frame);  // lerp(0.2, 0.08, 1/12)
    EXPECT_NEAR(purchases[7] - purchases[6], 0.14, frame);  // lerp(0.2, 0.08, 6/12)
    // From the twelfth repeat on, one purchase every 0.08 s.
    const double late = (purchases.back() - purchases[13]) / static_cast<double>(purchases.size() - 14);
    EXPECT_NEAR(late, 0.08, 0.01);
    // Released: nothing more is bought.
    const int released = upgrade.upgradeLevel;
    game.Play("wait 1\n");
    EXPECT_EQ(upgrade.upgradeLevel, released);
    EXPECT_FALSE(game.MainUi().canFastUpgrading);
}

TEST_F(BuiltFactory, HoldingStopsWhenTheNextLevelIsOutOfReach) {
    // With a tap at work the upgrades have a price (without one every level is free).
    game.Play("tap " + PlayableGame::PathOf(*game.Widgets().taps[0].buyButton) + "\nwait 0.1\n");
    ASSERT_TRUE(game.Factory().tapEntities[0].isBought);
    game.Scene().Production().Upgrades().PrepareUpgrades();
    UpgradeEntity& upgrade = game.Factory().upgradeEntities[1];
    ASSERT_GT(upgrade.upgradeCost, 1);
    game.Hub().coreDataValues.coinsCount = upgrade.upgradeCost + 1;  // one level, not two
    game.Window().UpdateUpgradesValues();
    const int before = upgrade.upgradeLevel;
    game.Play("hold " + PlayableGame::PathOf(*game.Widgets().upgradeItems[1].button) + " 1.5\n");
    EXPECT_EQ(upgrade.upgradeLevel, before + 1);
    EXPECT_FALSE(game.Widgets().upgradeItems[1].button->Interactable());
}

TEST_F(BuiltFactory, UpgradeHintOnTheCheaperOfTheFirstTwoOnlyWhenAffordable) {
    // Two taps bought, the third out of reach; none about to finish a bottle, so no payment
    // moves the wallet meanwhile.
    game.Scene().Game().TakeCoins(game.Factory().tapEntities[1].buyPrice);
    ASSERT_TRUE(game.Scene().Actions().Do(actions::BuyTap{"factory_1", 0}));
    ASSERT_TRUE(game.Scene().Actions().Do(actions::BuyTap{"factory_1", 1}));
    game.Factory().tapEntities[2].buyPrice = 1e9;
    for (TapEntity& tap : game.Factory().tapEntities)
        tap.fillingTimer = tap.fullFillingTimer = 1e6f;
    struct Case {
        double first, second, coins;
        bool hintFirst, hintSecond;
    };
    const Case cases[] = {
        {10, 20, 50, true, false},   // the first is cheaper and affordable
        {30, 20, 50, false, true},   // the second is cheaper
        {10, 20, 5, false, false},   // neither affordable
        {20, 20, 50, false, true},   // a tie goes to the second
        {10, 20, 10, false, false},  // "below the coins": exactly the price is not enough
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " / " << c.second << " with " << c.coins);
        game.Factory().upgradeEntities[0].upgradeCost = c.first;
        game.Factory().upgradeEntities[1].upgradeCost = c.second;
        game.Hub().coreDataValues.coinsCount = c.coins;
        Reopen();
        EXPECT_EQ(game.Widgets().upgradeItems[0].hint->ActiveInHierarchy(), c.hintFirst);
        EXPECT_EQ(game.Widgets().upgradeItems[1].hint->ActiveInHierarchy(), c.hintSecond);
        EXPECT_FALSE(game.Widgets().upgradeItems[2].hint->ActiveInHierarchy());
    }
    // A tap still to buy that the wallet affords takes the hint instead.
    game.Factory().tapEntities[2].buyPrice = 3;
    game.Factory().upgradeEntities[0].upgradeCost = 10;
    game.Hub().coreDataValues.coinsCount = 50;
    Reopen();
    EXPECT_TRUE(game.Widgets().taps[2].hint->ActiveInHierarchy());
    EXPECT_FALSE(game.Widgets().upgradeItems[0].hint->ActiveInHierarchy());
    EXPECT_FALSE(game.Widgets().upgradeItems[1].hint->ActiveInHierarchy());
}

TEST_F(BuiltFactory, OccupancyBlinksOnlyWhileOverstoragedAndStopsAfterALotLeaves) {
    FactoryEntity& factory = game.Factory();
    Node& occupancy = *game.Widgets().occupancy;
    auto lowestAlpha = [&](float seconds) {
        float lowest = 1;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            game.Step();
            lowest = std::min(lowest, occupancy.Alpha());
        }
        return lowest;
    };
    // A working factory with room in its storage: steady figures.
    ASSERT_TRUE(game.Scene().Actions().Do(actions::BuyTap{"factory_1", 0}));
    factory.curLotCount = 2;
    Reopen();
    EXPECT_FLOAT_EQ(lowestAlpha(2), 1);
    EXPECT_FALSE(game.Window().IsBlinking());

    // Storage full and the box full: the factory stalls and its occupancy blinks.
    factory.curLotCount = factory.storageCapacity;
    factory.drinksInBox = factory.maxDrinksInBox;
    factory.tapEntities[0].fillingTimer = 0.05f;
    EXPECT_LT(lowestAlpha(2), 0.2f);
    EXPECT_TRUE(factory.isOverstoraged);
    EXPECT_TRUE(game.Window().IsBlinking());

    // A truck takes a lot: the waiting box goes in, and the blinking ends by itself.
    factory.curLotCount -= 1;
    game.Play("wait 1.6\n");
    EXPECT_FALSE(factory.isOverstoraged);
    EXPECT_FALSE(game.Window().IsBlinking());
    EXPECT_FLOAT_EQ(occupancy.Alpha(), 1);
}

TEST(MainScreen, MoneyCounterStepsThroughTheDifferenceEveryTenthOfASecond) {
    PlayableGame game;
    game.Hub().coreDataValues.coinsCount = 1000;
    game.MainUi().UpdateValues();
    game.Play("wait 1\n");
    const Label* text = game.MainUi().Widgets().moneyText;
    ASSERT_EQ(PlayableGame::Text(text), "1.000K$");

    game.Scene().Game().TakeCoins(1000.0);
    std::vector<std::string> shown{PlayableGame::Text(text)};
    std::vector<int> changedAtFrame{0};
    for (int frame = 1; frame <= 60; ++frame) {
        game.Step();
        if (PlayableGame::Text(text) != shown.back()) {
            shown.push_back(PlayableGame::Text(text));
            changedAtFrame.push_back(frame);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1.200K$", "1.400K$", "1.600K$", "1.800K$", "2.000K$"}));
    ASSERT_EQ(changedAtFrame.size(), 5u);
    for (std::size_t i = 1; i < changedAtFrame.size(); ++i)
        EXPECT_NEAR((changedAtFrame[i] - changedAtFrame[i - 1]) / 60.0, 0.1, 1.0 / 60 + 1e-6);
    EXPECT_EQ(game.MainUi().oldCoinsValue, 2000);
}

}  // namespace
}  // namespace qm::testing

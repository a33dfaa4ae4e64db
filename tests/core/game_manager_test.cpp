// Wallet, experience, income estimate and rating prompt of the game manager.
#include "core/game_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/core_fixture.h"
#include "core/rate_ui.h"
#include "core/skip_price.h"
#include "platform/log.h"

namespace qm {
namespace {

// GoogleTest builds a new fixture object for each test, so the wallet, the experience and the
// refresh counters of one test do not leak into the next.
class GameManagerTest : public ::testing::Test, public testing::CoreFixture {};

// ---- wallet ----

TEST_F(GameManagerTest, GainsCountIntoTotalButSpendingDoesNot) {
    // The wallet and the total start apart, so a mix-up of the two fields would show. The gains
    // add 35.5 to both: 100 becomes 135.5 and 500 becomes 535.5.
    core.coinsCount = 100;
    core.totalCoins = 500;
    gameManager.TakeCoins(25.5);
    gameManager.TakeCoins(10);  // the integer overload of mission rewards
    EXPECT_DOUBLE_EQ(core.coinsCount, 135.5);
    EXPECT_DOUBLE_EQ(core.totalCoins, 535.5);

    // The decimal point keeps this on the double overload; a plain -10 would pick the integer one.
    gameManager.TakeCoins(-10.0);  // no lower bound, and not a gain
    EXPECT_DOUBLE_EQ(core.coinsCount, 125.5);
    EXPECT_DOUBLE_EQ(core.totalCoins, 535.5);
    EXPECT_EQ(mainScreenRefreshes, 3);
}

TEST_F(GameManagerTest, LoseCoinsStopsAtZeroAndLeavesTotalAlone) {
    core.coinsCount = 100;
    core.totalCoins = 400;
    // 100 - 150 is held at zero and the missing 50 is not kept as a debt, which is why the later
    // -20 gives exactly 20.
    gameManager.LoseCoins(150);
    EXPECT_EQ(core.coinsCount, 0);
    EXPECT_EQ(core.totalCoins, 400);
    gameManager.LoseCoins(-20);  // a negative loss is a gain for the wallet only
    EXPECT_EQ(core.coinsCount, 20);
    EXPECT_EQ(core.totalCoins, 400);
}

TEST_F(GameManagerTest, NonFiniteAmountsNeverReachTheWallet) {
    core.coinsCount = 100;
    // The capture has to exist before the calls, since it counts the one error logged by each
    // refused amount. A NaN let into the wallet would stay there, because a sum with NaN is NaN
    // again.
    log::Capture capture;
    gameManager.TakeCoins(std::numeric_limits<double>::quiet_NaN());
    gameManager.TakeCoins(std::numeric_limits<double>::infinity());
    gameManager.LoseCoins(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(core.coinsCount, 100);
    EXPECT_EQ(core.totalCoins, 0);
    EXPECT_EQ(capture.Count(log::Level::Error), 3);
}

TEST_F(GameManagerTest, CrystalsGoBothWaysUnguarded) {
    core.crystalsCount = 15;
    gameManager.TakeCrystals(5);
    gameManager.TakeCrystals(-30);
    EXPECT_EQ(core.crystalsCount, -10);  // callers check affordability, not the wallet
}

// ---- experience ----

TEST_F(GameManagerTest, FiveHundredAtLevelOneGivesOneLevelAndDropsTheRest) {
    // A level takes 240 here, so 500 would cover two. The first level queues prize 2, that pending
    // prize blocks a second level, and the remaining 260 are dropped instead of carried over.
    gameManager.TakeExp(500);
    EXPECT_EQ(core.generalLvl, 2);
    EXPECT_EQ(core.currExpLvl, 0);
    EXPECT_EQ(core.fullExpLvl, 240);
    EXPECT_EQ(core.levelUpReward, std::vector<int>{2});
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(factoriesRefreshes, 1);
}

TEST_F(GameManagerTest, PendingPrizeFreezesExperience) {
    core.currExpLvl = 100;
    core.levelUpReward = {1};
    gameManager.TakeExp(60);
    // Near 1e10 neighbouring floats are 1024 apart, so taking off 240 rounds back to the same
    // value. A loop that only subtracts level after level would never end on such an amount.
    gameManager.TakeExp(1e10f);  // too large for 240 to dent in a float: must still return
    EXPECT_EQ(core.currExpLvl, 100);
    EXPECT_EQ(core.generalLvl, 1);
    EXPECT_EQ(levelUps, 0);

    core.levelUpReward.clear();  // the prize was collected
    gameManager.TakeExp(60);
    EXPECT_EQ(core.currExpLvl, 160);
}

TEST_F(GameManagerTest, ExperienceAddsUpToAnExactLevel) {
    // Whole numbers this small are exact in a float, so EXPECT_EQ is enough. The 240th point
    // completes the level: the limit is inclusive and leaves 0, not a full bar.
    for (int second = 0; second < 239; ++second)
        gameManager.TakeExp(1);
    EXPECT_EQ(core.generalLvl, 1);
    EXPECT_EQ(core.currExpLvl, 239);
    gameManager.TakeExp(1);
    EXPECT_EQ(core.generalLvl, 2);
    EXPECT_EQ(core.currExpLvl, 0);
}

TEST_F(GameManagerTest, NothingOrLessGivesOnlyTheRefreshes) {
    core.currExpLvl = 10;
    gameManager.TakeExp(0);
    gameManager.TakeExp(-5);
    // NaN compares false with every number, so a check for "zero or less" alone would let it
    // through.
    gameManager.TakeExp(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(core.currExpLvl, 10);
    EXPECT_EQ(mainScreenRefreshes, 3);
    EXPECT_EQ(factoriesRefreshes, 3);
}

TEST_F(GameManagerTest, MaximumLevelStopsExactly) {
    hub.gameProperties.maxGeneralLevel = 3;
    core.generalLvl = 2;
    core.currExpLvl = 200;
    gameManager.TakeExp(10000);
    EXPECT_EQ(core.generalLvl, 3);
    // At the maximum level the requirement is 0 instead of 240, so code that divides by fullExpLvl
    // has to expect a zero there.
    EXPECT_EQ(core.fullExpLvl, 0);
    EXPECT_EQ(core.currExpLvl, 0);
    EXPECT_EQ(core.levelUpReward, std::vector<int>{3});

    // With the prize still pending, experience would be frozen anyway and the next call would say
    // nothing about the maximum level.
    core.levelUpReward.clear();
    gameManager.TakeExp(10000);
    gameManager.UpLevel();
    EXPECT_EQ(core.generalLvl, 3);
    EXPECT_EQ(core.currExpLvl, 0);
    EXPECT_EQ(levelUps, 1);
}

TEST_F(GameManagerTest, TestControlsGrantExperience) {
    gameManager.TestTakeExp();
    EXPECT_EQ(core.currExpLvl, 50);
    // UpLevel does not wait for a full bar: 50 of 240 is enough to reach level 2, and those 50 are
    // discarded.
    gameManager.UpLevel();
    EXPECT_EQ(core.generalLvl, 2);
    EXPECT_EQ(core.currExpLvl, 0);
}

TEST_F(GameManagerTest, PrepareGeneralBringsDamagedExperienceInsideTheLevel) {
    // The value is clamped to 0..240. The surplus of 660 is cut off, not turned into levels.
    core.currExpLvl = 900;
    gameManager.PrepareGeneral();
    EXPECT_EQ(core.currExpLvl, 240);
    core.currExpLvl = -3;
    gameManager.PrepareGeneral();
    EXPECT_EQ(core.currExpLvl, 0);
}

// ---- income estimate ----

TEST_F(GameManagerTest, NoBoughtFactoryEarnsNothing) {
    // Price, coefficients, filling time and three taps are all set, so the zero can only come from
    // the factory not being bought.
    FactoryEntity& site = AddFactory("factory_2", false, 3);
    site.drinkEntity.drinkPrice = 50;
    site.drinkPriceBoxCoef = 1;
    site.drinkPriceCoef = 1;
    site.fillingTime = 3;
    EXPECT_EQ(gameManager.GetSecEarnings(), 0);
}

// A bought factory adds price * finance factor * box coefficient, plus management factor * price
// coefficient * taps / cycle; the sum is then multiplied by 4. A factor is (points + 25) / 50, so
// an employee value of 0 still gives 0.5. The cycle is the filling time, less chemistry / 25, plus
// eight times switchingBottleTime.
TEST_F(GameManagerTest, EstimateSumsEveryBoughtFactory) {
    hub.gameProperties.switchingBottleTime = 0.05f;
    FactoryEntity& a = AddFactory("factory_1", true, 2);
    a.drinkEntity.drinkPrice = 10;
    a.drinkPriceBoxCoef = 2;
    a.drinkPriceCoef = 1;
    a.fillingTime = 3.6f;  // cycle 3.6 + 0.4 = 4 s
    // price term 10 * 0.5 * 2 = 10, rate term 0.5 * 1 * (2 / 4) = 0.25
    EXPECT_NEAR(gameManager.GetSecEarnings(), 4 * 10.25, 1e-5);

    // The cycle is 1.6 + 0.4 = 2 s. The first factory stays in the sum, so the estimate becomes 4
    // * 112.25 = 449.
    FactoryEntity& b = AddFactory("factory_2", true, 1);
    b.drinkEntity.drinkPrice = 100;
    b.drinkPriceBoxCoef = 1;
    b.drinkPriceCoef = 2;
    b.fillingTime = 1.6f;
    b.empFinance = 25;     // factor 1
    b.empManagement = 75;  // factor 2
    // price term 100, rate term 2 * 2 * (1 / 2) = 2
    EXPECT_NEAR(gameManager.GetSecEarnings(), 4 * (10.25 + 102), 1e-4);
}

TEST_F(GameManagerTest, EstimateKeepsItsMixedPrecision) {
    hub.gameProperties.switchingBottleTime = 0.1f;
    FactoryEntity& f = AddFactory("factory_1", true, 3);
    f.drinkEntity.drinkPrice = 1234567.891;
    f.drinkPriceBoxCoef = 1.3f;
    f.drinkPriceCoef = 1.7f;
    f.fillingTime = 3.3f;
    f.empFinance = 7;
    f.empManagement = 11;
    f.empChemistry = 13;

    // The employee factors and taps / cycle in 32-bit, the products with the price in 64-bit.
    const float cycle = f.fillingTime - f.empChemistry / 25.0f + 0.1f * 8.0f;
    // Roughly 0.72 * 1.7 * (3 / 3.58) = 1.026. Each step rounds to 32 bits, so regrouping the
    // factors can change the last digits and break the exact comparison below.
    const float rate = ((f.empManagement + 25.0f) / 50.0f) * f.drinkPriceCoef * (3.0f / cycle);
    const double expected =
        4 * (f.drinkEntity.drinkPrice * static_cast<double>((f.empFinance + 25.0f) / 50.0f) *
                 static_cast<double>(f.drinkPriceBoxCoef) +
             static_cast<double>(rate));
    // The same formula in 64-bit throughout lands elsewhere: the test can tell them apart.
    const double cycle64 = double{3.3f} - 13.0 / 25 + double{0.1f} * 8;
    const double allDouble =
        4 * (1234567.891 * (32.0 / 50) * double{1.3f} + (36.0 / 50) * double{1.7f} * (3 / cycle64));
    // If both results were equal, the exact check that follows could not notice a change of
    // precision.
    ASSERT_NE(expected, allDouble);
    EXPECT_EQ(gameManager.GetSecEarnings(), expected);
}

TEST_F(GameManagerTest, EstimateLeavesOutAFactoryWithNoBottleTime) {
    hub.gameProperties.switchingBottleTime = 0;
    FactoryEntity& f = AddFactory("factory_1", true, 1);
    f.drinkEntity.drinkPrice = 10;
    f.drinkPriceBoxCoef = 1;
    f.drinkPriceCoef = 1;
    f.fillingTime = 0.5f;
    // 20 / 25 = 0.8 s, so the cycle would be 0.5 - 0.8 = -0.3 s.
    f.empChemistry = 20;  // takes 0.8 s off: the cycle would be negative
    log::Capture capture;
    double estimate = gameManager.GetSecEarnings();
    EXPECT_TRUE(std::isfinite(estimate));
    // Only the rate term is dropped. The price term still counts: 10 * 0.5 * 1 = 5, times 4 is 20.
    EXPECT_DOUBLE_EQ(estimate, 4 * 10 * 0.5);
    EXPECT_EQ(capture.Count(log::Level::Warning), 1);
}

// ---- skipping waits ----

TEST(CrystalSkipPrice, WholePartWithAFloorOfOne) {
    EXPECT_EQ(CrystalSkipPrice(10, 0.015f), 1);  // 0.15 is raised to 1
    EXPECT_EQ(CrystalSkipPrice(100, 0.015f), 1);
    EXPECT_EQ(CrystalSkipPrice(1000, 0.015f), 15);
    EXPECT_EQ(CrystalSkipPrice(3599, 0.015f), 53);  // 53.985 is truncated, not rounded
    EXPECT_EQ(CrystalSkipPrice(0, 0.015f), 1);
    EXPECT_EQ(CrystalSkipPrice(-50, 0.015f), 1);
    EXPECT_EQ(CrystalSkipPrice(std::numeric_limits<float>::quiet_NaN(), 0.015f), 1);
    // The product has to be limited before it becomes an int, because converting a float outside
    // the int range is undefined behaviour.
    EXPECT_EQ(CrystalSkipPrice(1e30f, 1), std::numeric_limits<int>::max());
}

TEST_F(GameManagerTest, SkipPriceFollowsTheRemoteRate) {
    // 125 * 0.1 = 12.5, cut to 12. The rate comes from the game properties, not from a constant.
    hub.gameProperties.crystalPerSec = 0.1f;
    EXPECT_EQ(gameManager.GetSkipPrice(125), 12);
}

// ---- rating prompt ----

class RatePromptTest : public GameManagerTest {
protected:
    // The prompt needs both flags. canShowRate is cleared by a refusal and returns once the date
    // has passed; needShowRate is cleared by rating or by the third refusal.
    RatePromptTest() {
        gameManager.rateUI = &window;
        core.needShowRate = true;
        core.canShowRate = true;
    }
    // What the save holds after a reload at the current clock.
    void Reload() { gameManager.CheckRateReturn(); }
    RateUI window;
};

TEST_F(RatePromptTest, ThreeRefusalsEndThePrompt) {
    gameManager.ShowRateUi();
    ASSERT_TRUE(window.IsShown());
    gameManager.CloseRate();
    EXPECT_FALSE(window.IsShown());
    EXPECT_EQ(core.rateDeniedCount, 1);
    EXPECT_FALSE(core.canShowRate);
    // The wait grows with the refusals, 1.5 days for each so far: 1.5 days now, 3 days after the
    // second.
    EXPECT_EQ(core.nextRateDate, FormatDateTime(clock.Now().AddSeconds(1.5 * 86400)));

    gameManager.ShowRateUi();
    EXPECT_FALSE(window.IsShown());  // declined: not before the date

    clock.Advance(1.5 * 86400 - 10);
    Reload();
    EXPECT_FALSE(core.canShowRate);  // ten seconds early
    // From ten seconds early to ten seconds past the date.
    clock.Advance(20);
    Reload();
    ASSERT_TRUE(core.canShowRate);
    gameManager.ShowRateUi();
    gameManager.CloseRate();
    EXPECT_EQ(core.nextRateDate, FormatDateTime(clock.Now().AddSeconds(3 * 86400)));

    clock.Advance(3 * 86400 + 1);
    Reload();
    gameManager.ShowRateUi();
    ASSERT_TRUE(window.IsShown());
    gameManager.CloseRate();
    EXPECT_EQ(core.rateDeniedCount, 3);
    EXPECT_FALSE(core.needShowRate);
    EXPECT_EQ(core.nextRateDate, "");

    // With needShowRate cleared and no date stored, even a year of waiting and a reload must not
    // bring the window back.
    clock.Advance(365.0 * 86400);
    Reload();
    gameManager.ShowRateUi();
    EXPECT_FALSE(window.IsShown());
}

TEST_F(RatePromptTest, RatingOnceEndsItAtOnce) {
    std::string opened;
    // The callback gets a string_view, which owns no characters, so the address is copied into a
    // string for the check after the call.
    gameManager.links.openUrl = [&](std::string_view url) { opened = url; };
    gameManager.ShowRateUi();
    gameManager.OpenPlayStore();
    EXPECT_FALSE(window.IsShown());
    EXPECT_EQ(opened, "https://play.google.com/store/apps/details?id=com.tallowbrook.quenchmoor");
    EXPECT_FALSE(core.needShowRate);
    gameManager.ShowRateUi();
    EXPECT_FALSE(window.IsShown());
}

TEST_F(RatePromptTest, AnUnreadableDateLetsThePromptReturn) {
    core.canShowRate = false;
    // Neither the day nor the time exists. Treating such a date as passed keeps a damaged save
    // from silencing the prompt for good.
    core.nextRateDate = "31/02/2026 25:61";
    log::Capture capture;
    Reload();
    EXPECT_TRUE(core.canShowRate);
    EXPECT_EQ(capture.Count(log::Level::Warning), 1);
}

TEST_F(RatePromptTest, ACountAlreadyPastTheLimitStillEndsIt) {
    // The refusal takes the count from 5 to 6, so the limit has to be tested as "three or more"; a
    // test for exactly three would never end the prompt.
    core.rateDeniedCount = 5;  // an edited or older save
    gameManager.CloseRate();
    EXPECT_FALSE(core.needShowRate);
}

}  // namespace
}  // namespace qm

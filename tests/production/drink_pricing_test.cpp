// Per-factory part prices and the drink price assembled from them.
#include <gtest/gtest.h>

#include "core/formatting.h"
#include "platform/text/localization.h"
#include "production/factories_manager.h"
#include "production_world.h"

namespace qm::testing {
namespace {

class DrinkPricing : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before Prepare, which builds the price lists. Ingredient prices are kept
        // once they exist, so a later change would leave the random factors in them.
        world.drinks.pricing.ingredientsChangeRange = {1, 1};  // no random factor: exact prices
        world.Prepare();
    }
    DrinkElements& Elements() { return world.hub.drinkElements; }
    // A column is a factory's index: each part's price list has one entry per factory, scaled by
    // that factory's base price.
    double Base(int column) { return world.Site(column).DrinkType()->basePrice; }

    ProductionWorld world;
};

// The water factory is number 0, so each part is read from entry 0 of its price list.
TEST_F(DrinkPricing, ADrinkCostsTheSumOfItsPartsInItsFactorysColumn) {
    FactoryEntity& water = world.Factory(0);
    DrinkEntity& drink = water.drinkEntity;
    drink.ingredientsId = {"lemon", "orange"};
    drink.labelEntities.resize(2);
    world.drinks.CalculateDrinkPrice(water);
    const DrinkTypeObject& type = *world.Site(0).DrinkType();
    // Guards the expected sum: with a single slot the deduction tested further down would already
    // apply.
    ASSERT_EQ(type.drinkPackagings[0].availableSlotTypes.size(), 2u) << "packaging a: colours add nothing";
    // Two ingredients, the packaging, and two labels that are both charged at the label1 price.
    const double expected =
        Elements().FindIngredient("lemon")->prices[0] + Elements().FindIngredient("orange")->prices[0] +
        type.drinkPackagings[0].prices[0] + 2 * Elements().FirstSlotOfType(SlotType::label1)->prices[0];
    EXPECT_DOUBLE_EQ(drink.drinkPrice, expected);

    // A packaging offering a single slot takes one primary-colour price off.
    world.Site(0).DrinkType()->drinkPackagings[0].availableSlotTypes = {SlotType::primeColor};
    // Only the drink is priced again; the part lists stay as they were, so the difference is
    // exactly the one deduction.
    world.drinks.CalculateDrinkPrice(water);
    EXPECT_DOUBLE_EQ(drink.drinkPrice,
                     expected - Elements().FirstSlotOfType(SlotType::primeColor)->prices[0]);
}

// With no ingredients or labels only packaging 0 is left, and its increase factor is raised to the
// power 0, which is 1. That leaves base price times packagingsPerc in every column.
TEST_F(DrinkPricing, TheDefaultDrinkIsWorthItsFirstPackaging) {
    for (int i = 0; i < 8; ++i) {
        EXPECT_DOUBLE_EQ(world.Factory(i).drinkEntity.drinkPrice,
                         Base(i) * world.drinks.pricing.packagingsPerc)
            << world.Factory(i).id;
    }
}

TEST_F(DrinkPricing, PartPricesScaleWithEachColumnsBasePrice) {
    const DrinkPricingSO& p = world.drinks.pricing;
    // Not researched by any laboratory element: the factor is 1 - ingredientsIncreaseCoef.
    const IngredientSO& lemon = *Elements().FindIngredient("lemon");
    ASSERT_EQ(lemon.prices.size(), 8u);
    // This is the research formula coef * index + 1 with the index -1, which stands for an
    // ingredient that is not researched.
    EXPECT_NEAR(lemon.prices[0], Base(0) * p.ingredientsPerc * (1 - p.ingredientsIncreaseCoef), 1e-9);
    // The ingredient share is divided by the number of ingredients the recipe can hold, so a full
    // recipe does not multiply it: here each one gets a third.
    EXPECT_NEAR(lemon.prices[2], Base(2) * p.ingredientsPerc * (1 - p.ingredientsIncreaseCoef) / 3, 1e-6)
        << "the third factory's recipe holds up to three ingredients";
    const DrinkTypeObject& soda = *world.Site(1).DrinkType();
    // The exponent is the packaging's index, here 2, while the base price follows the column, here
    // 4, although soda belongs to factory 1.
    EXPECT_NEAR(soda.drinkPackagings[2].prices[4],
                Base(4) * p.packagingsPerc * std::pow(1 + p.packagingsIncreaseCoef, 2), 1e-6);
    const CustomizationSlotSO& second = *Elements().FindSlot("custom_sec_color");
    EXPECT_NEAR(second.prices[3], Base(3) * p.secondColorPerc, 1e-6);
}

TEST_F(DrinkPricing, ResearchPositionRaisesIngredientPrices) {
    // Existing ingredient prices are kept by CheckDrinkCompPrices, so they must be emptied before
    // the new research positions can have an effect.
    for (IngredientSO& i : Elements().allIngredients)
        i.prices.clear();
    // Position 4 gives the factor 4 * coef + 1; everything else reports -1.
    world.drinks.labResearchIndex = [](const IngredientSO& i) { return i.id == "mango" ? 4 : -1; };
    world.drinks.CheckDrinkCompPrices();
    const DrinkPricingSO& p = world.drinks.pricing;
    EXPECT_NEAR(Elements().FindIngredient("mango")->prices[0],
                Base(0) * p.ingredientsPerc * (p.ingredientsIncreaseCoef * 4 + 1), 1e-6);
}

TEST_F(DrinkPricing, BuildingTheListsAgainKeepsIngredientsAndRebuildsTheRest) {
    // A real random range is needed here: with {1, 1} a second draw would give the same price and
    // go unnoticed.
    world.drinks.pricing.ingredientsChangeRange = {0.85f, 1.25f};
    for (IngredientSO& i : Elements().allIngredients)
        i.prices.clear();
    world.drinks.CheckDrinkCompPrices();
    // These are copies. A reference would compare each list with itself after the second build.
    const std::vector<double> ingredient = Elements().allIngredients[3].prices;
    const std::vector<double> packaging = world.Site(2).DrinkType()->drinkPackagings[1].prices;
    const std::vector<double> slot = Elements().allSlots[2].prices;
    // Ingredients must not be drawn again, and the rebuilt packaging and slot lists must be
    // replaced, not extended, or they would hold more entries than before.
    world.drinks.CheckDrinkCompPrices();
    EXPECT_EQ(Elements().allIngredients[3].prices, ingredient);
    EXPECT_EQ(world.Site(2).DrinkType()->drinkPackagings[1].prices, packaging);
    EXPECT_EQ(Elements().allSlots[2].prices, slot);
}

TEST_F(DrinkPricing, AShortPriceListIsLoggedAndPricedZero) {
    FactoryEntity& water = world.Factory(0);
    // One ingredient exists but has no prices, the other is unknown. Both add 0 to the sum, and
    // together they leave one error and one warning in the log.
    water.drinkEntity.ingredientsId = {"lemon", "no_such_thing"};
    Elements().FindIngredient("lemon")->prices.clear();
    // Created just before the call, so messages from the preparation are not counted.
    log::Capture capture;
    world.drinks.CalculateDrinkPrice(water);
    EXPECT_DOUBLE_EQ(water.drinkEntity.drinkPrice, world.Site(0).DrinkType()->drinkPackagings[0].prices[0]);
    EXPECT_EQ(capture.Count(log::Level::Error), 1);
    EXPECT_EQ(capture.Count(log::Level::Warning), 1);
}

TEST_F(DrinkPricing, TheDayTickRunsFromTheDrinksManager) {
    int days = 0;
    world.events.dayEndedEvent.Subscribe([&] { ++days; });
    // Only the difference is compared, so time already played before this point does not matter.
    const float played = world.hub.generalEntity.totalGameTime;
    world.Run(3.1);  // each day restarts at a full second, so frames add a little
    // A day lasts one second, so 3.1 s contain three full days and the start of a fourth.
    EXPECT_EQ(days, 3);
    EXPECT_NEAR(world.hub.generalEntity.totalGameTime - played, 3.1, 0.02);
}

// The main screen's "/min": boxes a minute from each tap's bottle and change times, times
// what a box pays (price x recipe x 4 x the employee's management factor, plus the finance
// factor); a stalled factory adds nothing and is named.
TEST_F(DrinkPricing, TheIncomeFigureIsWhatTheBoughtFactoriesPayAMinute) {
    // The two factories differ in taps, filling time, recipe factor and employees, so swapping any
    // of these values between them would change the result.
    FactoryEntity& water = world.Factory(0);
    FactoryEntity& soda = world.Factory(1);
    soda.isBought = true;
    water.tapEntities[1].isBought = true;  // two taps; soda has one
    water.fillingTime = 3.2f;
    soda.fillingTime = 2.2f;
    water.drinkPriceCoef = 2;
    soda.empManagement = 25;  // a manager doubles the drinks' part of the payment
    soda.empFinance = 75;     // and adds 2 a box
    // A bottle change consists of two halves of switchingBottleTime each, and no filling happens
    // during it.
    const double change = 2 * world.hub.gameProperties.switchingBottleTime;
    // Four drinks a box, with the recipe factor 2. Water's employee values are left alone, which
    // gives the factor 0.5 and the extra 0.5.
    const double waterBox = water.drinkEntity.drinkPrice * 2 * 4 * 0.5 + 0.5;
    const double sodaBox = soda.drinkEntity.drinkPrice * 1 * 4 * 1.0 + 2;
    // 60 s times two taps, divided by the seconds per bottle, gives bottles a minute; dividing by
    // 4 makes them boxes.
    const double waterPerMinute = 60 * 2 / (3.2 + change) / 4 * waterBox;
    const double sodaPerMinute = 60 * 1 / (2.2 + change) / 4 * sodaBox;
    EXPECT_DOUBLE_EQ(FactoriesManager::BoxPayment(water), waterBox);
    EXPECT_DOUBLE_EQ(FactoriesManager::BoxPayment(soda), sodaBox);

    struct Case {
        bool waterStalled, sodaStalled;
        double perMinute;
        std::string suffix;
    };
    const std::string stalled = L::Localize("Main.Stalled");  // the key itself without tables
    // The suffix names a count only while some factories still earn. When both are stalled it is
    // the bare word, without a number.
    const Case cases[] = {
        {false, false, waterPerMinute + sodaPerMinute, ""},
        {false, true, waterPerMinute, ", 1 " + stalled},
        {true, true, 0, ", " + stalled},
    };
    for (const Case& c : cases) {
        // Stalled means that the storage and the open box are both full. The running soda factory
        // is set one below each limit, to check the boundary.
        water.curLotCount = c.waterStalled ? water.storageCapacity : 0;
        water.drinksInBox = c.waterStalled ? water.maxDrinksInBox : 1;
        soda.curLotCount = c.sodaStalled ? soda.storageCapacity : soda.storageCapacity - 1;
        soda.drinksInBox = c.sodaStalled ? soda.maxDrinksInBox : soda.maxDrinksInBox - 1;
        // The tolerance is relative, so the case with 0 a minute must match exactly.
        EXPECT_NEAR(world.factories.IncomePerMinute().perMinute, c.perMinute, c.perMinute * 1e-6);
        // The text shows the figure stored by this update, so it has to run before the text is
        // read.
        world.drinks.UpdateGeneralDayEarning();
        EXPECT_EQ(world.drinks.GeneralDayEarningText(),
                  GeneralManager::FormatPrice(c.perMinute) + "/min" + c.suffix);
    }

    // Before boxes are taught every drink closes a box of its own.
    water.curLotCount = soda.curLotCount = 0;
    // A box now takes one drink instead of four but still pays the full box amount, which makes
    // the rate four times as high.
    world.SetTutor(TutorsType::increaseBoxes, false);
    const double perDrink = 4 * (waterPerMinute + sodaPerMinute);
    EXPECT_NEAR(world.factories.IncomePerMinute().perMinute, perDrink, perDrink * 1e-6);
}

}  // namespace
}  // namespace qm::testing

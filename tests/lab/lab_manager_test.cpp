// The laboratory's research: points flowing from item to item, what an investment gives and
// costs, and the ingredients the recipe stage sees unlocked.
#include "lab/lab_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/drink_elements.h"
#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "platform/content/content_folder.h"
#include "platform/content/content_loader.h"
#include "platform/datetime.h"

namespace qm {
namespace {

// Ten research items, each unlocking the ingredient of the same number, over a hub and game made
// by hand instead of the whole scene. The lab works on the fixture's own `elements`, so the tests
// read its results there.
class LabTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.coreValuesManager = &hub;
        for (int i = 0; i < 10; ++i) {
            const std::string id = "ing_" + std::to_string(i);
            hub.drinkElements.allIngredients.push_back(IngredientSO{id, id, id});
        }
        // A second loop, because the items keep pointers into allIngredients: adding ingredients
        // after taking a pointer could move the vector's storage and leave it dangling.
        for (int i = 0; i < 10; ++i) {
            LabElementSO e;
            e.id = "lab_" + std::to_string(i);
            e.researchingIngredientId = "ing_" + std::to_string(i);
            e.researchingIngredient = &hub.drinkElements.allIngredients[static_cast<std::size_t>(i)];
            elements.push_back(e);
        }
        // Each pair is the last rise a factor covers and the factor: rises 1 to 17 multiply the
        // price by 1.25, the 18th to the 70th by 1.07, and so on.
        data.investSteps = {{17, 1.25f}, {70, 1.07f}, {122, 1.04f}, {175, 1.02f}};
        hub.labEntity.investLevel = 1;
        hub.labEntity.boughtPrice = 6000;
        // Exactly the required level, so the level does not stand in the way of tests about other
        // things.
        hub.coreDataValues.rewardedLvl = hub.gameProperties.labRequiredLvl;
        lab = std::make_unique<LabManager>(hub, game, elements, data);
        lab->PrepareLabItems();
    }

    CoreValuesManager hub;
    ManualClock clock;
    GameManager game{clock};
    std::vector<LabElementSO> elements;
    LabDataSO data;
    std::unique_ptr<LabManager> lab;
};

// Each item needs its own number of points, and what is left over moves on: 130 less the first
// item's 100 leaves 30 for the second, which stays locked.
TEST_F(LabTest, PointsOverflowIntoTheNextItemAndUnlockItsIngredient) {
    EXPECT_EQ(elements[0].researchPoints, 100);
    EXPECT_EQ(elements[2].researchPoints, 200);
    lab->TakeLabPoints(130);  // 100 finish the first item, 30 go to the second
    EXPECT_TRUE(elements[0].isResearched);
    EXPECT_EQ(elements[1].currResearchPoints, 30);
    EXPECT_TRUE(hub.drinkElements.allIngredients[0].isAvailable);
    EXPECT_TRUE(lab->IsIngredientResearched("ing_0"));
    EXPECT_FALSE(hub.drinkElements.allIngredients[1].isAvailable);
    EXPECT_FALSE(lab->IsIngredientResearched("ing_1"));
    EXPECT_EQ(lab->CurrentIndex(), 1u);

    // Zero and negative amounts change nothing, so the second item keeps its 30.
    lab->TakeLabPoints(0);
    lab->TakeLabPoints(-50);
    EXPECT_EQ(elements[1].currResearchPoints, 30);
    lab->TakeLabPoints(1'000'000);  // everything, the rest dropped
    EXPECT_TRUE(lab->AllResearched());
    EXPECT_EQ(elements[9].currResearchPoints, elements[9].researchPoints);
    EXPECT_FALSE(lab->CurrentIndex().has_value());
}

TEST_F(LabTest, AnInvestmentGivesAFifthOfTheNeedFallingToATenthAndCostsMoreEachTime) {
    // Five investments give 95 points and the sixth brings 114, so the first item is finished and
    // 14 are left over.
    EXPECT_EQ(lab->InvestPoints(), 19);  // ceil(0.19 x 100): six investments finish the first item
    // {investLevel, price}
    const std::pair<int, double> prices[] = {{0, 1000}, {1, 1000}, {2, 1250},
                                             {18, 1000 * std::pow(1.25, 17)},
                                             {19, 1000 * std::pow(1.25, 17) * 1.07}};
    // Levels 0 and 1 both cost the starting 1000; level n above that has had n - 1 rises. Level 18
    // has had 17 at 1.25, about 44,409, and level 19 adds the first at 1.07.
    for (auto [level, price] : prices) {
        hub.labEntity.investLevel = level;
        lab->CalculateInvestCost();
        EXPECT_NEAR(lab->InvestCost(), price, price * 1e-6) << "investLevel " << level;
    }

    hub.labEntity.investLevel = 1;
    // The loop left the price of level 19 behind, so the cost is worked out again for level 1.
    lab->CalculateInvestCost();
    hub.coreDataValues.coinsCount = 100000;
    // Money is plentiful here, so the refusal can only come from the missing building.
    EXPECT_EQ(Perform(*lab, actions::InvestLab{}).Reason(), "the laboratory is not built");
    ASSERT_TRUE(Perform(*lab, actions::BuildLab{}));
    EXPECT_EQ(Perform(*lab, actions::BuildLab{}).Reason(), "already bought");
    // 100000 less the 6000 for the building; the refused second purchase took nothing.
    EXPECT_EQ(hub.coreDataValues.coinsCount, 94000);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(Perform(*lab, actions::InvestLab{}));
    EXPECT_TRUE(elements[0].isResearched);
    EXPECT_EQ(hub.labEntity.investLevel, 7);
    // Less than any price in the table, and the refused investment must leave the level at 7.
    hub.coreDataValues.coinsCount = 10;
    EXPECT_EQ(Perform(*lab, actions::InvestLab{}).Reason(), "not enough money");
    EXPECT_EQ(hub.labEntity.investLevel, 7);
}

TEST_F(LabTest, TheBuildingWaitsForTheLaboratorysLevel) {
    // Level 3 is refused and level 4 accepted, so reaching the required level is enough. The coins
    // cover the price both times.
    hub.gameProperties.labRequiredLvl = 4;
    hub.coreDataValues.rewardedLvl = 3;
    hub.coreDataValues.coinsCount = 100000;
    EXPECT_EQ(Perform(*lab, actions::BuildLab{}).Reason(), "the laboratory opens at a higher level");
    hub.coreDataValues.rewardedLvl = 4;
    EXPECT_TRUE(Perform(*lab, actions::BuildLab{}));
}

// A price table whose keys do not rise would freeze the price: refused, naming file and field.
TEST(LabContent, RefusesPriceStepsThatCannotBeReached) {
    // The shipped file is accepted first, so each refusal below comes from the one field changed.
    const nlohmann::ordered_json shipped = ContentFolder(FindContentFolder()).ReadJson(kLabDataFile);
    EXPECT_NO_THROW(ReadContent<LabDataSO>(shipped, "lab_data.json"));
    // The same place written two ways: a JSON pointer to change it, and the spelling expected in
    // the message.
    const std::pair<const char*, const char*> cases[] = {
        {"/investSteps/1/key", "investSteps[1].key"},
        {"/firstItemPoints", "firstItemPoints"},
        {"/investStartCost", "investStartCost"},
    };
    for (auto [pointer, field] : cases) {
        nlohmann::ordered_json j = shipped;
        j[nlohmann::ordered_json::json_pointer(pointer)] = 0;
        // Caught by hand rather than with EXPECT_THROW, because the message has to be examined
        // too.
        try {
            ReadContent<LabDataSO>(j, "lab_data.json");
            ADD_FAILURE() << field << " accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("lab_data.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace qm

// The rules of a level's rewards and of the prize cards: which band a draw falls in, what every
// dealt set holds, the best-prize picture, and the designers' table checked at load.
#include "progression/level_rewards.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/drink_elements.h"
#include "catalogue/factory_sites.h"
#include "progression/level_reward_content.h"
#include "platform/content/content_error.h"
#include "platform/content/content_folder.h"
#include "platform/json/record_json.h"
#include "support/test_temp_dir.h"

namespace qm {
namespace {

// Each row fits 5 + (level - 5) / 10, with an exact half rounded to the even number: level 10
// gives 5.5 and pays 6, while level 20 gives 6.5 and also pays 6. Rounding halves up would break
// the rows for 20 and 40. Levels that are not multiples of five, such as 4 and 51, pay 0.
TEST(LevelRewards, CrystalsEveryFifthLevelWithHalvesToEven) {
    const std::pair<int, int> cases[] = {{1, 0},  {4, 0},  {5, 5},  {10, 6}, {15, 6},  {20, 6}, {25, 7},
                                         {30, 8}, {35, 8}, {40, 8}, {45, 9}, {50, 10}, {51, 0}};
    for (auto [level, crystals] : cases)
        EXPECT_EQ(LevelCrystalReward(level), crystals) << "level " << level;
}

// The paying rows fit 100 + 70 for every three whole levels between the laboratory's level and the
// rewarded one. With the laboratory at 4, level 8 is one step on and gives 170, and level 14 is
// three steps on and gives 310; with it at 8 there is no step, so 100. Level 5 lies on the same
// beat of three as 8 but still pays nothing.
TEST(LevelRewards, LabPointsEveryThirdLevelFromEight) {
    // {level, laboratory's level, points}
    const int cases[][3] = {{5, 4, 0},    {7, 4, 0},    {8, 4, 170}, {9, 4, 0},
                            {11, 4, 240}, {14, 4, 310}, {8, 8, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelLabPoints(c[0], c[1]), c[2]) << "level " << c[0];
}

// The levels sit on both sides of each change of factor: 10 and 11, 40 and 41, 50 and 51. The
// factor does not simply fall with the level, as it rises again from 15 to 20 at 51.
TEST(LevelRewards, MoneyScalesTheEarningsByTheLevelsFactor) {
    const std::pair<int, double> cases[] = {{2, 30},  {10, 30}, {11, 25}, {40, 25},
                                            {41, 15}, {50, 15}, {51, 20}};
    for (auto [level, factor] : cases)
        EXPECT_DOUBLE_EQ(LevelMoneyReward(level, 2.0), 2.0 * factor) << "level " << level;
}

// With the default table, draws 0 to 19 are crystals, 20 to 84 the laboratory's band and 85
// onwards money. A laboratory draw turns into money when those prizes are closed, and also when
// the rewarded level is below the laboratory's required one, as with 3 against 4.
TEST(PrizeDraw, BandsGiveCrystalsThenLaboratoryPointsOnlyWhenOpenThenMoney) {
    const LevelPrizesSO table;
    PrizeDrawContext open{
        .rewardedLevel = 8, .level = 8, .secEarnings = 1, .labRequiredLevel = 4, .labPrizesOpen = true};
    PrizeDrawContext closed = open;
    closed.labPrizesOpen = false;
    PrizeDrawContext tooLow = open;
    tooLow.rewardedLevel = 3;
    struct Case {
        int r;
        const PrizeDrawContext* context;
        RewardType expected;
    } cases[] = {
        {0, &open, RewardType::Diamonds}, {19, &closed, RewardType::Diamonds},
        {20, &open, RewardType::Lab},     {84, &open, RewardType::Lab},
        {84, &closed, RewardType::Money}, {40, &tooLow, RewardType::Money},
        {85, &open, RewardType::Money},   {174, &open, RewardType::Money},
    };
    for (const Case& c : cases) {
        // A fresh generator with the same seed for each case keeps a case's count independent of
        // the cases before it.
        Random random{3};
        const PrizeClass prize = PrizeForDraw(c.r, table, *c.context, random);
        EXPECT_EQ(prize.rewardType, c.expected) << "r " << c.r;
        switch (prize.rewardType) {
            case RewardType::Diamonds:
                // The lower end of the crystal range can be drawn and the upper end cannot, so the
                // counts are 2 to 5.
                EXPECT_GE(prize.count, 2);
                EXPECT_LT(prize.count, 6);
                break;
            case RewardType::Lab:
                // 170 is what LevelLabPoints gives for level 8 with the laboratory at 4, so the
                // prize lies between 119 and 221. The small margin absorbs floating-point error.
                EXPECT_GE(prize.count, 0.7 * 170 - 1e-3);
                EXPECT_LE(prize.count, 1.3 * 170 + 1e-3);
                break;
            default:
                // The base is one coin a second times the factor 30, giving 27 to 42. The tooLow
                // context keeps this range too, because levels 3 and 8 share that factor.
                EXPECT_GE(prize.count, 0.9 * 30 - 1e-9);
                EXPECT_LE(prize.count, 1.4 * 30 + 1e-9);
        }
    }
}

TEST(PrizeDraw, EverySetHoldsOneCrystalPrizeAndAtMostTwoMoneyPrizes) {
    const LevelPrizesSO table;
    const PrizeDrawContext context{
        .rewardedLevel = 8, .level = 8, .secEarnings = 5, .labRequiredLevel = 4, .labPrizesOpen = true};
    // One generator runs through all the deals, so the sets differ from each other but the run can
    // be repeated exactly.
    Random random{11};
    for (int deal = 0; deal < 500; ++deal) {
        const std::vector<PrizeClass> prizes = GeneratePrizes(table, context, random);
        // A fatal check, because the limits below only make sense for a set of three.
        ASSERT_EQ(prizes.size(), 3u);
        int crystals = 0, money = 0;
        for (const PrizeClass& p : prizes) {
            crystals += p.rewardType == RewardType::Diamonds;
            money += p.rewardType == RewardType::Money;
            EXPECT_FALSE(p.toCollect);
        }
        // Exactly one crystal card leaves two places, which laboratory and money prizes share.
        EXPECT_EQ(crystals, 1);
        EXPECT_LE(money, 2);
    }
}

// Every prize has the count 1, so only the kind can decide. The winner stands last in the first
// list and in the middle of the second, which shows that position does not matter either.
TEST(PrizeDraw, BestPrizeRanksCrystalsThenLaboratoryThenMoney) {
    const auto prize = [](RewardType t) { return PrizeClass{t, 1, {}, false}; };
    EXPECT_EQ(BestPrize({prize(RewardType::Money), prize(RewardType::Lab), prize(RewardType::Diamonds)}),
              RewardType::Diamonds);
    EXPECT_EQ(BestPrize({prize(RewardType::Money), prize(RewardType::Lab), prize(RewardType::Money)}),
              RewardType::Lab);
    EXPECT_EQ(BestPrize({prize(RewardType::Money), prize(RewardType::Money)}), RewardType::Money);
}

class PrizeContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the folder's name, so tests that share this fixture
        // do not read each other's files.
        root_ = qm::testing::TestTempDir(
            "qm_prizes_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(root_ / "progression");
        for (const char* sprite : {"ingredients_apple", "ingredients_lemon", "ingredients_mint"})
            elements_.allIngredients.push_back(IngredientSO{sprite, sprite, sprite});
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Writes the table to disk and loads it back, giving the refusal's message, or an empty text
    // when the table is accepted. The temporary stream closes at the end of its statement, so the
    // file is complete before the loader opens it.
    std::string LoadError(const LevelPrizesSO& so) {
        std::ofstream(root_ / "progression/prizes.json") << json::ToJson(so).dump(2);
        try {
            LoadLevelPrizes(ContentFolder(root_.string()), elements_);
            return "";
        } catch (const ContentError& e) {
            return e.what();
        }
    }

    std::filesystem::path root_;
    DrinkElements elements_;
};

TEST_F(PrizeContentTest, RefusesTablesThatCannotDealOrPickTheirPictures) {
    EXPECT_EQ(LoadError(LevelPrizesSO{}), "");
    // Three effects is the largest number that the fixture's three pictures can serve.
    EXPECT_EQ(LoadError(LevelPrizesSO{.congratEffects = 3}), "");

    // Each case changes a single field of the default table, so the refusal can only come from
    // that field. Equal ends are refused for crystalsCount, since an upper end that is not drawn
    // would leave nothing to choose.
    struct Case {
        LevelPrizesSO so;
        const char* field;
    } cases[] = {
        {{.congratEffects = 4}, "congratEffects"},  // three distinct ingredient pictures only
        {{.crystalsWeight = 0}, "crystalsWeight"},      {{.moneyWeight = -1}, "moneyWeight"},
        {{.crystalsCount = {4, 4}}, "crystalsCount.y"}, {{.moneyFactor = {1.4f, 0.9f}}, "moneyFactor.y"},
    };
    for (const Case& c : cases) {
        const std::string error = LoadError(c.so);
        // The message has to name both the file and the field, so that a designer can find the bad
        // value.
        EXPECT_NE(error.find("prizes.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

// The fixture now holds four ingredients but still three different pictures, so a request for four
// effects is refused just as before.
TEST_F(PrizeContentTest, TheSameIngredientPictureTwiceCountsOnce) {
    elements_.allIngredients.push_back(IngredientSO{"apple2", "apple2", "ingredients_apple"});
    EXPECT_NE(LoadError(LevelPrizesSO{.congratEffects = 4}).find("congratEffects"), std::string::npos);
}

// A factory's badge follows its site's level; a badge naming no site or drink is refused by name.
TEST_F(PrizeContentTest, LevelBadgesFollowTheirSitesAndNameWhatTheyShow) {
    // Two sites and two drinks make 1 the last valid index of each, and 2 the first one refused
    // below.
    FactorySitesCatalogue sites;
    sites.sites = {FactorySiteSO{.mId = "factory_1"}, FactorySiteSO{.mId = "factory_2", .requiredLevel = 3}};
    elements_.allDrinkTypes.resize(2);
    // Wraps one reward in a table, loads it, and gives back either the level it ended up with or
    // the refusal's message, so both outcomes are compared as text.
    auto load = [&](const std::string& rewards) {
        std::ofstream(root_ / "progression/level_rewards.json") << "{\"rewards\": [" << rewards << "]}";
        try {
            const LevelUpRewardsSO table = LoadLevelUpRewards(ContentFolder(root_.string()), sites, elements_);
            return std::to_string(table.rewards.front().level);
        } catch (const ContentError& e) {
            return std::string(e.what());
        }
    };
    // The file says level 9, but index 1 is the second site, whose required level 3 replaces it.
    // The drink badge on the next line has no site to follow and keeps its own 6.
    EXPECT_EQ(load(R"({"rewardType": 0, "sprite": "factory_built", "factoryIndex": 1, "level": 9})"), "3");
    EXPECT_EQ(load(R"({"rewardType": 1, "sprite": "icon_bottle", "level": 6, "drinkTypeIndex": 1})"), "6");
    const std::pair<const char*, const char*> bad[] = {
        {R"({"rewardType": 0, "sprite": "factory_built", "factoryIndex": 2})", "rewards[0].factoryIndex"},
        {R"({"rewardType": 1, "sprite": "icon_bottle", "drinkTypeIndex": 2})", "rewards[0].drinkTypeIndex"},
        {R"({"rewardType": 2, "sprite": "icon_bottle"})", "rewards[0].rewardType"},
        {R"({"rewardType": 1, "sprite": ""})", "rewards[0].sprite"},
    };
    for (auto [text, field] : bad) {
        const std::string error = load(text);
        EXPECT_NE(error.find("level_rewards.json"), std::string::npos) << error;
        EXPECT_NE(error.find(field), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace qm

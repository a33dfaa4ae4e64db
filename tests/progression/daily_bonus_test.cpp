// The daily bonus against the clock: what a new streak pays, when the next day is due, when a
// streak starts over, and what a clock set back or an unreadable date does to it.
#include "progression/daily_bonus_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "platform/content/content_folder.h"
#include "platform/content/content_loader.h"
#include "platform/datetime.h"
#include "platform/random.h"
#include "platform/scene/canvas.h"
#include "platform/scene/label.h"
#include "platform/text/localization.h"

namespace qm {
namespace {

constexpr double kHour = 3600;

class DailyBonusTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.coreValuesManager = &hub;
        L::SetText("en", "DailyBonus.Streak", "Day streak: {0}");
        L::SetText("en", "DailyBonus.Collect", "Collect!");
        L::SetText("en", "DailyBonus.NextInHours", "Next reward in {0}h {1}m");
        L::SetText("en", "DailyBonus.NextInMinutes", "Next reward in {0}m {1}s");
        Start();
    }
    // A start of the game: a fresh manager reads the streak kept in the core record.
    void Start() {
        daily = std::make_unique<DailyBonusManager>(*canvas, hub, game, clock, random, table);
        daily->BuildMenuButton(*canvas);
        daily->links.giveLabPoints = [this](double points) { labPoints += points; };
        daily->CheckDayReward();
        daily->CheckDailyRewardBtn();
    }
    bool Claim() { return Perform(*daily, actions::ClaimDailyBonus{}).Done(); }
    DailyBonusHolder& Holder() { return hub.coreDataValues.dailyBonusHolder; }
    std::string MenuText() { return std::string(daily->GetWidgets().menuText->Text()); }

    CoreValuesManager hub;
    ManualClock clock{DateTime{1'800'000'000, 0}};
    GameManager game{clock};
    Random random{7};
    DailyBonusSO table = LoadDailyBonus(ContentFolder(FindContentFolder()));
    std::unique_ptr<Node> canvas = MakeCanvasRoot("Canvas");
    std::unique_ptr<DailyBonusManager> daily;  // after the canvas: its widgets live there
    double labPoints = 0;
};

TEST_F(DailyBonusTest, ANewStreakPaysByDayAndEarnings) {
    ASSERT_EQ(Holder().currBonuses.size(), 8u);
    // Earnings below 100 a second count as 100.
    EXPECT_EQ(Holder().currBonuses[0].amount, 1000);
    EXPECT_EQ(Holder().currBonuses[1].amount, 36000);  // 100 x 19.09^2, down to a multiple of 500
    const DailyBonusType kinds[] = {DailyBonusType::money, DailyBonusType::money,    DailyBonusType::lab,
                                    DailyBonusType::money, DailyBonusType::crystals, DailyBonusType::money,
                                    DailyBonusType::lab,   DailyBonusType::crystals};
    const double others[] = {0, 0, 250, 0, 6, 0, 550, 18};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(Holder().currBonuses[i].bonusType, kinds[i]) << "day " << i + 1;
        if (kinds[i] == DailyBonusType::money) {
            EXPECT_EQ(std::fmod(Holder().currBonuses[i].amount, 500.0), 0) << "day " << i + 1;
        } else {
            EXPECT_EQ(Holder().currBonuses[i].amount, others[i]) << "day " << i + 1;
        }
    }
    // With nothing left to research, the laboratory days pay crystals.
    const auto researched = GenerateAllDays(table, 50, true);
    EXPECT_EQ(researched[2].bonusType, DailyBonusType::crystals);
    EXPECT_EQ(researched[2].amount, 7);
    EXPECT_EQ(researched[6].amount, 15);
}

TEST_F(DailyBonusTest, AFreshGameClaimsAtOnceAndTheNextDayWaitsADay) {
    EXPECT_TRUE(daily->IsClaimable());
    EXPECT_EQ(MenuText(), "Collect!");
    const double coins = hub.coreDataValues.coinsCount;
    ASSERT_TRUE(Claim());
    EXPECT_EQ(hub.coreDataValues.coinsCount, coins + 1000);
    EXPECT_EQ(Holder().currDayCount, 1);
    EXPECT_EQ(MenuText(), "Day streak: 1");
    EXPECT_EQ(Perform(*daily, actions::ClaimDailyBonus{}).Reason(), "the next reward is not due yet");
    EXPECT_EQ(Holder().currDayCount, 1);

    // The countdown runs with the game: a day later the button asks again.
    daily->Timer(86400 - 0.5f);
    EXPECT_FALSE(daily->IsClaimable());
    daily->Timer(0.45f);
    EXPECT_TRUE(daily->IsClaimable());
    EXPECT_EQ(MenuText(), "Collect!");
    ASSERT_TRUE(Claim());
    ASSERT_TRUE(Claim() == false);
    daily->Timer(86400);
    ASSERT_TRUE(Claim());  // day 3: laboratory points
    EXPECT_EQ(labPoints, 250);
}

// Day 1 claimed, then the game starts again after `offset` (negative: the clock was set back).
TEST_F(DailyBonusTest, TheStreakAgainstTheClockAtTheNextStart) {
    struct Case {
        const char* name;
        double offset;
        bool claimable;
        int dayCount;           // days claimed in the streak after the start
        float maxTimeLeft;      // the wait never exceeds this
    } cases[] = {
        {"23 h later", 23 * kHour, false, 1, 3600},
        {"24 h later", 24 * kHour, true, 1, 0},
        {"47 h later", 47 * kHour, true, 1, 0},
        {"49 h later: a new streak", 49 * kHour, true, 0, 0},
        {"clock set back 5 h", -5 * kHour, false, 1, 86400},
        {"clock set back 3 days", -72 * kHour, false, 1, 86400},
    };
    const DateTime claimedAt = clock.Now();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.Set(claimedAt);
        Holder() = {};
        Start();
        ASSERT_TRUE(Claim());
        clock.Advance(c.offset);
        Start();
        EXPECT_EQ(daily->IsClaimable(), c.claimable);
        EXPECT_EQ(Holder().currDayCount, c.dayCount);
        EXPECT_LE(daily->TimeLeft(), c.maxTimeLeft);
        EXPECT_EQ(Claim(), c.claimable);  // the day claimed is never granted twice
    }
}

TEST_F(DailyBonusTest, AnUnreadableDateLeavesTheStreakAsItIs) {
    ASSERT_TRUE(Claim());
    ASSERT_TRUE(Claim() == false);
    daily->Timer(86400);
    ASSERT_TRUE(Claim());
    const DailyBonusHolder before = [&] {
        DailyBonusHolder h = Holder();
        h.currDayDate = "yesterday-ish";
        return h;
    }();
    Holder() = before;
    Start();
    EXPECT_EQ(Holder(), before);  // same rewards, same day, the text kept for a look
    // The wait is the one the game starts with: nothing, so the day is claimed now and dated.
    EXPECT_TRUE(daily->IsClaimable());
    ASSERT_TRUE(Claim());
    EXPECT_EQ(Holder().currDayCount, 3);
    EXPECT_TRUE(ParseDateTime(Holder().currDayDate).has_value());
}

TEST_F(DailyBonusTest, AfterTheEighthDayTheButtonShowsAStreakOfNought) {
    for (int day = 0; day < 7; ++day) {
        ASSERT_TRUE(Claim());
        daily->Timer(86400);
    }
    ASSERT_TRUE(Claim());
    EXPECT_EQ(Holder().currDayCount, 0);
    EXPECT_FALSE(daily->IsClaimable());
    EXPECT_EQ(MenuText(), "Day streak: 0");
}

// A day that would give nothing, an unknown kind, no money picture: refused, naming the field.
TEST(DailyBonusContent, RefusesStreaksThatWouldGiveNothing) {
    const nlohmann::ordered_json shipped = ContentFolder(FindContentFolder()).ReadJson(kDailyBonusFile);
    const std::pair<std::function<void(nlohmann::ordered_json&)>, const char*> cases[] = {
        {[](auto& j) { j["days"][0] = "crystals"; }, "days[0]"},  // -10 + 4 x 0 crystals
        {[](auto& j) { j["days"][1] = "gold"; }, "days[1]"},
        {[](auto& j) { j["labPoints"]["start"] = -200; }, "days[2]"},
        {[](auto& j) { j["days"] = nlohmann::ordered_json::array(); }, "days"},
        {[](auto& j) { j["moneyAmountSprites"] = nlohmann::ordered_json::array(); }, "moneyAmountSprites"},
        {[](auto& j) { j["roundTo"] = 0; }, "roundTo"},
    };
    EXPECT_NO_THROW(ReadContent<DailyBonusSO>(shipped, "daily_bonus.json"));
    for (const auto& [change, field] : cases) {
        nlohmann::ordered_json j = shipped;
        change(j);
        try {
            ReadContent<DailyBonusSO>(j, "daily_bonus.json");
            ADD_FAILURE() << field << " accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("daily_bonus.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

TEST(DailyBonusCountdown, HoursAndMinutesFromAnHourUpMinutesAndSecondsBelow) {
    L::SetText("en", "DailyBonus.NextInHours", "Next reward in {0}h {1}m");
    L::SetText("en", "DailyBonus.NextInMinutes", "Next reward in {0}m {1}s");
    EXPECT_EQ(CountdownText(3900), "Next reward in 1h 5m");
    EXPECT_EQ(CountdownText(270), "Next reward in 4m 30s");
    EXPECT_EQ(CountdownText(0), "");
}

}  // namespace
}  // namespace qm

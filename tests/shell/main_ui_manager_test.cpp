// The main screen: colour scales, the level bar, shakes, coin bursts, the text punch, picture fitting, the
// window protocol and the packaging preview's tinted layers.
#include "shell/main_ui_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/drink_elements_loader.h"
#include "core/core_values_manager.h"
#include "core/economy_events.h"
#include "core/game_manager.h"
#include "platform/app/game_time.h"
#include "platform/content/content_folder.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/routine/routine_scheduler.h"
#include "platform/scene/bar.h"
#include "platform/scene/canvas.h"
#include "platform/scene/display_preferences.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/tween/tween_manager.h"
#include "records/records.h"

namespace qm {
namespace {

// Runs the main screen on a bare canvas and checks what its widgets and nodes show. Frames moves
// game and real time on together by 1/60 s and ticks the tweens, the routines and the screen in
// that order, so shakes, bursts and flashes play out at a known pace. The screen reads levels,
// dates and limits from the shared hub, while anyWindowOpen and game.canDrag are state it changes
// for others. The packaging and colour conversion tests at the end need no screen and stand
// outside the fixture.
class MainScreen : public ::testing::Test {
protected:
    MainScreen() {
        game.coreValuesManager = &hub;
        hub.gameProperties.maxGeneralLevel = 40;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            time.deltaTime = time.unscaledDeltaTime = 1.0f / 60;
            time.time += time.deltaTime;
            time.unscaledTime += time.deltaTime;
            tweens.Tick(time);
            scheduler.Tick(time);
            ui.Update(time.deltaTime);
        }
    }

    CoreValuesManager hub;
    // The fixed start is 2027-01-15 08:00 UTC, which the date test counts on.
    ManualClock clock{DateTime{1'800'000'000, 0}};
    GameManager game{clock};
    EconomyEvents events;
    RoutineScheduler scheduler;
    TweenManager tweens;
    GameTime time;
    std::unique_ptr<Node> canvas = MakeCanvasRoot("Canvas");
    bool anyWindowOpen = false;
    Random random{3};
    // The screen is built from the members above it, so it must stay last.
    MainUIManager ui{*canvas, hub, game, events, tweens, scheduler, clock, anyWindowOpen, random};
};

TEST_F(MainScreen, ColourInRangeWalksTheLimits) {
    const std::vector<int> ranges{10, 20};
    const std::vector<Color> colors{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    struct Case {
        float value;
        std::size_t colour;
    };
    // A limit belongs to the step below it: 10 still takes colour 0 and 20 colour 1, while 25 is
    // past both limits and takes colour 2. A negative value does not take the first colour: -1
    // gives colour 1.
    for (const Case& c : {Case{15, 1}, Case{25, 2}, Case{-1, 1}, Case{0, 0}, Case{10, 0}, Case{20, 1}}) {
        EXPECT_EQ(MainUIManager::GetColorInRange(c.value, ranges, colors), colors[c.colour]) << c.value;
    }
    // Fewer colours than steps: the last colour, never a read past the list.
    EXPECT_EQ(MainUIManager::GetColorInRange(25, ranges, {{1, 0, 0, 1}, {0, 1, 0, 1}}), (Color{0, 1, 0, 1}));

    ui.numRanges = {30, 70};
    ui.numColors = {{1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}};
    // Here a value on a limit belongs to the step above, the opposite of GetColorInRange: 29 takes
    // the first colour and 30 the second.
    EXPECT_EQ(ui.ConvertNumToColor(29), ui.numColors[0]);
    EXPECT_EQ(ui.ConvertNumToColor(30), ui.numColors[1]);
    EXPECT_EQ(ui.ConvertNumToColor(500), ui.numColors[2]);
    ui.popularityLevelRanges = {10, 25, 50};
    EXPECT_EQ(ui.GetPopularityLevel(5), 0);
    // The level is the number of limits passed: 26 is past 10 and 25, so 2.
    EXPECT_EQ(ui.GetPopularityLevel(26), 2);
    EXPECT_EQ(ui.GetPopularityLevel(90), 3);
}

TEST_F(MainScreen, LevelBarReadsBonusBelowTheTopAndMaxLvlAtIt) {
    CoreDataValuesEntity& core = hub.coreDataValues;
    core.rewardedLvl = 3;
    core.currExpLvl = 60;
    core.fullExpLvl = 240;
    ui.SetupLvlBar();
    EXPECT_EQ(ui.Widgets().levelText->PlainText(), "BONUS");
    EXPECT_FLOAT_EQ(ui.Widgets().levelBar->Value(), 0.25f);

    // A queued prize fills the bar; its button shows only once the level-up window exists.
    core.levelUpReward = {4};
    ui.SetupLvlBar();
    EXPECT_FLOAT_EQ(ui.Widgets().levelBar->Value(), 1);
    EXPECT_FALSE(ui.Widgets().newLevelButton->IsActiveSelf());
    int shown = 0;
    ui.links.showLevelReward = [&] { ++shown; };
    ui.SetupLvlBar();
    EXPECT_TRUE(ui.Widgets().newLevelButton->IsActiveSelf());

    // Level 40 is the maximum set in the fixture. The prize queued above is still there, yet the
    // button must hide.
    core.rewardedLvl = 40;
    ui.SetupLvlBar();
    EXPECT_EQ(ui.Widgets().levelText->PlainText(), "max lvl");
    EXPECT_FLOAT_EQ(ui.Widgets().levelBar->Value(), 1);
    EXPECT_FALSE(ui.Widgets().newLevelButton->IsActiveSelf());
}

TEST_F(MainScreen, AShakeEndsAtRestAndASecondRequestIsIgnored) {
    Node& item = canvas->AddChild("Item");
    item.SetPosition({200, 300});
    // A rest angle other than 0 shows that the shake returns to where it began, not to zero.
    item.SetRotation(5);
    {
        log::Capture capture;
        // Equal values are refused too: the decrease must start strictly before the shake ends.
        ui.ShakeUiItem(item, 1, 1, 4);
        EXPECT_TRUE(
            capture.Has(log::Level::Error, "decreasePoint must be less than totalShakeDuration...Exiting"));
    }
    ui.ShakeUiItem(item, 1, 0.5f, 4);
    Frames(3);
    const Vec2 moved = item.Position();
    EXPECT_NE(moved, (Vec2{200, 300}));
    ui.ShakeUiItem(item, 1, 0.2f, 30);  // already shaking: left alone
    float largestTurn = 0;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        largestTurn = std::max(largestTurn, std::fabs(item.Rotation() - 5));
    }
    // The ignored request asked for 30, so a turn above 4 would mean it had taken over.
    EXPECT_LE(largestTurn, 4.0f + 1e-4f);
    Frames(60);
    EXPECT_EQ(item.Position(), (Vec2{200, 300}));
    EXPECT_FLOAT_EQ(item.Rotation(), 5);
}

struct CoinCount {
    int made = 0;
    int flying = 0;
};
// Walks the whole tree below the node, since coins may sit at any depth. Destroyed coins are left
// out, and an active one counts as flying.
void CountCoins(const Node& node, CoinCount& count) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const Node& child = node.Child(i);
        if (child.Name() == "Coin" && !child.IsDestroyed()) {
            ++count.made;
            count.flying += child.IsActiveSelf();
        }
        CountCoins(child, count);
    }
}

// Coins hide when they land and fly again in the next burst, so bursts one after another
// make no new nodes; bursts at once take coins of their own, beyond those kept ready.
TEST_F(MainScreen, CoinsOfALandedBurstFlyAgainInTheNext) {
    const auto coins = [&] {
        CoinCount count;
        CountCoins(*canvas, count);
        return count;
    };
    // Counted and not assumed, so the test holds for any ready supply of 4 or more.
    const int kept = coins().made;
    ASSERT_GE(kept, 4);
    ui.MoneyAnimation({100, 100}, {400, 50}, 4, 90, true);
    Frames(15);
    EXPECT_EQ(coins().flying, 4);
    Frames(150);  // burst, pause, flight and the wait on the counter: under 2 s
    EXPECT_EQ(coins().flying, 0);
    EXPECT_EQ(coins().made, kept);

    // Bursts at once, more coins than are kept ready: the extra ones are made, then kept.
    const int bursts = kept / 4 + 1;
    // Enough bursts to run past the supply whatever its size: with 8 kept, 3 bursts want 12 coins
    // and 4 must be made.
    for (int i = 0; i < bursts; ++i)
        ui.MoneyAnimation({100, 100}, {400, 50}, 4, 90, true);
    Frames(15);
    EXPECT_EQ(coins().flying, 4 * bursts);
    EXPECT_EQ(coins().made, 4 * bursts);
    Frames(150);
    EXPECT_EQ(coins().flying, 0);
    ui.MoneyAnimation({100, 100}, {400, 50}, 4, 90, true);
    Frames(15);
    EXPECT_EQ(coins().made, 4 * bursts);
}

TEST_F(MainScreen, ProgressTextPunchesOnceWithinItsTime) {
    Node& text = canvas->AddChild("Text");
    ui.UpgradeProgressTextAnim(text);
    Frames(3);
    const Vec2 during = text.Scale();
    EXPECT_NE(during, (Vec2{1, 1}));
    ui.UpgradeProgressTextAnim(text);  // ignored: the first punch still runs
    Frames(1);
    Frames(10);
    EXPECT_EQ(text.Scale(), (Vec2{1, 1}));
}

// With reduced motion nothing shakes or punches; the money counter only flashes.
TEST_F(MainScreen, ReducedMotionLeavesEveryElementStillAndTheMoneyOnlyFlashes) {
    DisplayPreferences::SetCurrent({.reducedMotion = true});
    Node& item = canvas->AddChild("Item");
    item.SetPosition({200, 300});
    Node& text = canvas->AddChild("Text");
    Node& money = *ui.Widgets().money;
    const Vec2 moneyAt = money.Position();
    ui.ShakeUiItem(item, 1, 0.5f, 4);
    ui.UpgradeProgressTextAnim(text);
    ui.ShakeMoney();
    // Checked on each frame, because a shake could be back at rest by the last one.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_EQ(item.Position(), (Vec2{200, 300}));
        EXPECT_EQ(text.Scale(), (Vec2{1, 1}));
        EXPECT_EQ(money.Position(), moneyAt);
        EXPECT_FLOAT_EQ(ui.Widgets().moneyText->FontSize(), 48);
    }
    EXPECT_NE(ui.Widgets().moneyText->GetColor(), Color::White());  // the flash runs
    // The preference outlives the test, so it has to be put back. The checks above are EXPECT,
    // which carry on after a failure, so this line is still reached.
    DisplayPreferences::SetCurrent({});
}

TEST_F(MainScreen, PicturesFitTheirBoxKeepingTheirShape) {
    Node& image = canvas->AddChild("Image");
    image.SetPosition({100, 100});
    image.SetSize({200, 100});
    // The node's current size is the box: 400 x 100 in 200 x 100 is halved to 200 x 50.
    MainUIManager::SetupImage(image, "icon_coin", {400, 100}, SpriteAlign::center);
    EXPECT_EQ(image.Size(), (Vec2{200, 50}));  // too wide: down to the width
    // SetupImage overwrote the size with the fitted one, so the box is restored before the next
    // picture.
    image.SetSize({200, 100});
    MainUIManager::SetupImage(image, "icon_coin", {100, 400}, SpriteAlign::bottom);
    EXPECT_EQ(image.Size(), (Vec2{25, 100}));  // too tall: down to the height
    image.SetSize({200, 100});
    image.SetPosition({100, 100});
    MainUIManager::SetupImage(image, "icon_coin", {50, 40}, SpriteAlign::bottom);
    EXPECT_EQ(image.Size(), (Vec2{50, 40}));  // small: its own size, standing on the bottom edge
    // y grows downwards and the position is the centre: the box ends at 100 + 50 = 150, so a
    // picture 40 high is centred at 130.
    EXPECT_FLOAT_EQ(image.Position().y + image.Size().y / 2, 100 + 100.0f / 2);
    EXPECT_EQ(image.GetImage()->ArtId(), "icon_coin");
}

TEST_F(MainScreen, WindowProtocolBlocksTheTownUntilClosedWithTheTownBack) {
    bool blocked = false;
    int refreshes = 0;
    ui.links.setTownBlocked = [&](bool b) { blocked = b; };
    ui.links.updateFactoriesPart = [&] { ++refreshes; };
    // Opening sets the shared flag, blocks the town and stops dragging together; closing with true
    // has to undo all three.
    ui.SetupWindowLabel("Factory");
    EXPECT_TRUE(anyWindowOpen);
    EXPECT_TRUE(blocked);
    EXPECT_FALSE(game.canDrag);
    EXPECT_EQ(ui.Widgets().windowLabelText->PlainText(), "Factory");
    EXPECT_FALSE(ui.Widgets().bottomBar->IsActiveSelf());

    ui.CloseWindowLabel(false);  // handing over to another window: the town stays away
    EXPECT_TRUE(anyWindowOpen);
    EXPECT_TRUE(blocked);
    ui.CloseWindowLabel(true);
    EXPECT_FALSE(anyWindowOpen);
    EXPECT_FALSE(blocked);
    EXPECT_TRUE(game.canDrag);
    EXPECT_FALSE(ui.Widgets().windowLabel->IsActiveSelf());
    EXPECT_TRUE(ui.Widgets().bottomBar->IsActiveSelf());
    EXPECT_GE(refreshes, 2);
}

TEST_F(MainScreen, DateCountsGameDaysFromTheFirstDay) {
    hub.generalEntity.firstGameDate = "2026-12-23 10:00:00 +00:00";
    hub.gameProperties.secsInOneGameDay = 600;
    // 1300 s at 600 s a day is 2 whole days, and the rest is dropped: 23 + 2 = 25.
    hub.generalEntity.totalGameTime = 1300;  // two days and a bit
    EXPECT_EQ(ui.DateText(), "25 dec");
    hub.generalEntity.firstGameDate = "not a date";  // unreadable: the calendar starts today
    EXPECT_EQ(ui.DateText(), "17 jan");              // 2027-01-15 08:00 UTC plus two days and a bit
}

TEST(PackagingPreview, LayersAreTintedInValueStepsOfTheirSlotColour) {
    CoreValuesManager hub;
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadDrinkElements(FindContentFolder(), hub.drinkElements, errors));
    const std::vector<PackagingArtSO> art = LoadPackagingArt(ContentFolder(FindContentFolder()));
    PackagingPreview preview;
    // The preview holds pointers, so art and hub must outlive it.
    preview.art = &art;
    preview.elements = &hub.drinkElements;

    DrinkEntity drink;
    drink.drinkTypeId = "water";
    drink.drinkPackagingId = "a";
    drink.fluidColor = {0.2f, 0.5f, 0.9f, 1};
    drink.colorsIds = {"color_red", "color_blue"};
    auto root = MakeCanvasRoot("Canvas");
    Node& node = root->AddChild("Preview");
    node.SetSize({100, 190});
    ASSERT_TRUE(preview.SetupFullDrink(drink, node));

    const Color red = hub.drinkElements.FindColor("color_red")->color;
    const Hsv base = ToHsv(red);
    auto tintOf = [&](const char* part) {
        return node.Find(std::string("Parts/") + part)->GetImage()->Tint();
    };
    EXPECT_NEAR(ToHsv(tintOf("primeColor")).v, base.v, 1e-4);
    EXPECT_NEAR(ToHsv(tintOf("primeColorShadow")).v, base.v - 0.04f, 1e-4);
    EXPECT_NEAR(ToHsv(tintOf("primeColorBright")).v, std::min(1.0f, base.v + 0.04f), 1e-4);
    EXPECT_NEAR(ToHsv(tintOf("primeColorShadow")).h, base.h, 1e-4);
    const Color blue = hub.drinkElements.FindColor("color_blue")->color;
    EXPECT_NEAR(ToHsv(tintOf("secColorShadow")).v, ToHsv(blue).v - 0.04f, 1e-4);
    EXPECT_EQ(tintOf("fluid"), drink.fluidColor);
    EXPECT_EQ(tintOf("empty"), Color::White());  // drawn as it is

    // Both calls are static and get only the node, so the fill level has to live there.
    PackagingPreview::SetFluidFill(node, 0.45f);
    EXPECT_FLOAT_EQ(PackagingPreview::FluidFill(node), 0.45f);

    // Rebuilt on another packaging: only the new layers remain.
    drink.drinkPackagingId = "b";
    ASSERT_TRUE(preview.SetupFullDrink(drink, node));
    EXPECT_EQ(node.Find("Parts/fluid")->GetImage()->ArtId(), "pack_can_fluid");
    drink.drinkTypeId = "no_such_drink";
    // An unknown drink type fails and also clears the layers of the previous drink, so no stale
    // picture stays.
    EXPECT_FALSE(preview.SetupFullDrink(drink, node));
    EXPECT_EQ(node.Find("Parts"), nullptr);
}

TEST(PackagingPreview, HsvRoundTrips) {
    // Grey has no hue and black has neither hue nor saturation, the cases where a conversion could
    // divide by zero.
    for (Color c : {Color{1, 0, 0, 1}, Color{0.2f, 0.6f, 0.3f, 1}, Color{0.92f, 0.92f, 0.92f, 1},
                    Color{0, 0, 0, 1}, Color{0.1f, 0.2f, 0.95f, 0.5f}}) {
        // HSV carries no alpha, so it is passed separately and must come back exactly.
        const Color back = FromHsv(ToHsv(c), c.a);
        EXPECT_NEAR(back.r, c.r, 1e-5);
        EXPECT_NEAR(back.g, c.g, 1e-5);
        EXPECT_NEAR(back.b, c.b, 1e-5);
        EXPECT_EQ(back.a, c.a);
    }
}

}  // namespace
}  // namespace qm

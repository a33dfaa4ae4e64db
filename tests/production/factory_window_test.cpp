// The factory window against the production loop: the animations last as long as production
// waits, the storage follows its own upgrade, the close-drink control and the closing guard;
// and the site in the town: taps versus drags, the box ring and the floating amount.
#include <gtest/gtest.h>

#include <vector>

#include "factory_window_world.h"
#include "fake_views.h"
#include "platform/scene/button.h"
#include "platform/scene/label.h"
#include "production/factory_ui/factor_env_icon_script.h"

namespace qm::testing {
namespace {

// Frames from the start of a bottle change on tap 0 until its drink is in the box.
int FramesOfOneBottleChange(FactoryWindowWorld& world) {
    // First runs until a change begins. The guard of 2000 frames, about 33 s, keeps a tap that
    // does not switch from hanging the test; the result is then 0.
    TapEntity& tap = world.w.Factory(0).tapEntities[0];
    for (int guard = 0; guard < 2000 && !tap.isSwitching; ++guard)
        world.Frame();
    int frames = 0;
    // Has the same limit, so a change that does not end returns 2000 and fails the comparison in
    // the caller.
    while (tap.isSwitching && frames < 2000) {
        world.Frame();
        ++frames;
    }
    return frames;
}

TEST(FactoryWindow, ABottleChangeTakesAsManyFramesWithTheWindowOpenAsClosed) {
    // Two separate worlds, so that both measurements start from the same state and neither is
    // shifted by the other's production.
    FactoryWindowWorld closed;
    const int withoutWindow = FramesOfOneBottleChange(closed);

    FactoryWindowWorld open;
    open.window.OpenFactoryWindow("factory_1");
    ASSERT_TRUE(open.window.isWindowOpen);
    const int withWindow = FramesOfOneBottleChange(open);

    // The window's change starts counting on the next frame; the loop's own change also
    // counts what was left of the frame the bottle filled in.
    EXPECT_NEAR(withWindow, withoutWindow, 1);
    // Frames are turned back into seconds and compared with the two halves of the change, within
    // one frame.
    EXPECT_NEAR(withWindow / 60.0, 2 * open.w.hub.gameProperties.switchingBottleTime, 1.0 / 60 + 1e-6);
}

TEST(FactoryWindow, ClosingDuringABottleChangeDoesNotStallTheTap) {
    FactoryWindowWorld world;
    world.window.OpenFactoryWindow("factory_1");
    TapEntity& tap = world.w.Factory(0).tapEntities[0];
    for (int guard = 0; guard < 2000 && !tap.isSwitching; ++guard)
        world.Frame();
    // One more frame puts the close in the middle of the change, when the open window is timing
    // it.
    world.Frame();
    world.window.CloseFactoryWindow(true);
    // Long enough for the rest of the change to pass, so the tap must have left the switching
    // state and be filling the next bottle.
    world.Run(1.0);
    EXPECT_FALSE(tap.isSwitching);
    EXPECT_GT(tap.fillingTimer, 0);
}

TEST(FactoryWindow, OpeningSetsTheStorageFromItsOwnUpgrade) {
    FactoryWindowWorld world;
    FactoryEntity& factory = world.w.Factory(0);
    // Deliberately a different level from the storage upgrade: a capacity taken from this one
    // would be 10 * 5 + 2 = 52.
    world.w.Upgrade(factory, "production_time").upgradeLevel = 10;
    world.w.Upgrade(factory, "max_lot_count").upgradeLevel = 3;
    factory.empTechnology = 2.7f;
    world.window.OpenFactoryWindow("factory_1");
    // Five places per level plus the whole part of the technology value: 3 * 5 + 2 = 17, with 2.7
    // cut to 2.
    EXPECT_EQ(factory.storageCapacity, 3 * 5 + 2);
    EXPECT_EQ(world.window.Widgets().capacity->PlainText(), "17");
    EXPECT_EQ(world.window.Widgets().storageLevel->PlainText(), "Level 3");
}

TEST(FactoryWindow, TheWindowProtocolMarksTheScreenAndGivesItBack) {
    // Opening sets a shared flag, the main screen's own state and the drag lock. Closing has to
    // undo each of them, or the town would stay blocked.
    FactoryWindowWorld world;
    world.window.OpenFactoryWindow("factory_1");
    EXPECT_TRUE(world.anyWindowOpen);
    EXPECT_TRUE(world.mainUi.isFactoryOpen);
    EXPECT_TRUE(world.mainUi.Widgets().windowLabel->IsActiveSelf());
    EXPECT_FALSE(world.w.game.canDrag);
    world.input.Update(true, {});  // the back key closes it
    EXPECT_FALSE(world.window.isWindowOpen);
    EXPECT_FALSE(world.anyWindowOpen);
    EXPECT_FALSE(world.mainUi.isFactoryOpen);
    EXPECT_TRUE(world.w.game.canDrag);
    // The entity pointer is dropped too, so a closed window refers to no factory.
    EXPECT_EQ(world.window.curFactoryEntity, nullptr);
}

TEST(FactoryWindow, StaysOpenWhileTheContractLessonWaitsForItsUpgrades) {
    FactoryWindowWorld world;
    world.w.SetTutor(TutorsType::factoryContract, true);
    // The guard holds only in this combination: the contract lesson is done and the upgrades
    // lesson is not.
    world.w.SetTutor(TutorsType::factoryUpgrades, false);
    world.window.OpenFactoryWindow("factory_1");
    // The close request is ignored without an error; the same call works once the second lesson is
    // done.
    world.window.CloseFactoryWindow(true);
    EXPECT_TRUE(world.window.isWindowOpen);
    world.w.SetTutor(TutorsType::factoryUpgrades, true);
    world.window.CloseFactoryWindow(true);
    EXPECT_FALSE(world.window.isWindowOpen);
}

TEST(FactoryWindow, CloseDrinkControlArmsForTwoSecondsAndItsAlertReopensTheWindow) {
    FactoryWindowWorld world;
    world.window.OpenFactoryWindow("factory_1");
    world.window.CloseDrinkButtonPressed();
    EXPECT_TRUE(world.window.IsClosingArmed());
    // Checked on both sides of the limit: still armed after 1.9 s, disarmed after 2.1 s.
    world.Run(1.9);
    EXPECT_TRUE(world.window.IsClosingArmed());
    world.Run(0.2);
    EXPECT_FALSE(world.window.IsClosingArmed());

    world.window.CloseDrinkButtonPressed();
    world.window.CloseDrinkButtonPressed();  // a second press disarms at once
    EXPECT_FALSE(world.window.IsClosingArmed());

    world.window.CloseDrinkButtonPressed();
    // Pressed while armed. Afterwards the control is disarmed and the window is open on the same
    // factory as before.
    world.window.CloseDrinkAlertPressed();
    EXPECT_FALSE(world.window.IsClosingArmed());
    EXPECT_TRUE(world.window.isWindowOpen);
    EXPECT_EQ(world.window.curFactoryEntity, &world.w.Factory(0));
}

TEST(FactoryWindow, BuyingATapPaysItsPriceAndStartsItsFirstBottle) {
    FactoryWindowWorld world;
    FactoryEntity& factory = world.w.Factory(0);
    TapEntity& tap = factory.tapEntities[1];
    tap.buyPrice = 60;
    world.w.hub.coreDataValues.coinsCount = 100;
    world.window.OpenFactoryWindow("factory_1");
    world.window.BuyTap(1);
    EXPECT_TRUE(tap.isBought);
    // A bought tap starts with the breaking timer at -1 and with a full filling time to count
    // down.
    EXPECT_EQ(tap.breakingTimer, -1);
    EXPECT_EQ(tap.fillingTimer, factory.fillingTime);
    EXPECT_EQ(world.w.hub.coreDataValues.coinsCount, 40);
    EXPECT_FALSE(world.window.Widgets().taps[1].buyButton->GetNode().IsActiveSelf());

    // A tap the wallet cannot pay for stays for sale.
    factory.tapEntities[2].buyPrice = 41;
    // The price was changed behind the window's back, so the button state has to be refreshed
    // before it is read.
    world.window.UpdateTaps();
    EXPECT_FALSE(world.window.Widgets().taps[2].buyButton->Interactable());
    // Called directly, past the disabled button: BuyTap has to check the wallet itself.
    world.window.BuyTap(2);
    EXPECT_FALSE(factory.tapEntities[2].isBought);
    EXPECT_EQ(world.w.hub.coreDataValues.coinsCount, 40);
}

TEST(FactoryWindow, UpgradesWaitForTheFirstTapWhileTheirPricesAreStillZero) {
    FactoryWindowWorld world;
    FactoryEntity& factory = world.w.Factory(1);  // a second factory, just built: no tap yet
    factory.isBought = true;
    for (TapEntity& tap : factory.tapEntities)
        tap.isBought = false;
    // Runs after the taps are cleared, so that the prices are prepared for a factory without taps,
    // where they are 0.
    world.w.upgrades.PrepareUpgrades();
    ASSERT_EQ(factory.upgradeEntities[1].upgradeCost, 0);
    world.window.OpenFactoryWindow("factory_2");
    EXPECT_FALSE(world.window.Widgets().upgradeItems[1].button->Interactable());
    const int level = factory.upgradeEntities[1].upgradeLevel;
    // At a price of 0 any wallet could pay, so the level stays put only if Upgrade itself refuses
    // while no tap is bought.
    world.window.Upgrade(1);
    EXPECT_EQ(factory.upgradeEntities[1].upgradeLevel, level);

    world.window.BuyTap(0);  // free: no tap is bought yet
    ASSERT_TRUE(factory.tapEntities[0].isBought);
    // Refreshes the buttons, which were last checked when no tap was bought.
    world.window.UpdateUpgradesValues();
    EXPECT_TRUE(world.window.Widgets().upgradeItems[1].button->Interactable());
    world.window.Upgrade(1);
    EXPECT_EQ(factory.upgradeEntities[1].upgradeLevel, level + 1);
    // The price is a real one from here on, so the next upgrade is no longer free.
    EXPECT_GT(factory.upgradeEntities[1].upgradeCost, 0);
}

// ---- the site in the town ----

TEST(FactorySite, ATouchThatMovesTenUnitsIsADragNotATap) {
    FactoryWindowWorld world;
    FakeFactoryView view;
    // The fake view only records which factories are opened, so a tap can be told from a drag
    // without the real window.
    world.w.factories.factoryView = &view;
    FactoryScript& site = world.w.Site(0);
    struct Case {
        Vec2 up;
        bool opens;
    };
    // The straight-line distance counts, and 10 itself is already a drag: 9.9 opens, 10 does not.
    // Moving 7 and 7.2 stays below 10 on each axis but gives about 10.04 together, so it does not
    // open either.
    for (const Case& c : {Case{{100, 100}, true}, Case{{109.9f, 100}, true}, Case{{110, 100}, false},
                          Case{{107, 107.2f}, false}}) {
        view.opened.clear();
        site.FingerDown({100, 100});
        site.FingerUp(c.up);
        EXPECT_EQ(view.opened.size(), c.opens ? 1u : 0u) << c.up.x << "," << c.up.y;
    }
    // The next site to unlock shows only its level: no window.
    site.look.factoryBtn = false;
    view.opened.clear();
    site.FingerDown({100, 100});
    site.FingerUp({100, 100});
    EXPECT_TRUE(view.opened.empty());
    // The fake view is destroyed before the world, so the world gets its own window back and is
    // not left with a pointer to a dead local.
    world.w.factories.factoryView = &world.window;
}

TEST(FactorySite, TheRingFollowsTheBoxAndTheAmountFloatsAsPlusPrice) {
    FactoryWindowWorld world;
    FactoryScript& site = world.w.Site(0);
    FactorEnvIconScript icon(site, world.w.factories, world.w.scheduler, world.w.random);
    std::vector<float> rings;
    std::vector<std::string> floated;
    int drains = 0;
    // The display hooks replace the drawing with recorders; the checks inside them run at the
    // moment the icon calls them.
    icon.display.setRing = [&](float fill, Color) { rings.push_back(fill); };
    icon.display.drainRing = [&](float delay, float duration) {
        ++drains;
        EXPECT_FLOAT_EQ(delay, 0.1f);
        EXPECT_FLOAT_EQ(duration, 0.2f);
    };
    icon.display.floatEarnings = [&](const std::string& text, Vec2 offset) {
        floated.push_back(text);
        EXPECT_GE(offset.x, icon.rangeX.x);
        EXPECT_LE(offset.x, icon.rangeX.y);
    };
    FactoryEntity& factory = world.w.Factory(0);

    // Two of four drinks fill half the ring, in green.
    factory.drinksInBox = 2;
    icon.EarningCircleAnim();
    world.Frame();
    EXPECT_FLOAT_EQ(icon.RingFill(), 0.5f);
    EXPECT_EQ(icon.RingColor(), world.w.factories.greenCircleColor);
    EXPECT_EQ(drains, 0);

    // A full box with room in storage drains the ring one frame later.
    factory.drinksInBox = 4;
    icon.EarningCircleAnim();
    // The drain must not start in the call itself: the full ring is to be seen for a frame first.
    EXPECT_EQ(drains, 0);
    world.Frame();
    EXPECT_EQ(drains, 1);
    EXPECT_FLOAT_EQ(icon.RingFill(), 0);

    // Stalled: the ring stays full and turns orange.
    factory.isOverstoraged = true;
    icon.EarningCircleAnim();
    world.Frame();
    // The count stays at 1, the drain from the previous step, since a stalled box is not emptied.
    EXPECT_EQ(drains, 1);
    EXPECT_FLOAT_EQ(icon.RingFill(), 1);
    EXPECT_EQ(icon.RingColor(), world.w.factories.orangeCircleColor);

    icon.EarningsAnim(1500);
    ASSERT_EQ(floated.size(), 1u);
    // Amounts in the thousands are shown with three decimals and a K, between a plus and the
    // dollar sign.
    EXPECT_EQ(floated[0], "+1.500K$");
}

}  // namespace
}  // namespace qm::testing

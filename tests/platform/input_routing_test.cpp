/*
 * Drives pointer, wheel and back-key events through the input system and checks who receives them:
 * a button, a list, a slider or the town behind the UI. The fixture hands its canvas root to the
 * input system and counts clicks, releases and world taps, so a test can show both that the right
 * receiver reacted and that the others did not. A frame has to run in order: BeginFrame, then the
 * events, then Update. Behaviours that move by themselves, such as a list after a fling, also need
 * UpdateBehaviours on the root, which the fixture's helpers do not call.
 */
#include <gtest/gtest.h>

#include "platform/input/hit_test.h"
#include "platform/input/input_system.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/image.h"
#include "platform/scene/scroll_list.h"
#include "platform/scene/slider.h"

namespace qm {
namespace {

// A canvas with one button in the middle; a frame is BeginFrame, events, Update.
class InputRouting : public testing::Test {
protected:
    // The button is centred on its position, so 300 by 120 at (540, 960) covers x 390..690 and y
    // 900..1020. Points such as (100, 100) therefore fall on the town.
    InputRouting() : root(MakeCanvasRoot("Canvas")) {
        input.SetUiRoots({root.get()});
        Node& node = root->AddChild("Buy");
        node.SetPosition({540, 960});
        node.SetSize({300, 120});
        node.AddImage();
        button = &node.AddBehaviour<Button>();
        button->onClick.Subscribe([this] { ++clicks; });
        button->onRelease.Subscribe([this] { ++releases; });
        input.worldTap.Subscribe([this](Vec2) { ++worldTaps; });
    }

    // Sends exactly one event per frame. Tests that need two events in one frame, or a look at the
    // state before Update, make the three calls themselves.
    void Frame(PointerPhase phase, Vec2 p, std::int64_t id = 1) {
        input.BeginFrame();
        input.OnPointer(phase, id, p);
        input.Update(1.0f / 60);
    }
    // Down and Up fall in separate frames at the same point, so no movement can turn the press
    // into a drag.
    void Tap(Vec2 p) {
        Frame(PointerPhase::Down, p);
        Frame(PointerPhase::Up, p);
    }

    std::unique_ptr<Node> root;
    InputSystem input;
    Button* button = nullptr;
    int clicks = 0, releases = 0, worldTaps = 0;
};

TEST_F(InputRouting, TapOnButtonClicksAndStaysOffTheTown) {
    Frame(PointerPhase::Down, {540, 960});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_TRUE(input.IsPointerOverUi());
    EXPECT_TRUE(input.WorldTouches().empty());
    // The finger slips by about 7 units, which is under the drag limit and still on the button, so
    // it counts as a click.
    Frame(PointerPhase::Up, {545, 965});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(worldTaps, 0);
}

TEST_F(InputRouting, MovingTenUnitsMakesADragNotATap) {
    struct Case {
        Vec2 releaseAt;
        bool isDrag;
    };
    // The limit is inclusive: 9.9 units is still a tap, 10 is a drag, along either axis. All three
    // points lie on the button, so a missing click comes from the drag and not from leaving the
    // button.
    for (const Case c : {Case{{549.9f, 960}, false}, Case{{550, 960}, true}, Case{{540, 950}, true}}) {
        clicks = releases = 0;
        Frame(PointerPhase::Down, {540, 960});
        Frame(PointerPhase::Move, c.releaseAt);
        EXPECT_EQ(input.GetTouch(0).isDrag, c.isDrag) << c.releaseAt.x << "," << c.releaseAt.y;
        Frame(PointerPhase::Up, c.releaseAt);
        EXPECT_EQ(clicks, c.isDrag ? 0 : 1);
        EXPECT_EQ(releases, 1);  // a cancelled press is still released, never stuck
    }
    // The same rule on the town: a drag is camera work, not a tap on a factory.
    Frame(PointerPhase::Down, {100, 100});
    Frame(PointerPhase::Move, {100, 115});
    Frame(PointerPhase::Up, {100, 115});
    EXPECT_EQ(worldTaps, 0);
    Tap({100, 100});
    EXPECT_EQ(worldTaps, 1);
}

TEST_F(InputRouting, OpenWindowBlocksTheTown) {
    input.SetTownBlocked(true);
    Frame(PointerPhase::Down, {100, 100});
    EXPECT_TRUE(input.WorldTouches().empty());
    Frame(PointerPhase::Up, {100, 100});
    input.BeginFrame();
    input.OnWheel(2);
    // The wheel event has arrived, but its world reading stays 0 while the town is blocked.
    EXPECT_EQ(input.WorldWheelDelta(), 0);
    EXPECT_EQ(worldTaps, 0);
    Tap({540, 960});  // the window's own buttons still work
    EXPECT_EQ(clicks, 1);

    input.SetTownBlocked(false);
    Frame(PointerPhase::Down, {100, 100});
    // The block is not remembered: the first press after it is lifted reaches the town again.
    EXPECT_EQ(input.WorldTouches().size(), 1u);
    Frame(PointerPhase::Up, {100, 100});
    EXPECT_EQ(worldTaps, 1);
}

TEST_F(InputRouting, TopmostRaycastTargetWinsAndInactiveNodesAreSkipped) {
    Node& overlay = root->AddChild("Overlay");
    // With the pivot in the corner and the canvas size, the overlay covers the whole canvas. It is
    // added after the button, so it lies on top.
    overlay.SetPivot({0, 0});
    overlay.SetSize({kCanvasWidth, kCanvasHeight});
    overlay.SetRaycastTarget(true);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);  // the dimmed overlay catches it
    EXPECT_EQ(worldTaps, 0);

    // Lifting the button above the overlay makes it usable again.
    button->GetNode().SetParent(overlay);
    // SetParent keeps the button's place on screen, so the same point hits it, now as a child
    // drawn over the overlay.
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);

    // The button is now inside the overlay, so switching the overlay off removes both from the hit
    // test and nothing is left at this point.
    overlay.SetActive(false);
    EXPECT_EQ(HitTest(*root, {540, 960}), nullptr);
}

TEST_F(InputRouting, DisabledButtonCatchesThePressButDoesNotClick) {
    int refused = 0;
    button->onDisabledPress.Subscribe([&] { ++refused; });
    button->SetInteractable(false);
    // The tint follows SetInteractable at once, with no frame in between.
    EXPECT_EQ(button->GetNode().GetImage()->StateTint(), button->disabledTint);
    Tap({540, 960});
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(worldTaps, 0);
}

TEST_F(InputRouting, HoldReportsHeldTimeEveryFrame) {
    std::vector<float> held;
    button->onHold.Subscribe([&](float s) { held.push_back(s); });
    Frame(PointerPhase::Down, {540, 960});
    // The Down frame reports once and these 29 frames once each: 30 reports of 1/60 s make the 0.5
    // s checked below. Moving by 1 unit stays under the drag limit, so the hold goes on.
    for (int i = 0; i < 29; ++i)
        Frame(PointerPhase::Move, {541, 960});
    ASSERT_EQ(held.size(), 30u);
    EXPECT_NEAR(held.back(), 0.5f, 1e-4f);
    Frame(PointerPhase::Up, {541, 960});
    // The frame of the release adds no further report.
    EXPECT_EQ(held.size(), 30u);
}

TEST_F(InputRouting, ReleaseOffTheButtonDoesNotClick) {
    Frame(PointerPhase::Down, {540, 960});
    // Jump straight to a far point and release (one event, as a fast swipe can deliver).
    input.BeginFrame();
    // Update is not called before the checks, so the release has to be handled inside OnPointer
    // itself.
    input.OnPointer(PointerPhase::Up, 1, {900, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(releases, 1);
}

TEST_F(InputRouting, DragOnAListItemScrollsTheListInsteadOfPressingTheItem) {
    Node& view = root->AddChild("List");
    view.SetPosition({540, 500});
    view.SetSize({600, 400});
    ScrollList& list = view.AddBehaviour<ScrollList>();
    int itemClicks = 0;
    for (int i = 0; i < 10; ++i) {
        Node& item = list.Content().AddChild("Item" + std::to_string(i));
        item.SetSize({500, 100});
        item.AddBehaviour<Button>().onClick.Subscribe([&] { ++itemClicks; });
    }
    list.LayoutItems(10, 0);
    // Ten items of 100 with nine gaps of 10 make 1090 of content; less the 400 viewport, 690 can
    // be scrolled.
    EXPECT_FLOAT_EQ(list.MaxOffset(), 10 * 100 + 9 * 10 - 400);

    // Item0 sits at the top of the viewport (y 300..400).
    Frame(PointerPhase::Down, {540, 350});
    // These 20 units already pass the drag limit, so the press goes from the item to the list. The
    // offset of 100 checked below is the whole way from 350 to 250, these first units included.
    Frame(PointerPhase::Move, {540, 330});
    Frame(PointerPhase::Move, {540, 250});
    Frame(PointerPhase::Up, {540, 250});
    EXPECT_EQ(itemClicks, 0);
    EXPECT_NEAR(list.Offset(), 100, 1e-3f);  // the content followed the finger

    // Items scrolled out of the viewport are clipped: a tap there reaches what is below.
    EXPECT_EQ(FindPressHandler(HitTest(*root, {540, 250})), nullptr);
    Tap({540, 350});  // Item1 (content 110..210) is now shown at 310..410
    EXPECT_EQ(itemClicks, 1);
}

TEST_F(InputRouting, FlingKeepsScrollingAndSlowsDown) {
    Node& view = root->AddChild("List");
    view.SetPosition({540, 500});
    view.SetSize({600, 400});
    ScrollList& list = view.AddBehaviour<ScrollList>();
    // The list gets plain content 5000 high instead of items, which leaves 4600 units to scroll in
    // the 400 viewport.
    list.Content().SetSize({600, 5000});
    Frame(PointerPhase::Down, {540, 600});
    // Input and behaviours advance together here, so the list sees a steady 30 units per frame: 6
    // times 30 is the 180 expected at release.
    for (int i = 1; i <= 6; ++i) {
        input.BeginFrame();
        input.OnPointer(PointerPhase::Move, 1, {540, 600.0f - 30 * i});
        input.Update(1.0f / 60);
        root->UpdateBehaviours(1.0f / 60);
    }
    Frame(PointerPhase::Up, {540, 420});
    const float atRelease = list.Offset();
    EXPECT_NEAR(atRelease, 180, 1e-3f);
    // Starts far above any real step so that the first comparison passes. After it, every step
    // must be positive but smaller than the one before.
    float previousStep = 1e9f;
    for (int i = 0; i < 10; ++i) {
        const float before = list.Offset();
        root->UpdateBehaviours(1.0f / 60);
        const float step = list.Offset() - before;
        EXPECT_GT(step, 0);
        EXPECT_LT(step, previousStep);
        previousStep = step;
    }
    for (int i = 0; i < 600; ++i)
        root->UpdateBehaviours(1.0f / 60);
    // Ten more seconds of frames must bring the speed to exactly 0, not just to a tiny remainder.
    EXPECT_EQ(list.Velocity(), 0);
}

TEST_F(InputRouting, SliderFollowsPressAndDrag) {
    Node& node = root->AddChild("Speed");
    node.SetPosition({540, 1500});
    node.SetSize({400, 40});
    Slider& slider = node.AddBehaviour<Slider>(0.0f, 4.0f, 1.0f);
    std::vector<float> seen;
    slider.onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    Frame(PointerPhase::Down, {340, 1500});  // left edge
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    // The slider spans x 340..740, so 640 is (640 - 340) / 400 = 0.75 of the way, and 0.75 of the
    // range 0..4 is 3.
    Frame(PointerPhase::Move, {640, 1500});  // three quarters
    EXPECT_FLOAT_EQ(slider.Value(), 3);
    Frame(PointerPhase::Up, {640, 1500});
    // The release happens where the last move ended, so it reports no third value.
    EXPECT_EQ(seen, (std::vector<float>{0, 3}));
}

TEST_F(InputRouting, TwoFingersPinchAndBackKeyIsAnEvent) {
    input.BeginFrame();
    // Both fingers go down in one frame, 200 units apart. Moving the second to 650 makes the
    // distance 250, hence a pinch of 50.
    input.OnPointer(PointerPhase::Down, 1, {400, 400});
    input.OnPointer(PointerPhase::Down, 2, {600, 400});
    input.Update(1.0f / 60);
    input.BeginFrame();
    input.OnPointer(PointerPhase::Move, 2, {650, 400});
    input.Update(1.0f / 60);
    EXPECT_FLOAT_EQ(input.PinchDelta(), 50);
    EXPECT_FLOAT_EQ(input.WorldPinchDelta(), 50);
    input.SetTownBlocked(true);
    // The block applies to the pinch already measured in this frame, without another Update.
    EXPECT_FLOAT_EQ(input.WorldPinchDelta(), 0);

    int backs = 0;
    input.backPressed.Subscribe([&] { ++backs; });
    input.BeginFrame();
    input.OnBack();
    EXPECT_TRUE(input.BackPressed());
    EXPECT_EQ(backs, 1);
    // BackPressed lasts for one frame only; BeginFrame clears it.
    input.BeginFrame();
    EXPECT_FALSE(input.BackPressed());
}

TEST_F(InputRouting, ButtonDestroyedWhilePressedIsForgotten) {
    Frame(PointerPhase::Down, {540, 960});
    // No iteration guard is held, so the node and its button are deleted here, while the pointer
    // is still down.
    button->GetNode().Destroy();
    Frame(PointerPhase::Up, {540, 960});  // must not touch the deleted button
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(root->ChildCount(), 0u);
}

}  // namespace
}  // namespace qm

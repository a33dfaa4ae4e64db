// The core's small run-time utilities, driven headless through their widgets.
#include <gtest/gtest.h>

#include <memory>

#include "core/frame_rate_readout.h"
#include "core/input_manager.h"
#include "core/message_manager.h"
#include "core/number_text.h"
#include "core/quit_panel.h"
#include "core/speed_control.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/label.h"
#include "platform/scene/slider.h"

namespace qm {
namespace {

TEST(QuitPanel, BackKeyOpensItOnlyWhenNoWindowIsOpen) {
    auto canvas = MakeCanvasRoot("Canvas");
    // The panel keeps a reference to this flag and both reads and writes it, so the flag has to
    // outlive the panel.
    bool isAnyWindowOpen = true;  // some window owns the back key
    QuitPanel panel(*canvas, isAnyWindowOpen);
    int quits = 0;
    panel.quitApp = [&] { ++quits; };

    panel.Update(true);
    EXPECT_FALSE(panel.IsShown());

    isAnyWindowOpen = false;
    panel.Update(false);
    EXPECT_FALSE(panel.IsShown());
    panel.Update(true);
    EXPECT_TRUE(panel.IsShown());
    // The panel claims the back key for itself by raising the shared flag. On the next press it
    // must therefore look at its own state before the flag, or it could not be closed with the
    // key.
    EXPECT_TRUE(isAnyWindowOpen);
    EXPECT_TRUE(canvas->Find("QuitPanel")->ActiveInHierarchy());

    panel.Update(true);  // the second press closes it again
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(isAnyWindowOpen);

    panel.Update(true);
    // Cancel has to lower the shared flag just as the key does; left raised, it would stop the
    // next back press from opening the panel.
    canvas->Find("QuitPanel/Box/Cancel")->Get<Button>()->Click();
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(isAnyWindowOpen);
    EXPECT_EQ(quits, 0);

    panel.Update(true);
    canvas->Find("QuitPanel/Box/Confirm")->Get<Button>()->Click();
    EXPECT_EQ(quits, 1);
}

TEST(InputManager, BackKeyReachesTheBoundWindowsUnlessATutorialRuns) {
    InputManager input;
    bool tutorialRunning = false;
    // The question is asked again at each back press, so a tutorial that starts after the bindings
    // were made still blocks the key.
    input.isTutorialRunning = [&] { return tutorialRunning; };
    int closes = 0, otherListener = 0;
    input.BindBack([&] { ++closes; });
    input.backBtnPressed.Subscribe([&] { ++otherListener; });

    input.Update(true, {});
    EXPECT_EQ(closes, 1);
    tutorialRunning = true;
    input.Update(true, {});
    EXPECT_EQ(closes, 1);
    tutorialRunning = false;

    input.ClearBackBindings();  // only the window bindings go
    input.Update(true, {});
    EXPECT_EQ(closes, 1);
    // Three presses but only two calls: the tutorial holds back direct subscribers too, while
    // clearing the window bindings leaves them in place.
    EXPECT_EQ(otherListener, 2);
}

TEST(InputManager, ATouchOnTheTownClosesTrendsAndIsRemembered) {
    InputManager input;
    int trendsClosed = 0;
    input.closeTrendsWindow = [&] { ++trendsClosed; };
    input.Update(false, {});
    EXPECT_EQ(trendsClosed, 0);
    // Two touches in one frame close the window once, and the last touch in the list is the one
    // remembered.
    input.Update(false, {{100, 200}, {300, 400}});
    EXPECT_EQ(trendsClosed, 1);
    EXPECT_EQ(input.lastTownTouch, (Vec2{300, 400}));
}

TEST(MessageManager, EachMessageIsAToastGoneAfterFiveSeconds) {
    auto canvas = MakeCanvasRoot("Canvas");
    {
        // The inner block ends the manager's life before the canvas goes, and lets the test see
        // that Instance() is null afterwards.
        MessageManager messages(*canvas);
        ASSERT_EQ(MessageManager::Instance(), &messages);
        messages.ShowMessage("Not enough coins", 1);
        messages.Update(2);
        messages.ShowMessage("Storage upgraded", 2);
        Node* first = canvas->FindChild("Message");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Find("Text")->GetLabel()->Text(), "Not enough coins");
        EXPECT_EQ(messages.ShownCount(), 2u);

        // Each toast has its own age: the first is now 2 + 2.9 = 4.9 s old, the second 2.9 s.
        // After the next two updates the second reaches 5.1 s and goes as well.
        messages.Update(2.9f);
        EXPECT_EQ(messages.ShownCount(), 2u);
        messages.Update(0.2f);  // 5.1 s for the first
        EXPECT_EQ(messages.ShownCount(), 1u);
        EXPECT_EQ(canvas->ChildCount(), 1u);
        messages.Update(2);
        EXPECT_EQ(messages.ShownCount(), 0u);
        EXPECT_EQ(canvas->ChildCount(), 0u);
    }
    EXPECT_EQ(MessageManager::Instance(), nullptr);
}

TEST(FrameRateReadout, ShowsTheFramesOfTheLastSecondRounded) {
    auto canvas = MakeCanvasRoot("Canvas");
    FrameRateReadout readout(*canvas);
    // 58 * 0.017 = 0.986 s, just short of a full second, so the label is still empty.
    for (int i = 0; i < 58; ++i)
        readout.Update(0.017f);
    EXPECT_EQ(canvas->Find("FrameRate")->GetLabel()->Text(), "");
    readout.Update(0.017f);  // 59 frames in 1.003 s: 58.8 shows as 59
    EXPECT_EQ(readout.LastFramesPerSecond(), 59);
    EXPECT_EQ(canvas->Find("FrameRate")->GetLabel()->Text(), "59");
    // Counting starts afresh after each readout, so the 59 frames before do not raise this figure.
    for (int i = 0; i < 30; ++i)
        readout.Update(1.0f / 30);
    EXPECT_EQ(canvas->Find("FrameRate")->GetLabel()->Text(), "30");
}

TEST(SpeedControl, SliderSetsTheTimeScaleAndShowsIt) {
    auto canvas = MakeCanvasRoot("Canvas");
    SpeedControl speed(*canvas);
    float scale = 1;
    speed.setTimeScale = [&](float s) { scale = s; };
    speed.SetValue(2.5f);
    EXPECT_EQ(scale, 2.5f);
    EXPECT_EQ(speed.Text(), "x2.5");
    speed.SetValue(4);
    EXPECT_EQ(speed.Text(), "x4");
    // The callback receives the limited value, not the 99 that was asked for.
    speed.SetValue(99);  // the slider's end
    EXPECT_EQ(scale, SpeedControl::kMaxScale);

    // The culture is shared by the whole process, so the default is put back at the end; otherwise
    // later tests would read commas in their texts.
    NumberCulture::SetCurrent({','});
    speed.SetValue(0.25f);
    EXPECT_EQ(speed.Text(), "x0,25");
    NumberCulture::SetCurrent({});
}

}  // namespace
}  // namespace qm

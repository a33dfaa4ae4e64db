/*
 * Drives the application loop frame by frame and checks loading, pausing, quitting, time scaling,
 * pointer mapping, tweens and window resizing. A recording scene counts the calls it gets in an
 * object owned by the fixture, so the counts carry on when the scene is replaced. Tests move time
 * with Run or the step methods, and an injected event takes effect in a following frame. A load
 * asked for between frames happens at once, while one asked for during a frame waits for its end.
 */
#include <gtest/gtest.h>

#include "platform/app/app.h"
#include "platform/log.h"
#include "platform/scene/button.h"

namespace qm {
namespace {

struct Calls {
    int made = 0, starts = 0, updates = 0, fixedUpdates = 0, quits = 0;
    // The values are kept rather than counted, so a test sees both the order and any repeat of
    // pause and resume.
    std::vector<bool> pauses;
};

class RecordingScene : public Scene {
public:
    RecordingScene(App& app, Calls& calls) : Scene("Recording"), app_(app), calls_(calls) {
        ++calls_.made;
        // A node made by the constructor shows that the canvas was filled again after a reload and
        // not just emptied.
        app.SceneCanvas().AddChild("Title");
    }
    void Start() override { ++calls_.starts; }
    void Update(const GameTime&) override {
        ++calls_.updates;
        // Lets a test act in the middle of a frame. It is empty unless a test sets it, and calling
        // an empty std::function throws.
        if (onUpdate) onUpdate();
    }
    void FixedUpdate(const GameTime&) override { ++calls_.fixedUpdates; }
    void OnApplicationPause(bool paused) override { calls_.pauses.push_back(paused); }
    void OnApplicationQuit() override { ++calls_.quits; }
    std::function<void()> onUpdate;

private:
    App& app_;
    Calls& calls_;
};

class AppLifecycle : public testing::Test {
protected:
    AppLifecycle() {
        app.RegisterScene("GameScene", [this](App& a) { return std::make_unique<RecordingScene>(a, calls); });
    }
    // The cast holds because RecordingScene is what the fixture's factory makes. It needs a loaded
    // scene, and the reference is dead after the next load.
    RecordingScene& Scene() { return static_cast<RecordingScene&>(*app.ActiveScene()); }
    // Declared before app so that it is destroyed after it: the scene held by the app keeps a
    // reference to these counters.
    Calls calls;
    App app;
};

TEST_F(AppLifecycle, HeadlessRunStepsFramesThenQuitsOnce) {
    ASSERT_TRUE(app.LoadScene("GameScene"));
    EXPECT_EQ(calls.starts, 1);
    // 600 frames at 60 a second make the ten seconds from which the fixed-step count below is
    // worked out.
    EXPECT_EQ(app.Run(600), App::kExitOk);
    EXPECT_TRUE(app.HasQuit());
    EXPECT_EQ(calls.updates, 600);
    EXPECT_EQ(calls.fixedUpdates, 500);  // 10 s of 0.02 s steps
    EXPECT_EQ(calls.quits, 1);
    EXPECT_NEAR(app.SmoothedFps(), 60, 0.01);
    app.StepFrame();  // after quitting nothing runs
    EXPECT_EQ(calls.updates, 600);
}

TEST_F(AppLifecycle, BackgroundPausesOnceAndStopsUpdates) {
    app.LoadScene("GameScene");
    app.InjectEvent(WindowEvent{WindowEventType::FocusLost});
    // Losing focus and being minimised are two signs of one move to the background, so the scene
    // must hear of a single pause. The way back works the same with two events and one resume.
    app.InjectEvent(WindowEvent{WindowEventType::Minimized});
    app.StepFrames(10);
    EXPECT_EQ(calls.pauses, std::vector<bool>{true});
    EXPECT_EQ(calls.updates, 0);
    app.InjectEvent(WindowEvent{WindowEventType::Restored});
    app.InjectEvent(WindowEvent{WindowEventType::FocusGained});
    app.StepFrames(2);
    EXPECT_EQ(calls.pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(calls.updates, 2);
    app.InjectEvent(WindowEvent{WindowEventType::Quit});
    app.StepFrame();
    EXPECT_TRUE(app.HasQuit());
    EXPECT_EQ(calls.quits, 1);
}

TEST_F(AppLifecycle, LoadingMakesTheSceneAfreshAndKeepsPersistentThings) {
    struct SoundPlayer {
        int plays = 0;
    };
    // The type is local to this test, so the store must accept a type it knows nothing about and
    // find it again by that type.
    app.Persistents().Emplace<SoundPlayer>().plays = 3;
    app.PersistentCanvas().AddChild("Notice");
    app.LoadScene("GameScene");
    app.SceneCanvas().AddChild("Window");
    app.StepFrames(5);

    // Asked during a frame, the load waits for the frame's end.
    Scene().onUpdate = [this] { app.LoadScene("GameScene"); };
    // The callback belongs to the very scene it asks to replace, so loading at once would destroy
    // a function that is still running. The new scene has no onUpdate, and so the load is not
    // repeated.
    app.StepFrame();
    EXPECT_EQ(calls.made, 2);
    EXPECT_EQ(calls.starts, 2);
    // Window was added from outside after loading and goes with the old scene, while Title comes
    // back because the new scene's constructor adds it.
    EXPECT_EQ(app.SceneCanvas().Find("Window"), nullptr);
    EXPECT_NE(app.SceneCanvas().Find("Title"), nullptr);
    EXPECT_NE(app.PersistentCanvas().Find("Notice"), nullptr);
    ASSERT_NE(app.Persistents().Find<SoundPlayer>(), nullptr);
    EXPECT_EQ(app.Persistents().Find<SoundPlayer>()->plays, 3);
    EXPECT_EQ(app.Time().frameCount, 0);  // the new scene's clock starts over

    log::Capture capture;
    EXPECT_FALSE(app.LoadScene("Nowhere"));
    EXPECT_TRUE(capture.Has(log::Level::Error, "No scene named 'Nowhere'"));
}

TEST_F(AppLifecycle, TimeScaleSlowsGameTimeButNotRealTime) {
    app.LoadScene("GameScene");
    app.SetTimeScale(0.5f);
    // 60 frames are one real second, which at scale 0.5 gives half a second of game time.
    app.StepFrames(60);
    EXPECT_NEAR(app.Time().time, 0.5, 1e-4);
    EXPECT_NEAR(app.Time().unscaledTime, 1.0, 1e-4);
    app.SetTimeScale(-1);  // refused
    EXPECT_FLOAT_EQ(app.TimeScale(), 0.5f);
    app.LoadScene("GameScene");  // the scale survives a scene change
    // Game time started again at zero with the load, so the result is 0.5 once more. A scale reset
    // to 1 would give 1.0.
    app.StepFrames(60);
    EXPECT_NEAR(app.Time().time, 0.5, 1e-4);
}

TEST_F(AppLifecycle, PointerEventsAreMappedFromWindowPixels) {
    // A half-size window: window pixel (270, 480) is the canvas centre.
    App small(std::make_unique<HeadlessFrontEnd>(WindowSize{540, 960}));
    small.RegisterScene("S", [&](App& a) { return std::make_unique<RecordingScene>(a, calls); });
    small.LoadScene("S");
    Node& node = small.SceneCanvas().AddChild("Ok");
    // Twice (270, 480). An event passed on without scaling would land far from this node and click
    // nothing.
    node.SetPosition({540, 960});
    int clicks = 0;
    node.AddBehaviour<Button>().onClick.Subscribe([&] { ++clicks; });
    small.InjectEvent(PointerEvent{PointerPhase::Down, kMousePointerId, {270, 480}});
    small.StepFrame();
    // Press and release come in separate frames, and together they count as one click.
    small.InjectEvent(PointerEvent{PointerPhase::Up, kMousePointerId, {270, 480}});
    small.StepFrame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(AppLifecycle, TweensRunEachFrameAndEndWithTheirScene) {
    app.LoadScene("GameScene");
    float value = 0;
    app.Tweens().FromTo(0.0f, 1.0f, 0.5f, [&](float v) { value = v; });
    // Half a second is 30 frames; the extra one absorbs rounding in the summed frame times.
    app.StepFrames(31);
    EXPECT_FLOAT_EQ(value, 1);

    app.Tweens().FromTo(0.0f, 10.0f, 5.0f, [&](float v) { value = v; });
    // Two frames into a five-second tween, it is still far from its end, so a value that kept
    // changing after the load would give it away.
    app.StepFrames(2);
    app.LoadScene("GameScene");
    const float atLoad = value;
    app.StepFrames(10);
    EXPECT_EQ(value, atLoad);  // the old scene's tween is gone
    EXPECT_EQ(app.Tweens().ActiveCount(), 0u);
}

TEST(AppWithoutScene, RunRefusesToStart) {
    App app;
    // With no scene loaded, Run returns its own exit code instead of stepping ten empty frames.
    EXPECT_EQ(app.Run(10), App::kExitNoScene);
}

// A real window reports a resize while its drawable still has the size before it, so the
// event can carry a size that is already gone; dragging the window back and forth must still
// leave the canvas fitted to the window as it is.
class ResizingWindow final : public FrontEnd {
public:
    bool IsHeadless() const override { return false; }
    void PollEvents(std::vector<PlatformEvent>& out) override {
        if (!resized_) return;
        // The event carries the size before the change while GetWindowSize already gives the new
        // one, so an app that trusted the event would fit its canvas wrongly.
        out.push_back(WindowEvent{WindowEventType::Resized, stale_.width, stale_.height});
        resized_ = false;
    }
    WindowSize GetWindowSize() const override { return size_; }
    float WaitNextFrame() override { return 1.0f / 60; }
    void Present(const FrameView&) override {}
    bool Screenshot(const FrameView&, const std::string&) override { return false; }
    void Resize(WindowSize size) {
        // The old size has to be saved before size_ is overwritten, or the event would carry the
        // right size and the test would prove nothing.
        stale_ = size_;
        size_ = size;
        resized_ = true;
    }

private:
    WindowSize size_{540, 960}, stale_{540, 960};
    bool resized_ = false;
};

TEST(AppWindow, TheCanvasFollowsEveryResizeEvenWhenItsEventCarriesAnOldSize) {
    auto owned = std::make_unique<ResizingWindow>();
    // Taken before ownership moves into the app. Moving a unique_ptr leaves the object where it
    // is, so the reference stays good as long as the app lives.
    ResizingWindow& window = *owned;
    App app(std::move(owned));
    // The events carry 540x960, then 1200x960, then 540x960, one step behind the window each time.
    // The second step returns to the starting size, which catches an app that ignores a size it
    // has seen before.
    for (const WindowSize size : {WindowSize{1200, 960}, WindowSize{540, 960}, WindowSize{540, 1500}}) {
        window.Resize(size);
        app.StepFrame(1.0f / 60);
        EXPECT_EQ(app.Viewport().WindowWidth(), size.width);
        EXPECT_EQ(app.Viewport().WindowHeight(), size.height);
    }
}

}  // namespace
}  // namespace qm

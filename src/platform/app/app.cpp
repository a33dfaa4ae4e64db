/*
 * Runs the application frame by frame and swaps scenes between frames. Run or the stepping calls
 * drive StepFrame, which feeds script input and events to the input system, advances the frame
 * loop unless paused, and then presents. Scene loads and quits asked for during a frame are only
 * noted, and StepFrame carries them out once the frame's work is done, so running code does not
 * lose the scene it belongs to. A scene must be registered before it can be loaded, and loaded
 * before Run.
 */
#include "platform/app/app.h"

#include <cmath>
#include <type_traits>

#include "platform/app/script_runner.h"
#include "platform/log.h"

namespace qm {
namespace {

// Weight of the newest frame in the smoothed frame time (about a second at 60 fps).
constexpr float kFpsSmoothing = 1.0f / 60.0f;

}  // namespace

App::App(std::unique_ptr<FrontEnd> frontEnd)
    : frontEnd_(frontEnd ? std::move(frontEnd) : std::make_unique<HeadlessFrontEnd>()),
      persistentCanvas_(MakeCanvasRoot("Persistent")),
      sceneCanvas_(MakeCanvasRoot("Canvas")) {
    const WindowSize size = frontEnd_->GetWindowSize();
    viewport_.SetWindowSize(size.width, size.height);
    input_.SetUiRoots({persistentCanvas_.get(), sceneCanvas_.get()});
    tweens_ = std::make_unique<TweenManager>();
    MakeFrameLoop();
}

App::~App() {
    // Explicit, so a scene's teardown still finds the app's parts whole.
    scene_.reset();
    // The tweens go before the canvases, whose nodes they may still be moving.
    tweens_.reset();
    sceneCanvas_.reset();
    persistent_.Clear();
    persistentCanvas_.reset();
}

// Called again for each scene, which gives it a fresh clock. The callbacks reach tweens_ and
// scene_ through this at call time, so they follow replacements, and they test scene_ because
// frames can run without one.
void App::MakeFrameLoop() {
    frameLoop_ = std::make_unique<FrameLoop>();
    frameLoop_->SetTimeScale(speed_.Effective());
    frameLoop_->SetEarlyUpdate([this](const GameTime& t) {
        tweens_->Tick(t);
        routines_.Tick(t);
    });
    frameLoop_->SetFixedUpdate([this](const GameTime& t) {
        if (scene_) scene_->FixedUpdate(t);
    });
    frameLoop_->SetUpdate([this](const GameTime& t) {
        if (scene_) scene_->Update(t);
    });
}

void App::RegisterScene(std::string name, SceneFactory factory) {
    factories_[std::move(name)] = std::move(factory);
}

bool App::HasScene(std::string_view name) const {
    return factories_.find(name) != factories_.end();
}

bool App::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        log::Errorf("No scene named '{}'", name);
        return false;
    }
    // During a frame the caller may be code of the very scene to be replaced, so the load waits
    // for StepFrame. A second request in the same frame replaces the first.
    if (inFrame_) {
        pendingScene_ = std::string(name);
        return true;
    }
    StartScene(std::string(name));
    return true;
}

void App::StartScene(const std::string& name) {
    // LoadScene has checked the name and registered factories are not removed, so the lookup
    // succeeds.
    auto it = factories_.find(name);
    // Order matters: input lets go of its presses while the old nodes exist, the scene goes before
    // the canvas it points into, and the input roots are set again because the old canvas pointer
    // is dead.
    input_.CancelAll();
    scene_.reset();
    tweens_ = std::make_unique<TweenManager>();
    sceneCanvas_ = MakeCanvasRoot("Canvas");
    input_.SetUiRoots({persistentCanvas_.get(), sceneCanvas_.get()});
    MakeFrameLoop();
    log::Infof("Loading scene {}", name);
    // The factory already finds the new canvas, tweens and clock in place, but ActiveScene() is
    // still null until it returns.
    scene_ = it->second(*this);
    if (!scene_) {
        log::Errorf("Scene '{}' could not be made", name);
        return;
    }
    NodeIterationGuard guard;
    scene_->Start();
}

void App::SetScript(std::unique_ptr<ScriptRunner> script, bool quitWhenDone) {
    script_ = std::move(script);
    quitWhenScriptDone_ = quitWhenDone;
}

int App::Run(int maxFrames) {
    if (!scene_) {
        log::Error("No scene loaded; nothing to run");
        return kExitNoScene;
    }
    while (!quit_) {
        StepFrame(frontEnd_->WaitNextFrame());
        // frameCount_ runs from the app's creation, so frames stepped before Run count towards
        // maxFrames. Outside a frame RequestQuit finishes at once, which ends the loop.
        if (maxFrames > 0 && frameCount_ >= maxFrames && !quit_) RequestQuit(exitCode_);
    }
    return exitCode_;
}

void App::StepFrames(int count, float realSeconds) {
    for (int i = 0; i < count && !quit_; ++i)
        StepFrame(realSeconds);
}

void App::RunFor(float seconds) {
    // Rounds up to whole frames: 0.51 s is 30.6 frames, so 31 run. The small subtraction keeps a
    // float result just above 30 from costing an extra frame.
    const auto frames = static_cast<int>(std::ceil(seconds / FrameLoop::kHeadlessFrame - 1e-4f));
    StepFrames(frames);
}

void App::StepFrame(float realSeconds) {
    if (quit_) return;
    // A bad duration becomes a frame of no length; events are still handled and the picture is
    // still presented.
    if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
    inFrame_ = true;
    {
        NodeIterationGuard frameGuard;  // nodes destroyed during the frame go at its end
        input_.BeginFrame();

        if (script_ && !script_->Finished()) {
            script_->Tick(*this, frameCount_ == 0 ? 0.0f : lastFrameSeconds_);
            // Failure is tested first, so a script that has both failed and finished ends with
            // kExitScriptFailed.
            if (script_->Failed()) {
                log::Errorf("Script failed: {}", script_->Error());
                RequestQuit(kExitScriptFailed);
            } else if (script_->Finished() && quitWhenScriptDone_) {
                RequestQuit(kExitOk);
            }
        }

        events_.clear();
        frontEnd_->PollEvents(events_);
        events_.insert(events_.end(), std::make_move_iterator(injected_.begin()),
                       std::make_move_iterator(injected_.end()));
        // Emptied before the events are handled, so an event injected by a handler waits for the
        // next frame.
        injected_.clear();
        FollowWindowSize();
        for (const PlatformEvent& e : events_)
            HandleEvent(e);

        // Tested after the events, so losing focus stops this very frame's update and regaining it
        // resumes at once.
        if (!paused_) {
            input_.Update(realSeconds);
            frameLoop_->SetTimeScale(speed_.Effective());
            frameLoop_->Advance(realSeconds);
            // UI behaviours get real seconds, so they keep their pace whatever the game speed.
            persistentCanvas_->UpdateBehaviours(realSeconds);
            sceneCanvas_->UpdateBehaviours(realSeconds);
        }
    }
    inFrame_ = false;

    // A quit asked for in the same frame drops the load, and the current scene is the one that
    // hears OnApplicationQuit.
    if (pendingScene_ && !quitRequested_) {
        const std::string name = std::move(*pendingScene_);
        // Emptied before the new scene starts, so the finished request cannot load again next
        // frame.
        pendingScene_.reset();
        StartScene(name);
    }

    UpdateFps(realSeconds);
    Present();
    ++frameCount_;
    lastFrameSeconds_ = realSeconds;
    // Comes after Present and the count, so the quitting frame is shown and included in the logged
    // total.
    if (quitRequested_) FinishQuit();
}

void App::HandleEvent(const PlatformEvent& event) {
    std::visit(
        [this](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, PointerEvent>) {
                if (paused_) return;  // a backgrounded app gets no touches
                input_.OnPointer(e.phase, e.id, viewport_.ScreenToCanvas(e.position));
            } else if constexpr (std::is_same_v<T, WheelEvent>) {
                if (!paused_) input_.OnWheel(e.amount);
            } else if constexpr (std::is_same_v<T, KeyEvent>) {
                if (!paused_ && e.key == Key::Back) input_.OnBack();
            } else if constexpr (std::is_same_v<T, WindowEvent>) {
                switch (e.type) {
                    // Passes the code already held, so closing the window does not change the exit
                    // code.
                    case WindowEventType::Quit:
                        RequestQuit(exitCode_);
                        break;
                    case WindowEventType::FocusLost:
                    case WindowEventType::Minimized:
                        SetPaused(true);
                        break;
                    case WindowEventType::FocusGained:
                    case WindowEventType::Restored:
                        SetPaused(false);
                        break;
                    case WindowEventType::Resized:
                        viewport_.SetWindowSize(e.width, e.height);
                        FollowWindowSize();
                        break;
                }
            }
        },
        event);
}

// The window's own size wins over the one an event carried: several resizes in one frame can
// deliver a size that is already gone, and the picture must follow the last one.
void App::FollowWindowSize() {
    const WindowSize size = frontEnd_->GetWindowSize();
    if (size.width != viewport_.WindowWidth() || size.height != viewport_.WindowHeight())
        viewport_.SetWindowSize(size.width, size.height);
}

void App::SetPaused(bool paused) {
    if (paused == paused_) return;  // focus loss and minimise both arrive: one pause
    paused_ = paused;
    // A press or hold must not carry on after the app returns, as its release may never arrive.
    if (paused) input_.CancelAll();
    log::Infof("Application {}", paused ? "paused" : "resumed");
    if (scene_) {
        NodeIterationGuard guard;
        scene_->OnApplicationPause(paused);
    }
}

void App::RequestQuit(int exitCode) {
    if (quitRequested_) return;  // the first reason to quit is the one reported
    quitRequested_ = true;
    exitCode_ = exitCode;
    if (!inFrame_) FinishQuit();
}

void App::FinishQuit() {
    if (quit_) return;
    // Set first, so a frame stepped from the scene's quit handler returns at once. The screenshot
    // is taken before that handler can alter the scene.
    quit_ = true;
    if (!quitScreenshot_.empty()) {
        const FrameView view{*sceneCanvas_, *persistentCanvas_, viewport_, frameLoop_->Time()};
        frontEnd_->Screenshot(view, quitScreenshot_);
    }
    if (scene_) {
        NodeIterationGuard guard;
        scene_->OnApplicationQuit();
    }
    log::Infof("Application quit after {} frames (exit code {})", frameCount_, exitCode_);
}

void App::Present() {
    NodeIterationGuard guard;
    const FrameView view{*sceneCanvas_, *persistentCanvas_, viewport_, frameLoop_->Time()};
    frontEnd_->Present(view);
    for (const std::string& path : screenshotRequests_) {
        if (frontEnd_->Screenshot(view, path)) log::Infof("Screenshot saved to {}", path);
    }
    // Requests are dropped even when a screenshot failed; none is retried.
    screenshotRequests_.clear();
}

void App::UpdateFps(float realSeconds) {
    // Frames of no length say nothing about speed and are skipped; the first real one seeds the
    // average. From a steady 1/60 s, one 0.5 s frame raises the average to about 0.0247 s, so the
    // shown rate falls from 60 to about 40.
    if (realSeconds <= 0) return;
    // Smooth the frame time, not the rate: one long hitch then weighs what it really cost.
    avgFrameSeconds_ =
        avgFrameSeconds_ == 0 ? realSeconds : Lerp(avgFrameSeconds_, realSeconds, kFpsSmoothing);
}

}  // namespace qm

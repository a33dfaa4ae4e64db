#pragma once
// The application: one front end (a window, or none), the active scene and its clock, the
// UI canvases, input, routines, and the objects that outlive scenes.
//
// One frame (StepFrame):
//   1. the script (if any) issues its input for this frame
//   2. front-end and injected events: window events drive pause/resume/quit, pointer events
//      are mapped onto the canvas and routed by the input system
//   3. unless paused: input hold/pinch update, the frame loop (tweens, routines, fixed steps,
//      the scene's Update), then every UI behaviour (scroll inertia, toasts)
//   4. nodes destroyed during the frame are deleted; a scene load asked for during the frame
//      happens now
//   5. the front end presents the frame (and takes a screenshot when asked)
//
// Going to the background (focus lost or minimised) pauses: the scene hears
// OnApplicationPause(true) once and is not updated until it comes back, when it hears
// OnApplicationPause(false). Time away is the offline catch-up's business, not the frame
// loop's, so it is never replayed as frames.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/frame_loop.h"
#include "platform/app/front_end.h"
#include "platform/app/game_speed.h"
#include "platform/app/persistent.h"
#include "platform/app/scene.h"
#include "platform/input/input_events.h"
#include "platform/input/input_system.h"
#include "platform/routine/routine_scheduler.h"
#include "platform/scene/canvas.h"
#include "platform/scene/node.h"
#include "platform/scene/node_templates.h"
#include "platform/tween/tween_manager.h"

namespace qm {

class ScriptRunner;

class App {
public:
    using SceneFactory = std::function<std::unique_ptr<Scene>(App&)>;

    // Exit codes of Run().
    static constexpr int kExitOk = 0;
    static constexpr int kExitScriptFailed = 3;
    static constexpr int kExitNoScene = 4;

    // Without a front end the app runs headless.
    explicit App(std::unique_ptr<FrontEnd> frontEnd = nullptr);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // ---- scenes ----
    void RegisterScene(std::string name, SceneFactory factory);
    bool HasScene(std::string_view name) const;
    // Makes the named scene afresh: the old scene and its UI canvas are deleted first, the
    // new one gets a new canvas and clock and is started. Asked during a frame, it happens at
    // the end of that frame. An unknown name logs an error and returns false.
    bool LoadScene(std::string_view name);
    Scene* ActiveScene() const { return scene_.get(); }
    std::string ActiveSceneName() const { return scene_ ? scene_->Name() : std::string(); }

    // The active scene's UI (deleted with the scene) and the UI that survives scene changes
    // (drawn and hit-tested on top).
    Node& SceneCanvas() { return *sceneCanvas_; }
    Node& PersistentCanvas() { return *persistentCanvas_; }
    Persistent& Persistents() { return persistent_; }
    NodeTemplates& Templates() { return templates_; }
    InputSystem& Input() { return input_; }
    RoutineScheduler& Routines() { return routines_; }
    const CanvasViewport& Viewport() const { return viewport_; }
    FrontEnd& GetFrontEnd() { return *frontEnd_; }
    bool IsHeadless() const { return frontEnd_->IsHeadless(); }
    const GameTime& Time() const { return frameLoop_->Time(); }

    // The scene's tweens: ticked first thing in each frame, before the routines; made afresh
    // with each scene, so a tween never outlives the nodes of the scene that started it.
    TweenManager& Tweens() { return *tweens_; }

    // ---- running ----
    // Frames until the app quits, or until maxFrames frames (> 0) have run, after which it
    // quits as if asked. Returns the exit code.
    int Run(int maxFrames = 0);
    // One frame of realSeconds (headless stepping and tests).
    void StepFrame(float realSeconds = FrameLoop::kHeadlessFrame);
    void StepFrames(int count, float realSeconds = FrameLoop::kHeadlessFrame);
    // Frames of 1/60 s until `seconds` of real time have passed (or the app quit).
    void RunFor(float seconds);
    std::int64_t FrameCount() const { return frameCount_; }

    // Queues an event as if the front end had delivered it; it is handled in the next frame.
    void InjectEvent(PlatformEvent event) { injected_.push_back(std::move(event)); }

    // Scripted play: the runner issues input at the start of every frame. A failed script
    // ends the app with kExitScriptFailed; with quitWhenDone the app quits when it ends.
    void SetScript(std::unique_ptr<ScriptRunner> script, bool quitWhenDone);
    const ScriptRunner* Script() const { return script_.get(); }

    // ---- lifecycle ----
    // Quits at the end of the current frame (at once outside a frame): the scene hears
    // OnApplicationQuit, then no more frames run.
    void RequestQuit(int exitCode = kExitOk);
    bool HasQuit() const { return quit_; }
    int ExitCode() const { return exitCode_; }
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }
    // How fast game time runs: the asked speed (the command line, the developer's slider) and
    // the overrides the game holds on top of it (game_speed.h). Changes apply from the next frame.
    GameSpeed& Speed() { return speed_; }
    // The asked speed (a refused value keeps the old one).
    void SetTimeScale(float scale) { speed_.SetAsked(scale); }
    // The effective speed.
    float TimeScale() const { return speed_.Effective(); }
    // Frames per second of real time, smoothed over roughly the last second.
    float SmoothedFps() const { return avgFrameSeconds_ > 0 ? 1.0f / avgFrameSeconds_ : 0.0f; }

    // Taken right after the next presented frame.
    void RequestScreenshot(std::string path) { screenshotRequests_.push_back(std::move(path)); }
    // Taken of the last frame, just before the app quits.
    void SetQuitScreenshot(std::string path) { quitScreenshot_ = std::move(path); }

private:
    void FollowWindowSize();
    void HandleEvent(const PlatformEvent& event);
    void StartScene(const std::string& name);
    void MakeFrameLoop();
    void FinishQuit();
    void Present();
    void UpdateFps(float realSeconds);

    // Declared so that destruction runs scene → scene UI → persistent objects → persistent
    // UI → routines → window: owners go before what they point into, and the routine
    // scheduler outlives every routine group.
    std::unique_ptr<FrontEnd> frontEnd_;
    std::map<std::string, SceneFactory, std::less<>> factories_;
    RoutineScheduler routines_;
    NodeTemplates templates_;
    std::unique_ptr<Node> persistentCanvas_;
    Persistent persistent_;
    std::unique_ptr<Node> sceneCanvas_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<FrameLoop> frameLoop_;
    std::unique_ptr<TweenManager> tweens_;
    InputSystem input_;
    CanvasViewport viewport_;
    std::unique_ptr<ScriptRunner> script_;
    bool quitWhenScriptDone_ = false;

    std::vector<PlatformEvent> events_;
    std::vector<PlatformEvent> injected_;
    std::vector<std::string> screenshotRequests_;
    std::string quitScreenshot_;
    std::optional<std::string> pendingScene_;
    float lastFrameSeconds_ = 0;
    GameSpeed speed_;
    float avgFrameSeconds_ = 0;
    std::int64_t frameCount_ = 0;
    bool inFrame_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool quit_ = false;
    int exitCode_ = kExitOk;
};

}  // namespace qm

#pragma once
// What the app needs from a window each frame, so the app itself stays free of SDL: the
// SDL back end implements it with a real window; HeadlessFrontEnd has no window at all.
#include <string>
#include <vector>

#include "platform/app/game_time.h"
#include "platform/input/input_events.h"
#include "platform/scene/canvas.h"
#include "platform/scene/node.h"

namespace qm {

struct WorldLayer;

// Everything one frame shows: the scene's UI, then the persistent UI on top of it, mapped
// onto the window by the viewport.
struct FrameView {
    const Node& sceneUi;
    const Node& persistentUi;
    const CanvasViewport& viewport;
    const GameTime& time;
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    virtual bool IsHeadless() const = 0;
    // Appends the events that arrived since the last call (pointer, wheel, back key, window).
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    // The drawable size in pixels; the canvas is letterboxed into it.
    virtual WindowSize GetWindowSize() const = 0;
    // Waits until the next frame is due (vsync or a 60 Hz cap) and returns the real seconds
    // since the previous call. The only place the app learns about wall time per frame.
    virtual float WaitNextFrame() = 0;
    // Draws and shows the frame.
    virtual void Present(const FrameView& view) = 0;
    // Draws the frame into an image file (PNG); false, with a log line, when it cannot.
    virtual bool Screenshot(const FrameView& view, const std::string& path) = 0;
    // The town drawn under the UI from now on (nullptr: none). Its owner clears it before
    // the layer goes away. Front ends that draw nothing ignore it.
    virtual void SetWorldLayer(const WorldLayer* /*world*/) {}
};

// No window, no events, frames of exactly 1/60 s: for tests, CI and simulations.
class HeadlessFrontEnd final : public FrontEnd {
public:
    explicit HeadlessFrontEnd(WindowSize size = {static_cast<int>(kCanvasWidth),
                                                 static_cast<int>(kCanvasHeight)})
        : size_(size) {}
    bool IsHeadless() const override { return true; }
    void PollEvents(std::vector<PlatformEvent>&) override {}
    WindowSize GetWindowSize() const override { return size_; }
    float WaitNextFrame() override { return 1.0f / 60.0f; }
    void Present(const FrameView&) override {}
    bool Screenshot(const FrameView& view, const std::string& path) override;

private:
    WindowSize size_;
};

}  // namespace qm

#pragma once
// The window the player sees: a portrait window (540 × 960 unless told otherwise, resizable)
// showing the 1080 × 1920 canvas letterboxed, drawn by SDL's renderer (the software one under
// the offscreen driver, which needs no display), with events turned into the app's events
// and screenshots written as PNG.
#include <memory>
#include <string>

#include "platform/app/front_end.h"

struct SDL_Window;

namespace qm {

struct SdlFrontEndOptions {
    enum class Renderer { Auto, Software, Accelerated };

    int windowWidth = 540;
    int windowHeight = 960;
    std::string title = "Quenchmoor";
    std::string artDir;  // content/art
    std::string regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    Renderer renderer = Renderer::Auto;
    bool paceFrames = true;  // hold frames to 60 per second unless presents wait for the display
    bool hidden = false;
};

struct SdlFrameStats {
    int uiDrawCalls = 0;
    int townTriangles = 0;
    int townShapes = 0;
    bool blurReused = false;  // the town behind a window was not drawn again: nothing in it changed
};

class SdlFrontEnd final : public FrontEnd {
public:
    // Nullptr, with a log line, when no window or renderer could be made.
    static std::unique_ptr<SdlFrontEnd> Create(const SdlFrontEndOptions& options);
    ~SdlFrontEnd() override;

    bool IsHeadless() const override { return false; }
    void PollEvents(std::vector<PlatformEvent>& out) override;
    WindowSize GetWindowSize() const override;
    float WaitNextFrame() override;
    void Present(const FrameView& view) override;
    bool Screenshot(const FrameView& view, const std::string& path) override;
    void SetWorldLayer(const WorldLayer* world) override { world_ = world; }

    // Draws a frame without showing it (benchmarks; screenshots use it too).
    void Draw(const FrameView& view);
    // Waits until everything drawn so far is really drawn (for honest timing).
    void Finish();
    const SdlFrameStats& LastFrameStats() const { return stats_; }
    std::string RendererName() const;
    // The SDL window, for tests that resize it as a player would.
    SDL_Window* NativeWindow() const;
    bool IsSoftwareRenderer() const;

private:
    struct Impl;
    SdlFrontEnd();
    std::unique_ptr<Impl> impl_;
    const WorldLayer* world_ = nullptr;
    SdlFrameStats stats_;
};

// The game's window with the default options; art comes from QM_CONTENT_DIR/art when that is
// set, else from the source tree's content/art. Nullptr when no window can be made.
std::unique_ptr<FrontEnd> MakeSdlFrontEnd();
std::unique_ptr<FrontEnd> MakeSdlFrontEnd(SdlFrontEndOptions options);

}  // namespace qm

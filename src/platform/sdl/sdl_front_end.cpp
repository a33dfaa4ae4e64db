/*
 * Runs the game's window: opens it with a renderer, gathers input, paces frames, draws them and
 * saves screenshots. Create builds the parts in order of dependence and gives up with nullptr when
 * a needed one fails. A frame is the bars, then the town or a plain backdrop, then the scene's
 * interface, then the persistent one; Present and Screenshot both go through this same Draw. The
 * caches and painters share the one SDL renderer in Impl, so they must end before it does, then
 * the window, then SDL itself.
 */
#include "platform/sdl/sdl_front_end.h"
#include "source_dirs.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/app/frame_pacer.h"
#include "platform/log.h"
#include "platform/render/world_layer.h"
#include "platform/sdl/sdl_art_cache.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/sdl_text_cache.h"
#include "platform/sdl/sdl_ui_painter.h"
#include "platform/sdl/sdl_world_painter.h"

namespace qm {
namespace {

constexpr Color kLetterbox{0.06f, 0.07f, 0.09f, 1};
constexpr Color kNoTown{0.16f, 0.2f, 0.27f, 1};  // behind scenes that show no town

double SecondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

bool DriverDrawsNowhere() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

struct SdlFrontEnd::Impl {
    // Declared first so that it is destroyed last: SDL must still be running when ~Impl destroys
    // the renderer and window.
    sdl::Session session;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool software = false;
    FramePacer pacer;
    std::unique_ptr<sdl::ArtCache> art;
    std::unique_ptr<sdl::TextCache> text;
    std::unique_ptr<sdl::UiPainter> ui;
    std::unique_ptr<sdl::WorldPainter> worldPainter;
    sdl::EventTranslator events;
    // Negative until the first WaitNextFrame, which has no earlier frame to measure from.
    double lastFrame = -1;

    ~Impl() {
        // The interface painter goes before the caches it was given, and the caches before the
        // renderer their textures belong to. Without these resets the members would be destroyed
        // only after this body, when the renderer is already gone.
        ui.reset();
        worldPainter.reset();
        text.reset();
        art.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

SdlFrontEnd::SdlFrontEnd() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, not in the header, because unique_ptr needs the complete Impl to delete it.
SdlFrontEnd::~SdlFrontEnd() = default;

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Create(const SdlFrontEndOptions& options) {
    std::unique_ptr<SdlFrontEnd> fe(new SdlFrontEnd());
    Impl& im = *fe->impl_;
    if (!im.session.Ok()) return nullptr;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    im.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 std::max(1, options.windowWidth), std::max(1, options.windowHeight), flags);
    // From here on an early return lets fe's destructor clean up whatever exists so far.
    if (!im.window) {
        log::Errorf("Window could not be created: {}", SDL_GetError());
        return nullptr;
    }
    const char* forced = std::getenv("QM_RENDERER");
    // QM_RENDERER=software wins even over the Accelerated option. With Auto, the offscreen and
    // dummy drivers also get software; Accelerated still tries the accelerated renderer there
    // first.
    bool software = options.renderer == SdlFrontEndOptions::Renderer::Software ||
                    (forced && std::strcmp(forced, "software") == 0) ||
                    (options.renderer == SdlFrontEndOptions::Renderer::Auto && DriverDrawsNowhere());
    if (!software) {
        im.renderer = SDL_CreateRenderer(im.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!im.renderer) {
            log::Warningf("No accelerated renderer ({}); drawing in software", SDL_GetError());
            software = true;
        }
    }
    if (software) {
        // Draw into the window's own pixels. Otherwise SDL shows the software picture through
        // a GL texture, loading Mesa even on the offscreen driver (whose GL libraries also leak).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        im.renderer = SDL_CreateRenderer(im.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!im.renderer) {
        log::Errorf("Renderer could not be created: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(im.renderer, &info);
    // Asked of the renderer itself, so the fallback above is counted too.
    im.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    im.pacer = FramePacer(options.paceFrames);
    SDL_SetRenderDrawBlendMode(im.renderer, SDL_BLENDMODE_BLEND);
    im.art = std::make_unique<sdl::ArtCache>(im.renderer, options.artDir);
    im.text = std::make_unique<sdl::TextCache>(im.renderer, options.regularFont, options.boldFont);
    im.ui = std::make_unique<sdl::UiPainter>(im.renderer, *im.art, *im.text);
    im.worldPainter = std::make_unique<sdl::WorldPainter>(im.renderer);
    log::Infof("Window {}x{} on the {} video driver, {} renderer", options.windowWidth, options.windowHeight,
               SDL_GetCurrentVideoDriver(), info.name ? info.name : "?");
    return fe;
}

std::string SdlFrontEnd::RendererName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl_->renderer, &info);
    return info.name ? info.name : "";
}

SDL_Window* SdlFrontEnd::NativeWindow() const {
    return impl_->window;
}

bool SdlFrontEnd::IsSoftwareRenderer() const {
    return impl_->software;
}

WindowSize SdlFrontEnd::GetWindowSize() const {
    int w = 0, h = 0;
    // The output size is in drawable pixels, which can differ from the size SDL_GetWindowSize
    // gives.
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return {w, h};
}

void SdlFrontEnd::PollEvents(std::vector<PlatformEvent>& out) {
    sdl::EventScale scale;
    SDL_GetWindowSize(impl_->window, &scale.windowWidth, &scale.windowHeight);
    const WindowSize pixels = GetWindowSize();
    scale.pixelWidth = pixels.width;
    scale.pixelHeight = pixels.height;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Drawing into images again starts them empty: the kept blur is gone.
        if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
            impl_->worldPainter->ForgetBlur();
        impl_->events.Translate(e, scale, out);
    }
}

float SdlFrontEnd::WaitNextFrame() {
    // The result is in seconds: a sleep of 0.0123 becomes a delay of ceil(12.3) = 13 ms.
    const double sleep = impl_->pacer.SleepBefore(SecondsNow());
    // Rounded up: the pacer's schedule absorbs sleeping a little long, not waking early.
    if (sleep > 0) SDL_Delay(static_cast<Uint32>(std::ceil(sleep * 1000)));
    // Read again after the sleep, so the returned step covers a whole frame: wait to wait, with
    // drawing and presenting in between.
    const double now = SecondsNow();
    const double last = impl_->lastFrame;
    impl_->lastFrame = now;
    if (last < 0) return 1.0f / 60.0f;
    return static_cast<float>(std::max(0.0, now - last));
}

void SdlFrontEnd::Draw(const FrameView& view) {
    SDL_Renderer* r = impl_->renderer;
    // A clip rectangle left over from earlier drawing would cut off parts of this frame.
    SDL_RenderSetClipRect(r, nullptr);
    const Rgba8 bars = ToRgba8(kLetterbox);
    SDL_SetRenderDrawColor(r, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(r);
    stats_ = {};
    // world_ is borrowed: whoever calls SetWorldLayer must keep the layer alive until it is
    // replaced or cleared.
    if (world_) {
        impl_->worldPainter->Draw(*world_, view.viewport);
        stats_.townTriangles = impl_->worldPainter->LastTriangles();
        stats_.townShapes = impl_->worldPainter->LastStats().shapesDrawn;
        stats_.blurReused = world_->blurred && impl_->worldPainter->LastBlurReused();
    } else {
        const Rgba8 c = ToRgba8(kNoTown);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
        // The canvas in window pixels: at scale 0.5 a 1080 × 1920 canvas covers 540 × 960 from the
        // viewport's offset, and the bars stay visible around it.
        const SDL_FRect canvas{view.viewport.Offset().x, view.viewport.Offset().y,
                               kCanvasWidth * view.viewport.Scale(), kCanvasHeight * view.viewport.Scale()};
        // The fill replaces what lies beneath without blending; BLEND is put back because Create
        // sets it as the renderer's standing mode.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(r, &canvas);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    impl_->ui->Draw(view.sceneUi, view.viewport);
    stats_.uiDrawCalls = impl_->ui->DrawCalls();
    impl_->ui->Draw(view.persistentUi, view.viewport);
    stats_.uiDrawCalls += impl_->ui->DrawCalls();
}

void SdlFrontEnd::Finish() {
    // Reading one pixel forces every queued drawing command to run.
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(impl_->renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

void SdlFrontEnd::Present(const FrameView& view) {
    Draw(view);
    const double before = SecondsNow();
    SDL_RenderPresent(impl_->renderer);
    // Only the present is timed, not the drawing: its length tells the pacer whether presenting
    // waits for the display.
    impl_->pacer.OnPresent(SecondsNow() - before);
}

bool SdlFrontEnd::Screenshot(const FrameView& view, const std::string& path) {
    // The back buffer is undefined after presenting, so the frame is drawn again and read
    // before anything shows it.
    Draw(view);
    const WindowSize size = GetWindowSize();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log::Errorf("Screenshot '{}' failed: {}", path, SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                   surface->pitch) == 0;
    if (!ok) log::Errorf("Screenshot '{}' failed: {}", path, SDL_GetError());
    if (ok && IMG_SavePNG(surface, path.c_str()) != 0) {
        log::Errorf("Screenshot '{}' could not be written: {}", path, IMG_GetError());
        ok = false;
    }
    // Reached after a failed read or write as well, so the surface is freed on each path past its
    // creation.
    SDL_FreeSurface(surface);
    return ok;
}

std::unique_ptr<FrontEnd> MakeSdlFrontEnd() {
    return MakeSdlFrontEnd(SdlFrontEndOptions{});
}

std::unique_ptr<FrontEnd> MakeSdlFrontEnd(SdlFrontEndOptions options) {
    // An artDir given by the caller wins; an unset or empty QM_CONTENT_DIR falls back to the
    // source tree. With QM_CONTENT_DIR=/data the art is read from /data/art.
    if (options.artDir.empty()) {
        const char* content = std::getenv("QM_CONTENT_DIR");
        options.artDir = std::string(content && *content ? content : QM_SOURCE_CONTENT_DIR) + "/art";
    }
    return SdlFrontEnd::Create(options);
}

}  // namespace qm

#pragma once
// Draws the world layer into the canvas area of the window: the ground colour, the town's
// triangles and the effects over it. While a window asks for it, the town is drawn into an
// image, blurred through small working images and drawn back darkened; a renderer that
// cannot draw into images only darkens it. While nothing in the town changes visibly (the same
// triangles, ground, size and settings) the blurred image of the last frame is shown again;
// while only the town moves under the window, the blur is redrawn every few frames, which the
// blur itself hides and which saves most of a window's frame in the software renderer.
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/world_layer.h"
#include "platform/scene/canvas.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace qm::sdl {

// Frames a blurred town may lag behind a town that moves under a window (a tenth of a second).
inline constexpr int kBlurRefreshFrames = 6;

class WorldPainter {
public:
    explicit WorldPainter(SDL_Renderer* renderer);
    ~WorldPainter();
    WorldPainter(const WorldPainter&) = delete;
    WorldPainter& operator=(const WorldPainter&) = delete;

    void Draw(const WorldLayer& world, const CanvasViewport& viewport);
    const TownRenderStats& LastStats() const { return stats_; }
    int LastTriangles() const { return triangles_; }
    // True when the last blurred frame showed the previous frame's blurred image again.
    bool LastBlurReused() const { return blurReused_; }
    // The images' contents are lost (the renderer reset its targets): blur afresh.
    void ForgetBlur() {
        blurValid_ = false;
        backgroundValid_ = false;
    }

private:
    void DrawList(const qm::DrawList& list, float scale, Vec2 offset, bool opaque);
    static bool TownIsOpaque(const WorldLayer& world);
    void DrawBlurred(const WorldLayer& world, const CanvasViewport& viewport);
    // The blurred image of the town, from the last frame when nothing changed since.
    SDL_Texture* BlurTown(const WorldLayer& world, const CanvasViewport& viewport, const SDL_Rect& canvas);
    bool SameBlurredTown(const WorldLayer& world, const SDL_Rect& canvas, float scale) const;
    bool SameBlurredFrame(const SDL_Rect& canvas, float scale, const WorldLayer& world) const;
    void BlurInto(SDL_Texture* from, const SDL_Rect& to, int taps, float spread, unsigned char brightness);
    void StretchBlurred(SDL_Texture* last, const SDL_Rect& to);
    void KeepBackground(SDL_Texture* last, const SDL_Rect& canvas);
    std::size_t BackgroundSlot() const;
    SDL_Texture* Target(std::size_t slot, int width, int height);

    SDL_Renderer* renderer_;
    qm::DrawList list_, effects_;
    std::vector<SDL_Vertex> vertices_;
    struct Image {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    std::vector<Image> targets_;
    TownRenderStats stats_;
    int triangles_ = 0;
    bool warnedNoTargets_ = false;

    // The plan is kept while the canvas and the settings stay (planning allocates).
    BlurPlan plan_;
    BlurSettings planSettings_;
    int planWidth_ = -1, planHeight_ = -1;
    // What the blurred image shows.
    qm::DrawList blurredList_, blurredEffects_;
    Color blurredGround_;
    float blurredScale_ = 0;
    int blurredWidth_ = 0, blurredHeight_ = 0;
    SDL_Texture* blurredImage_ = nullptr;
    bool blurValid_ = false;
    bool blurReused_ = false;
    // Frames drawn since the town was last blurred; only counted while the blur goes on.
    int framesSinceBlur_ = 0;
    bool blurredLastFrame_ = false;
    // The blurred town stretched and darkened at full size, kept while the blur is reused: a
    // plain copy of it costs a fraction of the filtered stretch.
    bool backgroundValid_ = false;
};

}  // namespace qm::sdl

#pragma once
// Draws the world layer into the canvas area of the window: the ground colour, the town's
// triangles and the effects over it. While a window asks for it, the town is drawn into an
// image, blurred through small working images and drawn back darkened; a renderer that
// cannot draw into images only darkens it.
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/world_layer.h"
#include "platform/scene/canvas.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace qm::sdl {

class WorldPainter {
public:
    explicit WorldPainter(SDL_Renderer* renderer);
    ~WorldPainter();
    WorldPainter(const WorldPainter&) = delete;
    WorldPainter& operator=(const WorldPainter&) = delete;

    void Draw(const WorldLayer& world, const CanvasViewport& viewport);
    const TownRenderStats& LastStats() const { return stats_; }
    int LastTriangles() const { return triangles_; }

private:
    void DrawList(const qm::DrawList& list, float scale, Vec2 offset, bool opaque);
    static bool TownIsOpaque(const WorldLayer& world);
    void DrawBlurred(const WorldLayer& world, const CanvasViewport& viewport);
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
};

}  // namespace qm::sdl

#pragma once
// Draws the node tree: images (tinted, filled in part, aspect kept), labels (rich-text runs
// in their colours, wrapped and aligned), clipping rectangles, opacity down the tree.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/label_text.h"
#include "platform/scene/canvas.h"
#include "platform/scene/node.h"
#include "platform/sdl/sdl_art_cache.h"
#include "platform/sdl/sdl_text_cache.h"
#include "platform/sdl/sdl_tint_cache.h"

struct SDL_Renderer;
struct SDL_Rect;

namespace qm::sdl {

class UiPainter {
public:
    UiPainter(SDL_Renderer* renderer, ArtCache& art, TextCache& text)
        : renderer_(renderer), art_(art), text_(text), tints_(renderer), metrics_(text.Metrics()) {}

    void Draw(const Node& root, const CanvasViewport& viewport);
    int DrawCalls() const { return drawCalls_; }

private:
    struct Clip {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
    };
    void DrawNode(const Node& node, float parentAlpha, const Clip& clip);
    void DrawImage(const Node& node, const Image& image, float alpha);
    void DrawLabel(const Node& node, const Label& label, float alpha);
    // A textured (or plain, texture nullptr) quad given in the node's local frame.
    void DrawLocalQuad(const Node& node, const Picture* picture, Rect local, Rect uv, Color color);
    void DrawLocalPolygon(const Node& node, SDL_Texture* texture, const std::vector<Vec2>& local, Rect bounds,
                          Color color);
    Vec2 ToWindow(const Node& node, Vec2 local) const;
    const TextLayout& Layout(const Label& label, const LabelFont& font);

    SDL_Renderer* renderer_;
    ArtCache& art_;
    TextCache& text_;
    TintCache tints_;
    TextMetrics metrics_;
    const CanvasViewport* viewport_ = nullptr;
    int drawCalls_ = 0;
    std::unordered_map<std::string, TextLayout> layouts_;
};

}  // namespace qm::sdl

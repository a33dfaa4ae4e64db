/*
 * Walks the node tree depth first and turns images and labels into SDL copies, fills and triangles
 * in window pixels. Draw sets the viewport, the frame of the tint cache and the canvas clip, then
 * DrawNode hands opacity and clip down the tree. Images and text pieces meet in DrawLocalQuad,
 * which picks the cheapest way to draw them; partial radial fills go through DrawLocalPolygon
 * instead. Art, glyph pictures, tinted copies and label layouts come from caches, so an unchanged
 * tree repeats little work.
 */
#include "platform/sdl/sdl_ui_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/draw_list.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"

namespace qm::sdl {
namespace {

// When this many layouts are held the whole map is emptied, which bounds memory without tracking
// use.
constexpr std::size_t kMaxLayouts = 4000;

SDL_Color ToSdl(const Color& c) {
    const Rgba8 v = ToRgba8(c);
    return {v.r, v.g, v.b, v.a};
}

Color WithAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

}  // namespace

// Goes from the node's frame to the canvas and on to window pixels. It reads viewport_, so it
// works only once Draw has set it.
Vec2 UiPainter::ToWindow(const Node& node, Vec2 local) const {
    return viewport_->CanvasToScreen(node.LocalToWorld(local));
}

// Keeps just a pointer to the viewport, which therefore has to live until the call returns.
void UiPainter::Draw(const Node& root, const CanvasViewport& viewport) {
    viewport_ = &viewport;
    drawCalls_ = 0;
    tints_.BeginFrame();
    NodeIterationGuard guard;  // a widget destroyed meanwhile stays valid until we are done
    // Nothing is drawn in the letterbox bars, not even a town sign that follows the camera
    // past the canvas' edge.
    const Vec2 topLeft = viewport.Offset();
    // Both edges are rounded and the size is their difference, so the clip ends on the rounded
    // right edge: from 10.4 with width 100.3 it runs from 10 to 111, 101 wide, where rounding the
    // width alone would give 100.
    const int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
    const Clip canvas{true, x0, y0,
                      static_cast<int>(std::lround(topLeft.x + kCanvasWidth * viewport.Scale())) - x0,
                      static_cast<int>(std::lround(topLeft.y + kCanvasHeight * viewport.Scale())) - y0};
    const SDL_Rect r{canvas.x, canvas.y, canvas.w, canvas.h};
    SDL_RenderSetClipRect(renderer_, &r);
    DrawNode(root, 1.0f, canvas);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// A node's image comes first, its label over it and its children over both. Opacity multiplies on
// the way down: a node at 0.5 under a parent at 0.5 draws at 0.25. The clip passed in is the one
// the renderer already has set.
void UiPainter::DrawNode(const Node& node, float parentAlpha, const Clip& clip) {
    if (!node.IsActiveSelf() || node.IsDestroyed()) return;
    const float alpha = parentAlpha * std::clamp(node.Alpha(), 0.0f, 1.0f);
    if (alpha <= 0.002f) return;  // invisible subtrees cost nothing
    if (const Image* image = node.GetImage()) DrawImage(node, *image, alpha);
    if (const Label* label = node.GetLabel()) DrawLabel(node, *label, alpha);
    if (node.ChildCount() == 0) return;

    Clip inner = clip;
    if (node.ClipsChildren()) {
        Vec2 corners[4];
        node.WorldCorners(corners);
        // SDL clips to upright rectangles only, so the clip is the box around the four corners;
        // for a turned node it is larger than the node itself.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (Vec2 c : corners) {
            const Vec2 w = viewport_->CanvasToScreen(c);
            x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
        }
        // Rounding outward keeps pixels that are partly covered: 10.3 to 20.2 becomes 10 to 21.
        int ix0 = static_cast<int>(std::floor(x0)), iy0 = static_cast<int>(std::floor(y0));
        int ix1 = static_cast<int>(std::ceil(x1)), iy1 = static_cast<int>(std::ceil(y1));
        // Intersecting with the inherited clip keeps a nested clipping node from showing children
        // outside its ancestors.
        if (clip.on) {
            ix0 = std::max(ix0, clip.x), iy0 = std::max(iy0, clip.y);
            ix1 = std::min(ix1, clip.x + clip.w), iy1 = std::min(iy1, clip.y + clip.h);
        }
        // Leaving here needs no restoring, as the renderer's clip has not been changed yet.
        if (ix1 <= ix0 || iy1 <= iy0) return;  // nothing of the children can show
        inner = {true, ix0, iy0, ix1 - ix0, iy1 - iy0};
        const SDL_Rect r{inner.x, inner.y, inner.w, inner.h};
        SDL_RenderSetClipRect(renderer_, &r);
    }
    for (const Node* child : node.ChildrenInDrawOrder())
        DrawNode(*child, alpha, inner);
    // The renderer holds one clip rectangle, not a stack, so the inherited one is put back by
    // hand; otherwise the siblings drawn next would be cut to this node.
    if (node.ClipsChildren()) {
        if (clip.on) {
            const SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
            SDL_RenderSetClipRect(renderer_, &r);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
    }
}

// `uv` is given in shares of the picture, 0 to 1. Upright nodes take the copy or fill path, the
// others two triangles that carry the colour in their vertices, so the tint cache is not asked for
// them.
void UiPainter::DrawLocalQuad(const Node& node, const Picture* picture, Rect local, Rect uv, Color color) {
    SDL_Texture* texture = picture ? picture->texture : nullptr;
    const Vec2 lmax = local.Max(), umax = uv.Max();
    const SDL_Color c = ToSdl(color);
    const Affine2& m = node.WorldMatrix();
    if (m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
        // Not turned or mirrored: a plain copy, which the software renderer does far faster
        // than triangles.
        const Vec2 p0 = ToWindow(node, local.min), p1 = ToWindow(node, lmax);
        const SDL_FRect dst{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
        if (!texture) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            // An opaque fill needs no blending, which the software renderer does per pixel.
            if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(renderer_, &dst);
            if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        } else {
            int tw = 0, th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            // Shares become whole texels, at least one: 0.01 of a 40 pixel picture rounds to 0 and
            // would leave nothing to copy.
            const SDL_Rect src{
                static_cast<int>(std::lround(uv.min.x * static_cast<float>(tw))),
                static_cast<int>(std::lround(uv.min.y * static_cast<float>(th))),
                std::max(1, static_cast<int>(std::lround(uv.size.x * static_cast<float>(tw)))),
                std::max(1, static_cast<int>(std::lround(uv.size.y * static_cast<float>(th))))};
            // The baked copy has the source's size, so `src` fits either texture. The alpha is
            // part of the baked colour too, so a fading picture asks for a new key as its alpha
            // changes.
            if (SDL_Texture* baked = tints_.Get(*picture, Rgba8{c.r, c.g, c.b, c.a})) {
                texture = baked;  // the tint is in its pixels: an unmodulated copy
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
            } else {
                // Modulation is state kept on the texture, which other nodes may share, so it is
                // set anew for each draw.
                SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(texture, c.a);
            }
            // A target 63.6 wide for a 64 pixel source counts as its own size and is drawn 64 wide
            // at a rounded position.
            if (std::fabs(dst.w - static_cast<float>(src.w)) < 1 &&
                std::fabs(dst.h - static_cast<float>(src.h)) < 1) {
                // Drawn at its own size: whole pixels, so the copy is not resampled.
                const SDL_Rect exact{static_cast<int>(std::lround(dst.x)),
                                     static_cast<int>(std::lround(dst.y)), src.w, src.h};
                SDL_RenderCopy(renderer_, texture, &src, &exact);
            } else {
                SDL_RenderCopyF(renderer_, texture, &src, &dst);
            }
        }
        ++drawCalls_;
        return;
    }
    auto vertex = [&](Vec2 l, Vec2 t) {
        const Vec2 w = ToWindow(node, l);
        return SDL_Vertex{{w.x, w.y}, c, {t.x, t.y}};
    };
    const SDL_Vertex v[4] = {vertex(local.min, uv.min), vertex({lmax.x, local.min.y}, {umax.x, uv.min.y}),
                             vertex(lmax, umax), vertex({local.min.x, lmax.y}, {uv.min.x, umax.y})};
    // Corners run clockwise from the top left in local space; both triangles share the diagonal
    // from 0 to 2.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
    ++drawCalls_;
}

// Draws a fan around the first point, so the other points must follow the rim in order. Texture
// coordinates come from each point's place within `bounds`, whose sides must not be zero;
// DrawImage has turned away empty rectangles before it gets here.
void UiPainter::DrawLocalPolygon(const Node& node, SDL_Texture* texture, const std::vector<Vec2>& local,
                                 Rect bounds, Color color) {
    if (local.size() < 3) return;
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> v;
    std::vector<int> indices;
    v.reserve(local.size());
    for (Vec2 l : local) {
        const Vec2 w = ToWindow(node, l);
        const Vec2 t{(l.x - bounds.min.x) / bounds.size.x, (l.y - bounds.min.y) / bounds.size.y};
        v.push_back({{w.x, w.y}, c, {t.x, t.y}});
    }
    // Four points give the triangles 0 1 2 and 0 2 3.
    for (int i = 1; i + 1 < static_cast<int>(local.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++drawCalls_;
}

// Settles the rectangle first, then the picture, then the fill, because each step works on the
// result of the one before. An image without an art id goes on with a null picture and is drawn as
// a plain coloured shape.
void UiPainter::DrawImage(const Node& node, const Image& image, float alpha) {
    const Color color = WithAlpha(image.EffectiveColor(), alpha);
    if (color.a <= 0.002f) return;
    Rect rect = node.LocalRect();
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    const Vec2 scale = node.WorldMatrix().ScaleFactors();
    // Window pixels per local unit, used to ask for art at its size on screen: 50 units on a node
    // scaled by 2 in a window scaled by 1.5 ask for 150 pixels.
    const float pixelsX = viewport_->Scale() * std::fabs(scale.x),
                pixelsY = viewport_->Scale() * std::fabs(scale.y);
    const Picture* picture = nullptr;
    if (!image.ArtId().empty()) {
        int naturalW = 0, naturalH = 0;
        // Missing art was logged; drawing a blank box instead would mislead.
        if (!art_.NaturalSize(image.ArtId(), naturalW, naturalH)) return;
        if (image.PreserveAspect()) {
            const float aspect = static_cast<float>(naturalW) / static_cast<float>(naturalH);
            Vec2 fit = rect.size;
            // Shrinks the side that is too long and keeps the centre: a square picture in a 200 by
            // 100 box becomes 100 by 100, set in by 50 on the left and right.
            if (fit.x / fit.y > aspect)
                fit.x = fit.y * aspect;
            else
                fit.y = fit.x / aspect;
            rect = {rect.Center() - fit * 0.5f, fit};
        }
        picture = art_.Get(image.ArtId(), static_cast<int>(std::lround(rect.size.x * pixelsX)),
                           static_cast<int>(std::lround(rect.size.y * pixelsY)));
        if (!picture) return;
    }
    const float amount = image.Fill() == FillMethod::None ? 1.0f : image.FillAmount();
    if (amount <= 0) return;
    Rect uv{{0, 0}, {1, 1}};
    switch (image.Fill()) {
        case FillMethod::None:
            break;
        // Rectangle and texture share are cut alike, so the picture is uncovered rather than
        // squeezed: 0.25 of an 80 wide image from the right draws the last 20 units with u from
        // 0.75 to 1.
        case FillMethod::Horizontal: {
            const bool fromRight = image.Origin() == FillOrigin::Right;
            const float w = rect.size.x * amount;
            rect = {{fromRight ? rect.Max().x - w : rect.min.x, rect.min.y}, {w, rect.size.y}};
            uv = {{fromRight ? 1 - amount : 0, 0}, {amount, 1}};
            break;
        }
        case FillMethod::Vertical: {
            // Canvas y points down: filling from the bottom keeps the lower part.
            const bool fromTop = image.Origin() == FillOrigin::Top;
            const float h = rect.size.y * amount;
            rect = {{rect.min.x, fromTop ? rect.min.y : rect.Max().y - h}, {rect.size.x, h}};
            uv = {{0, fromTop ? 0 : 1 - amount}, {1, amount}};
            break;
        }
        case FillMethod::Radial: {
            // A full circle is the whole rectangle, so it leaves the switch and takes the cheaper
            // quad path.
            if (amount >= 1) break;
            // Angles measured clockwise on screen from 12 o'clock.
            float start = 0;
            switch (image.Origin()) {
                case FillOrigin::Top:
                    start = 0;
                    break;
                case FillOrigin::Right:
                    start = 90;
                    break;
                case FillOrigin::Bottom:
                    start = 180;
                    break;
                case FillOrigin::Left:
                    start = 270;
                    break;
            }
            // `from` stays below `to` in both directions, which the corner search and the sort
            // rely on. Counter-clockwise from the top with amount 0.25 gives -90 to 0, the upper
            // left quarter.
            const float sweep = amount * 360.0f;
            const float from = image.Clockwise() ? start : start - sweep;
            const float to = image.Clockwise() ? start + sweep : start;
            const Vec2 c = rect.Center();
            const Vec2 half = rect.size * 0.5f;
            // Follows a ray from the centre to the side it meets first. The cosine is negated
            // because y points down, so 0 degrees goes up. A ray almost parallel to a side gets a
            // huge distance instead of a division by nearly zero, and the other side decides.
            auto edgePoint = [&](float degrees) {
                const float r = degrees * std::numbers::pi_v<float> / 180.0f;
                const Vec2 d{std::sin(r), -std::cos(r)};
                const float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e9f;
                const float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e9f;
                return c + d * std::min(tx, ty);
            };
            // The fan's rim follows the rectangle; its corners must be points of the rim.
            std::vector<float> angles{from, to};
            // Angle from 12 o'clock to the upper right corner: 45 for a square, about 63.4 for a
            // box twice as wide as high. The other three corners mirror it.
            const float cornerAngle = std::atan2(half.x, half.y) * 180.0f / std::numbers::pi_v<float>;
            for (float base : {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle}) {
                // The sweep can lie anywhere from -360 to below 630, so each corner is tried at
                // whole turns starting two turns back. The strict comparison leaves out corners
                // that coincide with an end of the sweep.
                for (float a = base - 720; a <= to; a += 360) {
                    if (a > from && a < to) angles.push_back(a);
                }
            }
            // Sorting puts the rim in order for the fan. A square filled clockwise from the top by
            // 0.25 has the angles 0, 45 and 90, hence two triangles around the centre.
            std::sort(angles.begin(), angles.end());
            std::vector<Vec2> fan{c};
            for (float a : angles)
                fan.push_back(edgePoint(a));
            // The full rectangle serves as bounds, so the visible sector shows its own part of the
            // picture.
            DrawLocalPolygon(node, picture ? picture->texture : nullptr, fan, rect, color);
            return;
        }
    }
    DrawLocalQuad(node, picture, rect, uv, color);
}

// The key joins what tells layouts apart here: text, pixel size, bold, rich text, wrap width in
// whole pixels and the label's colour. Node opacity is left out and applied when drawing, so a
// fade reuses its layout. The returned reference holds until a later call empties the map.
const TextLayout& UiPainter::Layout(const Label& label, const LabelFont& font) {
    const Color c = label.GetColor();
    const Rgba8 rgba = ToRgba8(c);
    std::string key = label.Text();
    key += '\x1f';
    key += std::to_string(font.pixelSize) + (label.Bold() ? "b" : "r") + (label.RichText() ? "R" : "P");
    key += std::to_string(static_cast<int>(font.maxWidthPixels));
    key += {static_cast<char>(rgba.r), static_cast<char>(rgba.g), static_cast<char>(rgba.b),
            static_cast<char>(rgba.a)};
    auto it = layouts_.find(key);
    if (it != layouts_.end()) return it->second;
    if (layouts_.size() >= kMaxLayouts) layouts_.clear();
    return layouts_.emplace(std::move(key), LayOutLabel(label, font, metrics_)).first->second;
}

// Lays the text out in pixels, then draws each piece as a quad in local units, so that it moves,
// turns and scales with its node.
void UiPainter::DrawLabel(const Node& node, const Label& label, float alpha) {
    if (label.Text().empty() || !text_.HasFont()) return;
    const Rect rect = node.LocalRect();
    // Text is rasterised at about its size on screen so that it stays sharp at any window size.
    const float pixelsPerUnit = viewport_->Scale() * std::fabs(node.WorldMatrix().ScaleFactors().y);
    const LabelFont font = FitLabelFont(label, rect.size, pixelsPerUnit, metrics_);
    if (font.pixelSize == 0) return;
    const TextLayout& layout = Layout(label, font);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const Vec2 origin = LineOrigin(label, rect, layout, font, i);
        for (const TextPiece& piece : layout.lines[i].pieces) {
            // This pointer lasts until the next Get, so the piece is drawn before the loop moves
            // on.
            const Picture* t = text_.Get(piece.text, font.pixelSize, piece.bold);
            if (!t) continue;
            // Picture pixels times unitsPerPixel give local units: 90 pixels at 0.5 take up 45.
            const Rect local{{origin.x + piece.x * font.unitsPerPixel, origin.y},
                             {static_cast<float>(t->width) * font.unitsPerPixel,
                              static_cast<float>(t->height) * font.unitsPerPixel}};
            DrawLocalQuad(node, t, local, Rect{{0, 0}, {1, 1}}, WithAlpha(piece.color, alpha));
        }
    }
}

}  // namespace qm::sdl

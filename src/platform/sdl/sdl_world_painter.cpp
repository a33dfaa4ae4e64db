/*
 * Draws the town and its effects as triangle lists, either straight to the window or blurred as a
 * background. Draw rebuilds both lists, and for a blurred world DrawBlurred has BlurTown render
 * them into an offscreen image and pass it through the plan's working images. The result is
 * stretched over the canvas and, once it is shown again unchanged, kept at full size. The valid
 * flags and the copies of the last inputs decide what can be reused, so they must change together
 * with the images in targets_.
 */
#include "platform/sdl/sdl_world_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log.h"

namespace qm::sdl {
namespace {

static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex), "draw list vertices must match SDL's layout");

// The size is rounded apart from the offset, so moving the canvas within the window does not
// change it and the blur, which is compared by size, stays usable.
SDL_Rect CanvasRect(const CanvasViewport& v) {
    return {static_cast<int>(std::lround(v.Offset().x)), static_cast<int>(std::lround(v.Offset().y)),
            static_cast<int>(std::lround(kCanvasWidth * v.Scale())),
            static_cast<int>(std::lround(kCanvasHeight * v.Scale()))};
}

// A null rect fills the whole current target. Blending is switched back on afterwards because the
// other drawing here expects it.
void FillRect(SDL_Renderer* r, const SDL_Rect* rect, const Color& c) {
    const Rgba8 v = ToRgba8(c);
    SDL_SetRenderDrawColor(r, v.r, v.g, v.b, v.a);
    if (v.a == 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);  // no per-pixel blending
    SDL_RenderFillRect(r, rect);
    if (v.a == 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

// Compares the cheap parts first and the vertices byte by byte; a difference in bytes alone merely
// costs a new blur.
bool SameList(const qm::DrawList& a, const qm::DrawList& b) {
    return a.indices == b.indices && a.vertices.size() == b.vertices.size() &&
           (a.vertices.empty() ||
            std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(RenderVertex)) == 0);
}

}  // namespace

WorldPainter::WorldPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

// Destroying an SDL renderer frees its textures as well, so the painter has to go before its
// renderer does.
WorldPainter::~WorldPainter() {
    for (Image& t : targets_)
        SDL_DestroyTexture(t.texture);
}

// Maps canvas positions to the current target: the viewport's offset for the window, zero for an
// offscreen image that holds just the canvas. The vertex buffer is a member so that its memory is
// reused between frames.
void WorldPainter::DrawList(const qm::DrawList& list, float scale, Vec2 offset, bool opaque) {
    if (list.Empty()) return;
    vertices_.resize(list.vertices.size());
    for (std::size_t i = 0; i < list.vertices.size(); ++i) {
        const RenderVertex& v = list.vertices[i];
        vertices_[i] = SDL_Vertex{{v.position.x * scale + offset.x, v.position.y * scale + offset.y},
                                  {v.color.r, v.color.g, v.color.b, v.color.a},
                                  {v.uv.x, v.uv.y}};
    }
    // Opaque shapes need no blending, which the software rasteriser does per pixel.
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       list.indices.data(), static_cast<int>(list.indices.size()));
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Blending is chosen for the list as a whole, so one visible translucent shape turns it on for the
// town. Hidden shapes do not count.
bool WorldPainter::TownIsOpaque(const WorldLayer& world) {
    bool opaque = true;
    world.town.ForEach([&](const TownShape& s) { opaque = opaque && (!s.visible || s.color.a >= 1.0f); });
    return opaque;
}

// The lists are built before the choice of path, because the blurred path also compares them with
// those of the kept blur.
void WorldPainter::Draw(const WorldLayer& world, const CanvasViewport& viewport) {
    list_.Clear();
    effects_.Clear();
    stats_ = BuildTownDrawList(world.town, world.camera, list_, world.lighting);
    world.effects.AppendTo(effects_);
    triangles_ = static_cast<int>(list_.TriangleCount() + effects_.TriangleCount());
    if (world.blurred && SDL_RenderTargetSupported(renderer_)) {
        DrawBlurred(world, viewport);
        blurredLastFrame_ = true;
        return;
    }
    blurredLastFrame_ = false;
    const SDL_Rect canvas = CanvasRect(viewport);
    SDL_RenderSetClipRect(renderer_, &canvas);
    FillRect(renderer_, &canvas, world.groundColor);
    DrawList(list_, viewport.Scale(), viewport.Offset(), TownIsOpaque(world));
    DrawList(effects_, viewport.Scale(), viewport.Offset(), false);
    if (world.blurred) {
        if (!warnedNoTargets_) {
            log::Error("Not suppported ImageEffects");
            warnedNoTargets_ = true;
        }
        FillRect(renderer_, &canvas, Color{0, 0, 0, 0.45f});  // dim instead
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Slot 0 holds the sharp scene, the next slots the working images, and the one after them the
// finished background. A matching size returns the texture with its contents, which is what lets a
// blur be reused; another size replaces it and the contents are lost.
SDL_Texture* WorldPainter::Target(std::size_t slot, int width, int height) {
    if (targets_.size() <= slot) targets_.resize(slot + 1);
    Image& t = targets_[slot];
    if (t.texture && t.width == width && t.height == height) return t.texture;
    SDL_DestroyTexture(t.texture);
    t.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    t.width = width;
    t.height = height;
    if (t.texture) SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    return t.texture;
}

bool WorldPainter::SameBlurredFrame(const SDL_Rect& canvas, float scale, const WorldLayer& world) const {
    return blurValid_ && canvas.w == blurredWidth_ && canvas.h == blurredHeight_ && scale == blurredScale_ &&
           world.blur == planSettings_;
}

// While blurred frames follow one another, a blur may lag behind the town until framesSinceBlur_
// reaches kBlurRefreshFrames. From then on it is reused only if the ground colour and both lists
// are the same.
bool WorldPainter::SameBlurredTown(const WorldLayer& world, const SDL_Rect& canvas, float scale) const {
    if (!SameBlurredFrame(canvas, scale, world)) return false;
    // A blur kept from an earlier window is never shown over a town that has changed since.
    if (blurredLastFrame_ && framesSinceBlur_ < kBlurRefreshFrames) return true;
    return world.groundColor == blurredGround_ && SameList(list_, blurredList_) &&
           SameList(effects_, blurredEffects_);
}

// Each pass draws the previous image `taps` times, shifted by a pixel of the smaller image each
// time; drawing the k-th copy at 1/k opacity leaves the plain average.
void WorldPainter::BlurInto(SDL_Texture* from, const SDL_Rect& to, int taps, float spread, Uint8 brightness) {
    for (int k = 0; k < taps; ++k) {
        // The shifts alternate and widen: with spread 1 and four taps they are 1, -1, 2 and -2. A
        // single tap is not shifted.
        const float side = (k % 2 == 0 ? 1.0f : -1.0f) * spread * static_cast<float>(k / 2 + 1);
        const SDL_FRect dst{static_cast<float>(to.x) + (taps > 1 ? side : 0),
                            static_cast<float>(to.y) + (taps > 1 ? side * plan_.yBlur : 0),
                            static_cast<float>(to.w), static_cast<float>(to.h)};
        // The first copy overwrites what the target held, so the average starts clean; four taps
        // then use the alphas 255, 127, 85 and 63.
        SDL_SetTextureBlendMode(from, k == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(from, static_cast<Uint8>(255 / (k + 1)));
        SDL_SetTextureColorMod(from, brightness, brightness, brightness);
        SDL_RenderCopyF(renderer_, from, nullptr, &dst);
    }
    // The source may be a kept image that is drawn again later, so its modulation is reset.
    SDL_SetTextureAlphaMod(from, 255);
    SDL_SetTextureColorMod(from, 255, 255, 255);
}

SDL_Texture* WorldPainter::BlurTown(const WorldLayer& world, const CanvasViewport& viewport,
                                    const SDL_Rect& canvas) {
    blurReused_ = SameBlurredTown(world, canvas, viewport.Scale());
    if (blurReused_) {
        ++framesSinceBlur_;
        return blurredImage_;
    }
    // Cleared before the images are overwritten, so that leaving early cannot pass off a half-made
    // blur as the kept one.
    blurValid_ = false;
    framesSinceBlur_ = 1;
    SDL_Texture* source = Target(0, std::max(1, canvas.w), std::max(1, canvas.h));
    if (!source) return nullptr;
    SDL_SetRenderTarget(renderer_, source);
    FillRect(renderer_, nullptr, world.groundColor);
    DrawList(list_, viewport.Scale(), {0, 0}, TownIsOpaque(world));
    DrawList(effects_, viewport.Scale(), {0, 0}, false);
    SDL_Texture* last = source;
    for (std::size_t i = 0; i < plan_.workingImages.size(); ++i) {
        const BlurSize size = plan_.workingImages[i];
        SDL_Texture* work = Target(i + 1, size.width, size.height);
        // Without this working image the chain ends early and the last finished image is used.
        if (!work) break;
        SDL_SetRenderTarget(renderer_, work);
        BlurInto(last, SDL_Rect{0, 0, size.width, size.height}, plan_.taps, 1.0f, 255);
        last = work;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    // These copies are what SameBlurredTown compares the next frames with.
    blurredList_ = list_;
    blurredEffects_ = effects_;
    blurredGround_ = world.groundColor;
    blurredScale_ = viewport.Scale();
    blurredWidth_ = canvas.w;
    blurredHeight_ = canvas.h;
    blurredImage_ = last;
    blurValid_ = true;
    return last;
}

void WorldPainter::DrawBlurred(const WorldLayer& world, const CanvasViewport& viewport) {
    const SDL_Rect canvas = CanvasRect(viewport);
    // A new size or setting changes the working images and with them the background's slot, so
    // both kept results are dropped.
    if (canvas.w != planWidth_ || canvas.h != planHeight_ || !(world.blur == planSettings_)) {
        plan_ = PlanBlur(canvas.w, canvas.h, world.blur);
        planSettings_ = world.blur;
        planWidth_ = canvas.w;
        planHeight_ = canvas.h;
        blurValid_ = false;
        backgroundValid_ = false;
    }
    SDL_Texture* last = BlurTown(world, viewport, canvas);
    if (!last) {
        FillRect(renderer_, &canvas, world.groundColor);
        return;
    }
    // A fresh blur is stretched directly and the full-size background is made only on its first
    // reuse, so a blur shown once does not pay for it. The first frame stretches, the second keeps
    // the background, and later ones copy it until the blur is redone.
    if (!blurReused_) backgroundValid_ = false;
    if (blurReused_ && !backgroundValid_) KeepBackground(last, canvas);
    SDL_RenderSetClipRect(renderer_, &canvas);
    if (backgroundValid_) {
        SDL_Texture* background = targets_[BackgroundSlot()].texture;
        SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, background, nullptr, &canvas);
    } else {
        StretchBlurred(last, canvas);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// The last pass is one stretched copy: the linear filter of the small working image already
// smooths it, and a second full-screen copy would cost as much as the town.
void WorldPainter::StretchBlurred(SDL_Texture* last, const SDL_Rect& to) {
    // With working images there is one unshifted tap and the spread has no effect. Without them
    // the ratio is 1, so the taps are half a pixel apart. plan_.darkness multiplies the colours:
    // 0.6 becomes 153 of 255.
    const float spread = static_cast<float>(to.w) /
                         static_cast<float>(std::max(
                             1, plan_.workingImages.empty() ? to.w : plan_.workingImages.back().width));
    BlurInto(last, to, plan_.workingImages.empty() ? plan_.taps : 1, spread * 0.5f,
             static_cast<Uint8>(std::lround(plan_.darkness * 255)));
    SDL_SetTextureBlendMode(last, SDL_BLENDMODE_BLEND);
}

std::size_t WorldPainter::BackgroundSlot() const { return plan_.workingImages.size() + 1; }

// If the texture cannot be made the flag stays false and DrawBlurred goes on stretching the small
// image.
void WorldPainter::KeepBackground(SDL_Texture* last, const SDL_Rect& canvas) {
    SDL_Texture* background = Target(BackgroundSlot(), std::max(1, canvas.w), std::max(1, canvas.h));
    if (!background) return;
    SDL_SetRenderTarget(renderer_, background);
    StretchBlurred(last, SDL_Rect{0, 0, canvas.w, canvas.h});
    SDL_SetRenderTarget(renderer_, nullptr);
    backgroundValid_ = true;
}

}  // namespace qm::sdl

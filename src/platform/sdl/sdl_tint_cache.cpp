/*
 * Multiplies a tint into a copy of a picture's pixels and keeps the copy as a texture, evicting
 * the least recently used. A request looks among the baked copies first, then counts the distinct
 * frames that asked for that picture and colour; until the count suffices the caller gets nullptr.
 * BeginFrame must come before a frame's requests, since frame_ tells frames apart.
 */
#include "platform/sdl/sdl_tint_cache.h"

#include <SDL.h>

namespace qm::sdl {

TintCache::~TintCache() {
    for (auto& [key, baked] : baked_)
        SDL_DestroyTexture(baked.texture);
}

SDL_Texture* TintCache::Get(const Picture& source, Rgba8 color) {
    if (!source.surface) return nullptr;
    // Red 255, green 128, blue 0, alpha 255 pack to 0xFF8000FF.
    const Key key{source.serial, std::uint32_t{color.r} << 24 | std::uint32_t{color.g} << 16 |
                                     std::uint32_t{color.b} << 8 | color.a};
    auto found = baked_.find(key);
    if (found != baked_.end()) {
        // splice moves the list node itself, so the stored iterator stays valid.
        order_.splice(order_.begin(), order_, found->second.position);
        return found->second.texture;
    }
    if (candidates_.size() >= kMaxCandidates) candidates_.clear();
    Candidate& c = candidates_[key];
    // Several requests within one frame count once; the frames need not be consecutive.
    if (c.lastFrame != frame_) {
        c.lastFrame = frame_;
        ++c.frames;
    }
    if (c.frames < kFramesBeforeBaking) return nullptr;
    candidates_.erase(key);

    SDL_Surface* tinted = SDL_DuplicateSurface(source.surface);
    if (!tinted) return nullptr;
    SDL_LockSurface(tinted);
    for (int y = 0; y < tinted->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(tinted->pixels) + y * tinted->pitch);
        for (int x = 0; x < tinted->w; ++x) {
            const Uint32 p = row[x];
            // Adding 127 rounds to nearest: 200 * 200 gives 157, where plain division gives 156.
            const Uint32 a = ((p >> 24) * color.a + 127) / 255;
            const Uint32 r = (((p >> 16) & 255) * color.r + 127) / 255;
            const Uint32 g = (((p >> 8) & 255) * color.g + 127) / 255;
            const Uint32 b = ((p & 255) * color.b + 127) / 255;
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    SDL_UnlockSurface(tinted);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, tinted);
    SDL_FreeSurface(tinted);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    while (baked_.size() >= kMaxBaked) {
        auto last = baked_.find(order_.back());
        SDL_DestroyTexture(last->second.texture);
        baked_.erase(last);
        order_.pop_back();
    }
    order_.push_front(key);
    baked_.emplace(key, Baked{texture, order_.begin()});
    return texture;
}

}  // namespace qm::sdl

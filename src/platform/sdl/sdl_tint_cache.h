#pragma once
// Tinted copies of pictures. The software renderer copies a picture with per-pixel blending
// quickly, but a colour-modulated copy goes through a generic path several times slower; most
// UI art keeps one tint for many frames, so a copy with the tint baked in pays off. A colour
// is baked only once it has been asked for in a few frames, so fades and colour tweens (a new
// colour every frame) keep using modulation instead of filling the cache.
#include <cstdint>
#include <list>
#include <unordered_map>

#include "platform/render/draw_list.h"
#include "platform/sdl/sdl_picture.h"

namespace qm::sdl {

class TintCache {
public:
    explicit TintCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TintCache();
    TintCache(const TintCache&) = delete;
    TintCache& operator=(const TintCache&) = delete;

    void BeginFrame() { ++frame_; }
    // The picture with `color` baked in, or nullptr (then modulate `source` instead).
    SDL_Texture* Get(const Picture& source, Rgba8 color);
    std::size_t BakedCount() const { return baked_.size(); }

private:
    static constexpr std::size_t kMaxBaked = 800;
    static constexpr std::size_t kMaxCandidates = 4000;
    static constexpr int kFramesBeforeBaking = 3;

    struct Key {
        std::uint64_t serial;
        std::uint32_t color;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(k.serial * 0x9e3779b97f4a7c15ull ^ k.color);
        }
    };
    struct Candidate {
        std::uint64_t lastFrame = 0;
        int frames = 0;
    };
    struct Baked {
        SDL_Texture* texture = nullptr;
        std::list<Key>::iterator position;
    };

    SDL_Renderer* renderer_;
    std::uint64_t frame_ = 0;
    std::unordered_map<Key, Candidate, KeyHash> candidates_;
    std::unordered_map<Key, Baked, KeyHash> baked_;
    std::list<Key> order_;  // most recently used first
};

}  // namespace qm::sdl

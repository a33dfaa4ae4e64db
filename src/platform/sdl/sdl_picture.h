#pragma once
// A texture together with the pixels it was made from, so that tinted copies can be baked
// (see sdl_tint_cache.h). The serial names the picture for as long as the process runs; it is
// never reused, so a cache keyed by it cannot confuse a freed picture with a new one.
#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace qm::sdl {

struct Picture {
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;  // ARGB8888
    int width = 0, height = 0;
    std::uint64_t serial = 0;
    explicit operator bool() const { return texture != nullptr; }
};

// Takes the surface; an empty picture (and the surface freed) when no texture can be made.
Picture MakePicture(SDL_Renderer* renderer, SDL_Surface* surface);
void FreePicture(Picture& picture);

}  // namespace qm::sdl

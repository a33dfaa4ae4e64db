/*
 * Wraps an SDL surface as a texture that keeps its pixels, in one fixed format. A Picture is a
 * plain value: copies share the same texture and surface, so only one of them may be given to
 * FreePicture.
 */
#include "platform/sdl/sdl_picture.h"

#include <SDL.h>

namespace qm::sdl {
namespace {
// Raised before use, so 0 stays the mark of an empty picture.
std::uint64_t g_lastSerial = 0;
}

Picture MakePicture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return {};
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!converted) return {};
        surface = converted;
    }
    Picture p;
    p.texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!p.texture) {
        SDL_FreeSurface(surface);
        return {};
    }
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
    p.surface = surface;
    p.width = surface->w;
    p.height = surface->h;
    p.serial = ++g_lastSerial;
    return p;
}

void FreePicture(Picture& picture) {
    if (picture.texture) SDL_DestroyTexture(picture.texture);
    if (picture.surface) SDL_FreeSurface(picture.surface);
    // Resetting the fields makes a second call on the same variable do nothing.
    picture = {};
}

}  // namespace qm::sdl

#include "platform/sdl/sdl_session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "platform/log.h"

namespace qm::sdl {
namespace {
int g_users = 0;
bool g_ready = false;
}  // namespace

Session::Session() {
    if (g_users++ > 0) {
        ok_ = g_ready;
        return;
    }
    // Without a display SDL would fail to start; the offscreen driver draws into memory,
    // which is all screenshots and benchmarks need.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as fingers only
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::Errorf("SDL could not start: {}", SDL_GetError());
        return;
    }
    if (TTF_Init() != 0) {
        log::Errorf("SDL_ttf could not start: {}", TTF_GetError());
        SDL_Quit();
        return;
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        log::Warningf("SDL_image has no PNG support: {}", IMG_GetError());
    }
    g_ready = ok_ = true;
}

Session::~Session() {
    if (--g_users > 0 || !g_ready) return;
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    g_ready = false;
}

}  // namespace qm::sdl

#include "platform/sdl/sdl_links.h"

#include <SDL.h>

#include "platform/log.h"
#include "platform/services/link_opener.h"

namespace qm::sdl {

bool OpenLink(const std::string& url) {
    // The services layer checks too; checked again here because this is what starts a program.
    if (!IsOpenableUrl(url)) {
        log::Warningf("Link not opened (only http, https and mailto links are): {}", url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::Warningf("Link could not be opened: {} ({})", url, SDL_GetError());
        return false;
    }
    return true;
}

std::function<bool(const std::string&)> LinkOpener() {
    return [](const std::string& url) { return OpenLink(url); };
}

}  // namespace qm::sdl

#include "platform/sdl/sdl_links.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/log.h"

namespace qm::sdl {
namespace {

bool HasSafeScheme(const std::string& url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const bool scheme =
        lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
    const bool printable =
        std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c != 0x7f; });
    return scheme && printable;
}

}  // namespace

bool OpenLink(const std::string& url) {
    if (!HasSafeScheme(url)) {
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

#pragma once
// Opening external links (the store page, the feedback mail) in the system's handler.
#include <functional>
#include <string>

namespace qm::sdl {

// Only http, https and mailto links are opened; anything else is refused with a log line,
// so a bad remote value cannot launch arbitrary programs.
bool OpenLink(const std::string& url);

// The same as the hook the services layer takes: DesktopLinkOpener(sdl::LinkOpener()).
std::function<bool(const std::string&)> LinkOpener();

}  // namespace qm::sdl

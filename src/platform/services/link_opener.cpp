/*
 * Filters links by scheme and characters, keeps a record of the accepted ones and passes them to
 * the callback given at construction. OpenUrl asks IsOpenableUrl first, so a refused link reaches
 * neither the record nor the callback. EscapeUriComponent stands apart and prepares text to be put
 * into a link.
 */
#include "platform/services/link_opener.h"

#include <algorithm>
#include <cctype>

#include "platform/log.h"

namespace qm {

bool IsOpenableUrl(std::string_view url) {
    const std::string_view schemes[] = {"https://", "http://", "mailto:"};
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const bool knownScheme = std::any_of(std::begin(schemes), std::end(schemes), [&](std::string_view s) {
        // The size test refuses a bare scheme such as "mailto:".
        return lower.starts_with(s) && url.size() > s.size();
    });
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    return knownScheme && clean;
}

std::string EscapeUriComponent(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            // A space (0x20) becomes "%20": high half 2, low half 0.
            out += kHex[u >> 4];
            out += kHex[u & 0x0f];
        }
    }
    return out;
}

bool DesktopLinkOpener::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        log::Warningf("Link refused (only http, https and mailto links open): {}", url);
        return false;
    }
    std::string link(url);
    log::Infof("Opening link: {}", link);
    // Recorded before the callback runs, so Opened() also holds links that then failed to open.
    opened_.push_back(link);
    if (!open_) return true;
    const bool ok = open_(link);
    if (!ok) log::Warningf("The link could not be opened: {}", link);
    return ok;
}

}  // namespace qm

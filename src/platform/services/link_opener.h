#pragma once
// Opening external links: the store page, a feedback mail. Only http, https and mailto
// links are passed on; anything else (a file: path, a text with spaces or control
// characters) is refused with a warning, so odd text can never start a program.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // False when the link was refused or could not be opened.
    virtual bool OpenUrl(std::string_view url) = 0;
};

// Desktop: logs the link and hands it to `open` (the SDL back end supplies SDL_OpenURL);
// without one it only logs.
class DesktopLinkOpener final : public LinkOpener {
public:
    using OpenFunction = std::function<bool(const std::string&)>;
    explicit DesktopLinkOpener(OpenFunction open = {}) : open_(std::move(open)) {}

    bool OpenUrl(std::string_view url) override;
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    OpenFunction open_;
    std::vector<std::string> opened_;
};

// True for an http, https or mailto link with no spaces or control characters.
bool IsOpenableUrl(std::string_view url);
// Percent-encodes everything but letters, digits and "-._~" (for query values and mail
// subjects: "Quenchmoor feedback" → "Quenchmoor%20feedback").
std::string EscapeUriComponent(std::string_view text);

}  // namespace qm

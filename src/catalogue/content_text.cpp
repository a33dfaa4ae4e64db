/*
 * Turns JSON parse failures into ContentError exceptions that name the file, and turns such
 * exceptions into collected messages.
 */
#include "catalogue/content_text.h"

namespace qm {

json::Json ParseContentText(std::string_view text, std::string_view relativePath) {
    json::Json parsed;
    std::string error;
    if (!json::ParseJson(text, parsed, error)) {
        throw ContentError::InFile(ContentFolder::DisplayName(relativePath), error);
    }
    return parsed;
}

bool CollectContentError(const std::function<void()>& load, std::vector<std::string>& errors) {
    // Only ContentError is caught; other exceptions pass through to the caller.
    try {
        load();
        return true;
    } catch (const ContentError& e) {
        errors.emplace_back(e.what());
        return false;
    }
}

}  // namespace qm

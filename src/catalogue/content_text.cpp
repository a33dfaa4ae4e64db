#include "catalogue/content_text.h"

namespace qm {

json::Json ParseContentText(std::string_view text, std::string_view relativePath) {
    try {
        return json::Json::parse(text.begin(), text.end());
    } catch (const json::Json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep line and column.
        std::string what = e.what();
        if (auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos) {
            what.erase(0, close + 2);
        }
        throw ContentError::InFile(ContentFolder::DisplayName(relativePath), "not valid JSON: " + what);
    }
}

bool CollectContentError(const std::function<void()>& load, std::vector<std::string>& errors) {
    try {
        load();
        return true;
    } catch (const ContentError& e) {
        errors.emplace_back(e.what());
        return false;
    }
}

}  // namespace qm

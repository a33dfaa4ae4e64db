#pragma once
// Parsing a content file's text with the shared content rules, for loaders that also accept
// texts (tests, tools) besides files of the content folder.
#include <string_view>

#include "platform/content/content_loader.h"

namespace qm {

// The parsed text; throws ContentError naming `relativePath` when it is not valid JSON.
json::Json ParseContentText(std::string_view text, std::string_view relativePath);

// Runs `load`, turning a ContentError into one line of `errors` and false.
bool CollectContentError(const std::function<void()>& load, std::vector<std::string>& errors);

}  // namespace qm

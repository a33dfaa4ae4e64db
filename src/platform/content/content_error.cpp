/*
 * Formats the message texts for content faults, with the file name first and the field, if given,
 * before the problem.
 */
#include "platform/content/content_error.h"

#include <fmt/format.h>

namespace qm {

ContentError ContentError::InFile(std::string_view file, std::string_view problem) {
    return ContentError(fmt::format("{}: {}", file, problem));
}

ContentError ContentError::InField(std::string_view file, std::string_view field, std::string_view problem) {
    return ContentError(fmt::format("{}: field '{}': {}", file, field, problem));
}

}  // namespace qm

/*
 * Carries a file name and a field path down through nested data, so that a failed check can say
 * where it happened. In, At and Element return new objects with a longer path and leave the
 * current one unchanged.
 */
#include "platform/content/content_check.h"

namespace qm {

ContentCheck::ContentCheck(std::string file, std::string path)
    : file_(std::move(file)), path_(std::move(path)) {}

std::string ContentCheck::FieldPath(std::string_view field) const {
    if (field.empty()) return path_;
    if (path_.empty()) return std::string(field);
    return path_ + "." + std::string(field);
}

ContentCheck ContentCheck::In(std::string_view field) const {
    return ContentCheck(file_, FieldPath(field));
}

ContentCheck ContentCheck::At(std::string_view field, std::size_t index) const {
    // With path "a", field "list" and index 2 this gives "a.list[2]".
    return In(field).Element(index);
}

ContentCheck ContentCheck::Element(std::size_t index) const {
    return ContentCheck(file_, path_ + "[" + std::to_string(index) + "]");
}

void ContentCheck::Fail(std::string_view field, std::string_view problem) const {
    const std::string path = FieldPath(field);
    // Without a path the fault concerns the file as a whole, so no field is named.
    if (path.empty()) throw ContentError::InFile(file_, problem);
    throw ContentError::InField(file_, path, problem);
}

void ContentCheck::NotEmpty(std::string_view field, const std::string& text) const {
    if (text.empty()) Fail(field, "must not be empty");
}

}  // namespace qm

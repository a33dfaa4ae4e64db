/*
 * Joins owner and link into one dotted name and lists the names, comma-separated, in the order
 * they were added; duplicates are kept.
 */
#include "platform/app/link_check.h"

namespace qm {

void MissingLinks::Add(std::string_view owner, std::string_view link) {
    std::string name(owner);
    name += '.';
    name += link;
    names_.push_back(std::move(name));
}

std::string MissingLinks::Message() const {
    std::string message = "missing links: ";
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (i > 0) message += ", ";
        message += names_[i];
    }
    return message;
}

}  // namespace qm

#pragma once
// Formatting straight into a label: the text is built in a buffer on the stack and copied
// into the label's own, so a figure refreshed every few frames builds no string.
#include <iterator>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "platform/scene/label.h"

namespace qm {

template <class... Args>
void SetFormattedText(Label& label, fmt::format_string<Args...> format, Args&&... args) {
    fmt::basic_memory_buffer<char, 256> text;
    fmt::format_to(std::back_inserter(text), format, std::forward<Args>(args)...);
    label.SetText(std::string_view(text.data(), text.size()));
}

}  // namespace qm

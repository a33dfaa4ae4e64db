/*
 * Keeps a label's text and base colour and turns them into drawable runs on demand: a setter marks
 * the cached runs stale when its value really changes, and the next Runs() call rebuilds them.
 */
#include "platform/scene/label.h"

#include <utility>

namespace qm {

Label::Label(std::string text) : text_(std::move(text)) {}

void Label::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    runsDirty_ = true;
}

void Label::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    runsDirty_ = true;
}

void Label::SetRichText(bool rich) {
    if (rich == rich_) return;
    rich_ = rich;
    runsDirty_ = true;
}

const std::vector<TextRun>& Label::Runs() const {
    if (runsDirty_) {
        if (rich_) {
            runs_ = ParseRichText(text_, color_);
        } else {
            runs_.clear();
            // Empty plain text yields no run at all.
            if (!text_.empty()) runs_.push_back({text_, color_, false});
        }
        runsDirty_ = false;
    }
    return runs_;
}

}  // namespace qm

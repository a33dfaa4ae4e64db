#pragma once
// Lays rich-text runs out in lines: greedy word wrap at a width, explicit line breaks, and
// the pieces of each line in their own colour. The measuring is handed in (the font lives
// in the SDL back end), so layout is tested without a renderer.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/scene/rich_text.h"

namespace qm {

struct TextPiece {
    std::string text;
    Color color;
    bool bold = false;
    float x = 0;  // from the line's left edge
    float width = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0;
    float Height() const { return lineHeight * static_cast<float>(lines.size()); }
    float Width() const;
};

using MeasureText = std::function<float(std::string_view text, bool bold)>;

// maxWidth <= 0: no wrapping (lines break only at '\n'). A word wider than maxWidth gets a
// line of its own and overflows rather than being cut.
TextLayout LayoutText(const std::vector<TextRun>& runs, float maxWidth, float lineHeight,
                      const MeasureText& measure);

}  // namespace qm

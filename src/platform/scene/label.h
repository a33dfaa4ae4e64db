#pragma once
// Text drawn in a node's rectangle. With rich text on (the default) colour and bold tags
// are parsed into runs, which the renderer draws; the parse is cached until the text or
// the colour changes.
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene/rich_text.h"

namespace qm {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Label {
public:
    explicit Label(std::string text = {});

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // The text without tags: what the player reads.
    std::string PlainText() const { return StripRichText(text_); }

    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    Color GetColor() const { return color_; }
    void SetColor(Color c);
    HAlign HorizontalAlign() const { return hAlign_; }
    VAlign VerticalAlign() const { return vAlign_; }
    void SetAlignment(HAlign h, VAlign v = VAlign::Middle) {
        hAlign_ = h;
        vAlign_ = v;
    }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    // Break lines at the rectangle's width (otherwise one line, overflowing).
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    // Shrink the text (down to half its font size) until it fits the rectangle, so a long
    // amount stays whole inside its button instead of running past it.
    bool BestFit() const { return bestFit_; }
    void SetBestFit(bool on) { bestFit_ = on; }
    static constexpr float kBestFitSmallest = 0.5f;
    bool RichText() const { return rich_; }
    void SetRichText(bool rich);

    // The runs to draw, colours resolved (base colour where no tag applies). Without rich
    // text, one run of the whole text.
    const std::vector<TextRun>& Runs() const;

private:
    std::string text_;
    float fontSize_ = 36;
    Color color_ = Color::White();
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Middle;
    bool bold_ = false;
    bool wrap_ = true;
    bool rich_ = true;
    bool bestFit_ = false;
    mutable std::vector<TextRun> runs_;
    mutable bool runsDirty_ = true;
};

}  // namespace qm

/*
 * Chooses a pixel size for a label, lays its text out in pixels and places the lines in the
 * label's box in canvas units. FitLabelFont tries sizes through LabelFontAt and LayOutLabel until
 * the text fits; LineOrigin and TextBounds then need the same font and layout pair, because
 * unitsPerPixel converts between the two scales.
 */
#include "platform/render/label_text.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/display_preferences.h"
#include "platform/scene/label.h"

namespace qm {

LabelFont LabelFontAt(const Label& label, float fontSize, Vec2 boxSize, float pixelsPerUnit) {
    LabelFont font;
    const float desired = fontSize * pixelsPerUnit;
    // Under one pixel, or NaN, the default font is returned unchanged.
    if (!(desired >= 1)) return font;
    const int step = std::max(1, static_cast<int>(desired) / 16);
    // Large sizes snap to multiples of a step: 100 wanted gives step 6 and 17 * 6 = 102 pixels.
    // unitsPerPixel then absorbs the rounding, so the text keeps its requested size on the canvas.
    font.pixelSize = std::max(4, static_cast<int>(std::lround(desired / static_cast<float>(step))) * step);
    font.unitsPerPixel = fontSize / static_cast<float>(font.pixelSize);
    font.maxWidthPixels = label.Wrap() ? boxSize.x / font.unitsPerPixel : 0.0f;
    return font;
}

TextLayout LayOutLabel(const Label& label, const LabelFont& font, const TextMetrics& metrics) {
    std::vector<TextRun> runs = label.Runs();
    // A bold label overrides its runs; they are a copy, so the label itself is untouched.
    if (label.Bold()) {
        for (TextRun& r : runs)
            r.bold = true;
    }
    auto measure = [&](std::string_view text, bool bold) {
        return metrics.measure(text, font.pixelSize, bold);
    };
    return LayoutText(runs, font.maxWidthPixels, metrics.lineHeight(font.pixelSize, label.Bold()), measure);
}

namespace {

// Allows half a unit of overflow: text 100.4 wide fits a box of 100.
bool Fits(const TextLayout& layout, const LabelFont& font, Vec2 box) {
    return layout.Width() * font.unitsPerPixel <= box.x + 0.5f &&
           layout.Height() * font.unitsPerPixel <= box.y + 0.5f;
}

}  // namespace

LabelFont FitLabelFont(const Label& label, Vec2 boxSize, float pixelsPerUnit, const TextMetrics& metrics) {
    const float designed = label.FontSize();
    // A text scale below 1 counts as 1, so it cannot shrink a label.
    const float enlarged = designed * std::max(1.0f, DisplayPreferences::Current().textScale);
    LabelFont font = LabelFontAt(label, enlarged, boxSize, pixelsPerUnit);
    if (font.pixelSize == 0 || label.Text().empty()) return font;
    // Larger text grows only as far as its box has room: from the enlarged size back to the
    // designed one; then a best-fit label shrinks on as it always does. Steps of a few percent
    // keep the number of sizes (and textures) small.
    for (float size = enlarged; size > designed; size *= 0.94f) {
        font = LabelFontAt(label, size, boxSize, pixelsPerUnit);
        if (font.pixelSize == 0 || Fits(LayOutLabel(label, font, metrics), font, boxSize)) return font;
    }
    font = LabelFontAt(label, designed, boxSize, pixelsPerUnit);
    // Without best fit the designed size stands even if the text overflows.
    if (!label.BestFit()) return font;
    const float smallest = designed * Label::kBestFitSmallest;
    for (float size = designed; size >= smallest; size *= 0.94f) {
        font = LabelFontAt(label, size, boxSize, pixelsPerUnit);
        if (font.pixelSize == 0 || Fits(LayOutLabel(label, font, metrics), font, boxSize)) return font;
    }
    // Nothing fitted, so the smallest size is used although it may overflow.
    return LabelFontAt(label, smallest, boxSize, pixelsPerUnit);
}

// Vertical alignment moves the whole block, horizontal alignment each line by its own width. Text
// 40 high centred in a box 100 high starts 30 in.
Vec2 LineOrigin(const Label& label, Rect rect, const TextLayout& layout, const LabelFont& font,
                std::size_t index) {
    const float height = layout.Height() * font.unitsPerPixel;
    float y = rect.min.y;
    switch (label.VerticalAlign()) {
        case VAlign::Top:
            break;
        case VAlign::Middle:
            y += (rect.size.y - height) * 0.5f;
            break;
        case VAlign::Bottom:
            y += rect.size.y - height;
            break;
    }
    y += layout.lineHeight * font.unitsPerPixel * static_cast<float>(index);
    const float width = index < layout.lines.size() ? layout.lines[index].width * font.unitsPerPixel : 0.0f;
    float x = rect.min.x;
    switch (label.HorizontalAlign()) {
        case HAlign::Left:
            break;
        case HAlign::Center:
            x += (rect.size.x - width) * 0.5f;
            break;
        case HAlign::Right:
            x += rect.size.x - width;
            break;
    }
    return {x, y};
}

Rect TextBounds(const Label& label, Rect rect, const TextLayout& layout, const LabelFont& font) {
    if (layout.lines.empty()) return {rect.Center(), {0, 0}};
    // Starts inverted, so x1 still below x0 after the loop means no line had any width.
    float x0 = 1e30f, x1 = -1e30f;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        // Blank lines do not widen the bounds but still count in the height.
        if (layout.lines[i].width <= 0) continue;
        const Vec2 origin = LineOrigin(label, rect, layout, font, i);
        x0 = std::min(x0, origin.x);
        x1 = std::max(x1, origin.x + layout.lines[i].width * font.unitsPerPixel);
    }
    if (x1 < x0) return {rect.Center(), {0, 0}};
    const float top = LineOrigin(label, rect, layout, font, 0).y;
    return {{x0, top}, {x1 - x0, layout.Height() * font.unitsPerPixel}};
}

}  // namespace qm

#pragma once
// Where a label's text lands inside its rectangle: the font's pixel size at a given zoom
// (shrunk for best-fit labels), the wrapped lines and their aligned places. The renderer
// draws from it and the layout check measures with it, so both agree on every label.
#include <functional>
#include <string_view>

#include "platform/render/text_layout.h"
#include "platform/scene/transform.h"

namespace qm {

class Label;

// The font, as the back end measures it (pixel sizes).
struct TextMetrics {
    std::function<float(std::string_view text, int pixelSize, bool bold)> measure;
    std::function<float(int pixelSize, bool bold)> lineHeight;
};

struct LabelFont {
    int pixelSize = 0;
    float unitsPerPixel = 0;   // node units per font pixel
    float maxWidthPixels = 0;  // 0: no wrapping
};

// Text is rasterised at about its size on screen; sizes are rounded to a few percent so that
// a label scaled by a tween does not rasterise anew every frame. pixelSize 0: too small to draw.
LabelFont LabelFontAt(const Label& label, float fontSize, Vec2 boxSize, float pixelsPerUnit);

// The label's runs in lines at that font (a bold label makes every run bold).
TextLayout LayOutLabel(const Label& label, const LabelFont& font, const TextMetrics& metrics);

// The font the label is drawn with: its own size, or for a best-fit label the largest size
// down to Label::kBestFitSmallest of it whose text fits the box. With the player's larger
// text (DisplayPreferences::textScale) every label starts that much larger and keeps the
// largest size down to its own whose text fits, so larger text never overflows a box the
// designed size fits.
LabelFont FitLabelFont(const Label& label, Vec2 boxSize, float pixelsPerUnit, const TextMetrics& metrics);

// Top-left corner, in the node's local units, of line `index` of a layout drawn in `rect`.
Vec2 LineOrigin(const Label& label, Rect rect, const TextLayout& layout, const LabelFont& font,
                std::size_t index);
// The rectangle the drawn text covers, in the node's local units.
Rect TextBounds(const Label& label, Rect rect, const TextLayout& layout, const LabelFont& font);

}  // namespace qm

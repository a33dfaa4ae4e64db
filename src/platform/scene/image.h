#pragma once
// A picture from content/art/ drawn over a node's rectangle: tinted, optionally filled only
// in part (bars, rings, the liquid in a bottle) and optionally kept at its aspect ratio.
#include <algorithm>
#include <string>
#include <utility>

#include "platform/math.h"

namespace qm {

enum class FillMethod { None, Horizontal, Vertical, Radial };
// Horizontal: Left/Right; vertical: Bottom/Top; radial: Top/Right/Bottom/Left (12, 3, 6, 9 o'clock).
enum class FillOrigin { Left, Right, Bottom, Top };

class Image {
public:
    explicit Image(std::string artId = {}) : artId_(std::move(artId)) {}

    // Art id: a file name under content/art/ without extension, e.g. "icon_coin". Empty
    // draws a plain rectangle in the tint colour.
    const std::string& ArtId() const { return artId_; }
    void SetArtId(std::string id) { artId_ = std::move(id); }

    Color Tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // Set by an owning Button (pressed / disabled look); multiplied with the tint.
    Color StateTint() const { return stateTint_; }
    void SetStateTint(Color c) { stateTint_ = c; }
    Color EffectiveColor() const {
        return {tint_.r * stateTint_.r, tint_.g * stateTint_.g, tint_.b * stateTint_.b,
                tint_.a * stateTint_.a};
    }

    FillMethod Fill() const { return fill_; }
    void SetFill(FillMethod method, FillOrigin origin = FillOrigin::Left) {
        fill_ = method;
        origin_ = origin;
    }
    FillOrigin Origin() const { return origin_; }
    // 0..1; values outside are clamped, NaN counts as empty.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount > 0 ? std::min(amount, 1.0f) : 0.0f; }
    bool Clockwise() const { return clockwise_; }
    void SetClockwise(bool cw) { clockwise_ = cw; }

    // Fit the picture inside the rectangle without stretching it.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

private:
    std::string artId_;
    Color tint_ = Color::White();
    Color stateTint_ = Color::White();
    FillMethod fill_ = FillMethod::None;
    FillOrigin origin_ = FillOrigin::Left;
    float fillAmount_ = 1;
    bool clockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace qm

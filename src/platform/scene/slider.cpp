/*
 * Holds a value within a range and shows it through the fill and handle nodes. Pointer presses and
 * drags become a fraction of the track, then a value, and end in SetValue, as do changes of range
 * or rounding; it stores the value, redraws and then notifies.
 */
#include "platform/scene/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/image.h"
#include "platform/scene/node.h"

namespace qm {

Slider::Slider(float min, float max, float value) : min_(min), max_(std::max(min, max)), value_(value) {
    value_ = std::clamp(value_, min_, max_);
}

void Slider::OnAttach() {
    GetNode().SetRaycastTarget(true);
    RefreshVisuals();
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = std::max(min, max);
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    SetValue(value_);
}

void Slider::SetValue(float value, bool notify) {
    if (std::isnan(value)) return;
    if (wholeNumbers_) value = std::round(value);
    value = std::clamp(value, min_, max_);
    const bool changed = value != value_;
    value_ = value;
    // Runs even when the value stays the same, since a new range moves the handle too.
    RefreshVisuals();
    if (changed && notify) onValueChanged.Raise(value_);
}

float Slider::NormalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::OnPointerDown(const PointerInfo& p) {
    if (interactable_) SetFromPointer(p.position);
}

void Slider::OnDrag(const PointerInfo& p) {
    if (interactable_) SetFromPointer(p.position);
}

void Slider::SetFromPointer(Vec2 canvasPoint) {
    const Node& node = GetNode();
    const Rect r = node.LocalRect();
    if (r.size.x <= 0) return;
    // With a range of 0 to 10 and a track from -50 to 50, a pointer at local x 25 gives 0.75 and
    // so the value 7.5.
    const float t = std::clamp((node.WorldToLocal(canvasPoint).x - r.min.x) / r.size.x, 0.0f, 1.0f);
    SetValue(Lerp(min_, max_, t));
}

void Slider::RefreshVisuals() {
    // The value may be set before there is a node to draw on; OnAttach catches up.
    if (!IsAttached()) return;
    Node& node = GetNode();
    const float t = NormalizedValue();
    if (Node* fill = node.FindDescendant("Fill")) {
        if (Image* image = fill->GetImage()) image->SetFillAmount(t);
    }
    if (Node* handle = node.FindDescendant("Handle")) {
        const Rect r = node.LocalRect();
        const Vec2 local{r.min.x + r.size.x * t, r.Center().y};
        handle->SetWorldPosition(node.LocalToWorld(local));
    }
}

}  // namespace qm

#pragma once
// A horizontal slider over its node's rectangle. Pressing jumps the value to the pointer,
// dragging follows it. A descendant named "Fill" with an Image shows the filled part; one
// named "Handle" is moved along the track.
#include "platform/event.h"
#include "platform/scene/behaviour.h"

namespace qm {

class Slider : public Behaviour {
public:
    Slider(float min = 0, float max = 1, float value = 0);

    Event<float> onValueChanged;

    float Value() const { return value_; }
    // Clamped to [min, max] (rounded when whole numbers are on); raises onValueChanged when
    // the value changes and notify is set.
    void SetValue(float value, bool notify = true);
    float Min() const { return min_; }
    float Max() const { return max_; }
    void SetRange(float min, float max);
    float NormalizedValue() const;
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }

    void OnAttach() override;
    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return interactable_; }
    void OnPointerDown(const PointerInfo&) override;
    void OnDrag(const PointerInfo&) override;

private:
    void SetFromPointer(Vec2 canvasPoint);
    void RefreshVisuals();
    float min_, max_, value_;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
};

}  // namespace qm

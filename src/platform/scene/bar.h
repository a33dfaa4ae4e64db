#pragma once
// A progress bar or ring: shows a 0..1 value as the fill amount of the image of its
// descendant named "Fill", or of its own image when there is no such child.
#include "platform/scene/behaviour.h"

namespace qm {

class Bar : public Behaviour {
public:
    explicit Bar(float value = 0) : value_(value) {}
    float Value() const { return value_; }
    void SetValue(float value);  // clamped to 0..1
    void OnAttach() override { SetValue(value_); }

private:
    float value_;
};

}  // namespace qm

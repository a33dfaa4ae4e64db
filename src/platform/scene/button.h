#pragma once
// A pressable control. Press, release, click (a release over the button that did not turn
// into a drag) and hold (every frame while pressed, with the seconds held so far) are
// multicast events; repeating while held is the game's business. A disabled button still
// catches presses (the town below never sees them) but only raises onDisabledPress, so a
// window can play its "can't" sound.
#include "platform/event.h"
#include "platform/math.h"
#include "platform/scene/behaviour.h"

namespace qm {

class Button : public Behaviour {
public:
    Event<> onPress;
    Event<> onRelease;
    Event<> onClick;
    Event<float> onHold;  // seconds held so far
    Event<> onDisabledPress;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool IsPressed() const { return pressed_; }

    // The look applied to the node's image (multiplied with its own tint).
    Color normalTint = Color::White();
    Color pressedTint{0.82f, 0.82f, 0.82f, 1};
    Color disabledTint{0.55f, 0.55f, 0.55f, 1};

    // A click from code (keyboard shortcuts, tests): does nothing while disabled.
    void Click();

    void OnAttach() override;
    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerInfo&) override;
    void OnPointerHeld(const PointerInfo&, float deltaTime) override;
    void OnPointerUp(const PointerInfo&, bool inside) override;
    void OnClick(const PointerInfo&) override;
    void OnPressCancelled() override;

private:
    void ApplyTint();
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace qm

/*
 * Turns pointer hooks into button events, with pressed_ linking a press to its holds and its
 * release or cancellation. State and tint are updated before an event is raised, so listeners
 * already see the new IsPressed().
 */
#include "platform/scene/button.h"

#include "platform/scene/image.h"
#include "platform/scene/node.h"

namespace qm {

void Button::OnAttach() {
    GetNode().SetRaycastTarget(true);
    ApplyTint();
}

void Button::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // The later pointer-up or cancellation then returns early, so onRelease is not raised for that
    // press.
    if (!on) pressed_ = false;  // a button disabled while held must not click on release
    ApplyTint();
}

void Button::Click() {
    if (interactable_) onClick.Raise();
}

void Button::OnPointerDown(const PointerInfo&) {
    if (!interactable_) {
        onDisabledPress.Raise();
        return;
    }
    pressed_ = true;
    ApplyTint();
    onPress.Raise();
}

void Button::OnPointerHeld(const PointerInfo& p, float) {
    if (pressed_) onHold.Raise(p.heldSeconds);
}

void Button::OnPointerUp(const PointerInfo&, bool) {
    if (!pressed_) return;
    pressed_ = false;
    ApplyTint();
    onRelease.Raise();
}

void Button::OnClick(const PointerInfo&) {
    if (interactable_) onClick.Raise();
}

void Button::OnPressCancelled() {
    if (!pressed_) return;
    pressed_ = false;
    ApplyTint();
    onRelease.Raise();
}

void Button::ApplyTint() {
    if (Image* image = GetNode().GetImage()) {
        // Disabled wins over pressed, and each change of either flag must be followed by this call
        // to show.
        image->SetStateTint(!interactable_ ? disabledTint : pressed_ ? pressedTint : normalTint);
    }
}

}  // namespace qm

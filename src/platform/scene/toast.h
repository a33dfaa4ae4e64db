#pragma once
// A short message: Show() makes the node visible with the text (on its own label or on a
// descendant named "Text"), keeps it for the given seconds, then fades it out and hides it.
// Showing again while visible replaces the text and restarts the time.
#include <string>

#include "platform/event.h"
#include "platform/scene/behaviour.h"

namespace qm {

class Toast : public Behaviour {
public:
    float fadeSeconds = 0.3f;
    Event<> onHidden;

    void Show(std::string text, float seconds = 2.0f);
    void Hide();  // at once, no fade
    bool IsShowing() const { return showing_; }

    void OnAttach() override;
    void Update(float dt) override;

private:
    bool showing_ = false;
    float shownLeft_ = 0;
    float fadeLeft_ = 0;
};

}  // namespace qm

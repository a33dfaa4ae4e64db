/*
 * Runs a message through two countdowns: Show fills both, Update uses up the visible time and then
 * the fade time, and Hide ends the message at either stage.
 */
#include "platform/scene/toast.h"

#include <algorithm>
#include <utility>

#include "platform/scene/label.h"
#include "platform/scene/node.h"

namespace qm {

void Toast::OnAttach() {
    if (!showing_) GetNode().SetActive(false);
}

void Toast::Show(std::string text, float seconds) {
    Node& node = GetNode();
    Label* label = node.GetLabel();
    if (!label) {
        if (Node* textNode = node.FindDescendant("Text")) label = textNode->GetLabel();
    }
    if (label) label->SetText(std::move(text));
    showing_ = true;
    shownLeft_ = std::max(seconds, 0.0f);
    fadeLeft_ = fadeSeconds;
    node.SetAlpha(1);
    node.SetActive(true);
}

void Toast::Hide() {
    if (!showing_) return;
    showing_ = false;
    GetNode().SetActive(false);
    GetNode().SetAlpha(1);
    // Raised after the state is reset, so a listener can call Show for the next message straight
    // away.
    onHidden.Raise();
}

void Toast::Update(float dt) {
    if (!showing_) return;
    if (shownLeft_ > 0) {
        shownLeft_ -= dt;
        return;
    }
    fadeLeft_ -= dt;
    if (fadeLeft_ <= 0) {
        Hide();
        return;
    }
    GetNode().SetAlpha(fadeSeconds > 0 ? fadeLeft_ / fadeSeconds : 0.0f);
}

}  // namespace qm

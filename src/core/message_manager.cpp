/*
 * Builds each message as its own canvas node carrying a toast, then counts its lifetime down in
 * Update, which destroys the node at the end. The list keeps references to the nodes, so one that
 * vanished earlier is just dropped.
 */
#include "core/message_manager.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/scene/canvas.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/scene/toast.h"

namespace qm {
namespace {
MessageManager* instance = nullptr;
constexpr float kBaseFadeSeconds = 0.3f;
}  // namespace

MessageManager::MessageManager(Node& canvas) : canvas_(canvas) {
    if (instance) log::Warning("A second message manager replaces the first");
    instance = this;
}

MessageManager::~MessageManager() {
    // After a second manager has replaced the first, destroying the first must leave the second
    // reachable.
    if (instance == this) instance = nullptr;
}

MessageManager* MessageManager::Instance() {
    return instance;
}

void MessageManager::ShowMessage(const std::string& info, float animSpeed) {
    Node& node = canvas_.AddChild("Message");
    node.SetPosition({kCanvasWidth / 2, kCanvasHeight * 0.3f});
    node.SetSize({900, 140});
    node.AddImage().SetTint({0.08f, 0.08f, 0.1f, 0.85f});
    Node& text = node.AddChild("Text");
    text.SetSize({860, 130});
    text.AddLabel().SetFontSize(44);
    Toast& toast = node.AddBehaviour<Toast>();
    // Speed 2 gives a 0.15 s fade and 4.85 s of showing; zero or a negative speed counts as 1,
    // which avoids dividing by zero.
    toast.fadeSeconds = kBaseFadeSeconds / (animSpeed > 0 ? animSpeed : 1);
    // Shown for the whole lifetime but the fade, which ends as the toast is removed.
    toast.Show(info, std::max(0.0f, kLifetimeSeconds - toast.fadeSeconds));
    toasts_.push_back({node.Ref(), kLifetimeSeconds});
}

void MessageManager::Update(float unscaledDeltaTime) {
    for (auto& shown : toasts_) {
        shown.secondsLeft -= unscaledDeltaTime;
        Node* node = shown.node.Get();
        if (node && shown.secondsLeft <= 0) node->Destroy();
    }
    // Entries just destroyed above leave by their time, whatever their reference still returns.
    std::erase_if(toasts_, [](const Shown& s) { return s.secondsLeft <= 0 || !s.node.Get(); });
}

}  // namespace qm

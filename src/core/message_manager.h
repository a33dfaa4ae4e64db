#pragma once
// Short messages over everything ("Not enough coins", "+3 storage"): each one a toast of its
// own under the main canvas, gone after five seconds. Code without a reference reaches the
// scene's instance through Instance().
#include <string>
#include <vector>

#include "platform/scene/node.h"

namespace qm {

class MessageManager {
public:
    static constexpr float kLifetimeSeconds = 5;

    explicit MessageManager(Node& canvas);
    ~MessageManager();
    MessageManager(const MessageManager&) = delete;
    MessageManager& operator=(const MessageManager&) = delete;

    // The instance of the running scene, or nullptr (no scene, or a mini-game).
    static MessageManager* Instance();

    // animSpeed > 1 plays the toast's fade faster.
    void ShowMessage(const std::string& info, float animSpeed = 1);

    // Every frame, real seconds: ends the toasts whose time is up.
    void Update(float unscaledDeltaTime);

    std::size_t ShownCount() const { return toasts_.size(); }

private:
    struct Shown {
        NodeRef node;
        float secondsLeft;
    };
    Node& canvas_;
    std::vector<Shown> toasts_;
};

}  // namespace qm

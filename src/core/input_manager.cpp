/*
 * Turns each frame's platform input into game reactions: one Update picks out the town touches
 * that have just begun and passes them with the back key to the other, which raises the event and
 * notes the touch. Bindings are remembered by id so they can be dropped together.
 */
#include "core/input_manager.h"

#include <algorithm>
#include <utility>

#include "platform/input/input_system.h"

namespace qm {

SubscriptionId InputManager::BindBack(std::function<void()> action) {
    SubscriptionId id = backBtnPressed.Subscribe(std::move(action));
    backBindings_.push_back(id);
    return id;
}

void InputManager::UnbindBack(SubscriptionId id) {
    backBtnPressed.Unsubscribe(id);
    std::erase(backBindings_, id);
}

void InputManager::ClearBackBindings() {
    for (SubscriptionId id : backBindings_)
        backBtnPressed.Unsubscribe(id);
    backBindings_.clear();
}

void InputManager::Update(const InputSystem& input) {
    std::vector<Vec2> began;
    for (const Touch* touch : input.WorldTouches()) {
        if (touch->phase == TouchPhase::Began) began.push_back(touch->position);
    }
    Update(input.BackPressed(), began);
}

void InputManager::Update(bool backKeyReleased, const std::vector<Vec2>& townTouchesBegun) {
    // An unwired isTutorialRunning counts as no tutorial.
    if (backKeyReleased && !(isTutorialRunning && isTutorialRunning())) backBtnPressed.Raise();
    if (!townTouchesBegun.empty()) {
        if (closeTrendsWindow) closeTrendsWindow();
        // Of several touches in one frame, the last listed wins.
        lastTownTouch = townTouchesBegun.back();
    }
}

}  // namespace qm

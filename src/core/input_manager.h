#pragma once
// The game's side of input: the back key notification that open windows bind their close
// action to, and what a touch on the town means beyond the camera.
#include <functional>
#include <vector>

#include "platform/app/link_check.h"
#include "platform/event.h"
#include "platform/math.h"

namespace qm {

class InputSystem;

class InputManager {
public:
    // Raised when the back key is released and no tutorial step is running.
    Event<> backBtnPressed;

    // Wired once: whether a tutorial step owns the screen (required); closing the trends
    // window (optional: there is no trends window in the game yet).
    std::function<bool()> isTutorialRunning;
    std::function<void()> closeTrendsWindow;
    void CheckLinks(LinkCheck& check) const { check.Require("isTutorialRunning", isTutorialRunning); }

    // A window binds its close action here while it is open. ClearBackBindings drops every
    // binding made through BindBack (a window closing with its back key still bound).
    SubscriptionId BindBack(std::function<void()> action);
    void UnbindBack(SubscriptionId id);
    void ClearBackBindings();

    // Every frame, after the platform input has been read.
    void Update(const InputSystem& input);
    // The same from plain facts (tests, scripted play without an input system).
    void Update(bool backKeyReleased, const std::vector<Vec2>& townTouchesBegun);

    // Where the latest touch on the town began (canvas units).
    Vec2 lastTownTouch{};

private:
    std::vector<SubscriptionId> backBindings_;
};

}  // namespace qm

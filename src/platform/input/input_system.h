#pragma once
// Touches (the mouse counts as one), drags, pinch, the wheel and the back key, routed UI
// first: a press on a raycast target goes to the nearest button, slider or scroll list
// above it and never reaches the town. While the town is blocked (a window is open) the
// world sees no touches, taps, pinch or wheel at all.
//
// A press that moves 10 canvas units or more from where it began is a drag: the pressed
// button is cancelled (no click) and the drag goes to the nearest behaviour that handles
// drags (a scroll list, a slider), or to the world when it began off the UI.
//
// Each frame: BeginFrame(), the frame's pointer/wheel/back events, then Update(dt). Game
// code reads the state between Update and the next BeginFrame.
#include <cstdint>
#include <vector>

#include "platform/event.h"
#include "platform/input/input_events.h"
#include "platform/math.h"
#include "platform/scene/node.h"

namespace qm {

enum class TouchPhase { Began, Moved, Held, Ended, Canceled };

struct Touch {
    std::int64_t id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       // canvas units
    Vec2 startPosition;  // where the press began
    Vec2 delta;          // movement during this frame
    float heldSeconds = 0;
    bool isDrag = false;  // moved at least kDragThreshold from the start
    bool overUi = false;  // began on a UI raycast target
};

class InputSystem {
public:
    static constexpr float kDragThreshold = 10.0f;

    // UI roots to hit-test, topmost first (e.g. the app's persistent canvas, then the scene's).
    void SetUiRoots(std::vector<Node*> topmostFirst) { uiRoots_ = std::move(topmostFirst); }

    // Drops the touches that ended last frame and clears the per-frame amounts.
    void BeginFrame();
    void OnPointer(PointerPhase phase, std::int64_t id, Vec2 canvasPoint);
    void OnWheel(float amount) { wheelDelta_ += amount; }
    void OnBack();
    // Advances held times, tells held buttons, and measures the pinch.
    void Update(float unscaledDeltaTime);
    // Cancels every touch (the app lost focus mid-press).
    void CancelAll();

    // ---- state of this frame ----
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[index].touch; }
    const Touch* FindTouch(std::int64_t id) const;
    bool IsPointerOverUi() const;  // some current touch began on the UI
    Node* UiNodeUnder(Vec2 canvasPoint) const;
    float WheelDelta() const { return wheelDelta_; }
    // Change of the distance between the first two fingers this frame (canvas units,
    // positive when spreading: zoom in).
    float PinchDelta() const { return pinchDelta_; }
    bool BackPressed() const { return backPressed_; }
    Event<> backPressed;
    // An enabled button was clicked by a press (every button's click sound), raised before the
    // button's own handlers run.
    Event<> buttonClicked;

    // ---- the town ----
    void SetTownBlocked(bool blocked);
    bool TownBlocked() const { return townBlocked_; }
    // The touches that belong to the world: began off the UI; none while the town is blocked.
    std::vector<const Touch*> WorldTouches() const;
    float WorldPinchDelta() const { return WorldAllowed() && !pinchOverUi_ ? pinchDelta_ : 0.0f; }
    float WorldWheelDelta() const { return WorldAllowed() ? wheelDelta_ : 0.0f; }
    // A press and release on the town that did not turn into a drag (canvas position).
    Event<Vec2> worldTap;

private:
    struct TouchRecord {
        Touch touch;
        NodeRef hitNode;      // what the press landed on
        NodeRef pressTarget;  // behaviour node that got OnPointerDown
        NodeRef dragTarget;   // behaviour node that gets the drag
        Vec2 lastDragPosition;
    };
    bool WorldAllowed() const { return !townBlocked_; }
    TouchRecord* Find(std::int64_t id);
    void Press(std::int64_t id, Vec2 p);
    void Move(TouchRecord& r, Vec2 p);
    void Release(TouchRecord& r, Vec2 p, bool cancelled);

    std::vector<Node*> uiRoots_;
    std::vector<TouchRecord> touches_;
    float wheelDelta_ = 0;
    float pinchDelta_ = 0;
    float lastPinchDistance_ = -1;
    bool pinchOverUi_ = false;
    bool backPressed_ = false;
    bool townBlocked_ = false;
};

}  // namespace qm

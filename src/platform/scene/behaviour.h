#pragma once
// Per-node logic that reacts to the pointer or to time: buttons, sliders, scroll lists,
// bars and toasts. The input system finds the node under a press and talks to the nearest
// behaviour on it or its ancestors through these hooks.
#include <cstdint>

#include "platform/math.h"

namespace qm {

class Node;

// What the input system tells a behaviour about one finger (or the mouse), in canvas units.
struct PointerInfo {
    std::int64_t id = 0;
    Vec2 position;       // now
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the previous event of this pointer
    float heldSeconds = 0;
};

class Behaviour {
public:
    virtual ~Behaviour() = default;
    Node& GetNode() const { return *node_; }
    bool IsAttached() const { return node_ != nullptr; }

    // Called once when attached to a node (the node is set by then).
    virtual void OnAttach() {}
    // Every frame while the node is active in the hierarchy, in real (unscaled) seconds.
    virtual void Update(float /*unscaledDeltaTime*/) {}

    // Presses: down, then every frame while held, then up (inside = released over the node).
    // A press that turns into a drag is cancelled instead of released.
    virtual bool HandlesPress() const { return false; }
    virtual void OnPointerDown(const PointerInfo&) {}
    virtual void OnPointerHeld(const PointerInfo&, float /*deltaTime*/) {}
    virtual void OnPointerUp(const PointerInfo&, bool /*inside*/) {}
    virtual void OnClick(const PointerInfo&) {}
    virtual void OnPressCancelled() {}

    // Drags go to the nearest behaviour that handles them, from the pressed node upwards.
    virtual bool HandlesDrag() const { return false; }
    virtual void OnDragBegin(const PointerInfo&) {}
    virtual void OnDrag(const PointerInfo&) {}
    virtual void OnDragEnd(const PointerInfo&) {}

private:
    friend class Node;
    Node* node_ = nullptr;
};

}  // namespace qm

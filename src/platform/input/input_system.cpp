/*
 * Turns pointer events into touch records and calls the behaviours under them. Press picks the hit
 * node and the press target, Move turns the press into a drag once it has gone far enough, and
 * Release ends either one and decides between a click and a world tap. Handlers can call back in
 * and grow touches_, so code that runs after a handler finds its record again by id or works from
 * copies. Ended records stay in the vector until the next BeginFrame, so game code can still see
 * them.
 */
#include "platform/input/input_system.h"

#include <algorithm>

#include "platform/input/hit_test.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/button.h"

namespace qm {
namespace {

PointerInfo InfoOf(const Touch& t, Vec2 delta) {
    return {t.id, t.position, t.startPosition, delta, t.heldSeconds};
}

Behaviour* BehaviourOf(const NodeRef& ref) {
    Node* n = ref.Get();
    return n ? n->GetBehaviour() : nullptr;
}

}  // namespace

void InputSystem::BeginFrame() {
    std::erase_if(touches_, [](const TouchRecord& r) {
        return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
    });
    for (TouchRecord& r : touches_) {
        r.touch.phase = TouchPhase::Held;
        r.touch.delta = {};
    }
    wheelDelta_ = 0;
    pinchDelta_ = 0;
    backPressed_ = false;
}

// Skips ended records because an id can come back within a frame: the mouse has one id, so a quick
// second click puts a live record beside the ended one.
InputSystem::TouchRecord* InputSystem::Find(std::int64_t id) {
    for (TouchRecord& r : touches_) {
        if (r.touch.id == id && r.touch.phase != TouchPhase::Ended && r.touch.phase != TouchPhase::Canceled)
            return &r;
    }
    return nullptr;
}

// Unlike Find, this also returns touches that ended this frame, so a caller can read their last
// phase.
const Touch* InputSystem::FindTouch(std::int64_t id) const {
    for (const TouchRecord& r : touches_) {
        if (r.touch.id == id) return &r.touch;
    }
    return nullptr;
}

Node* InputSystem::UiNodeUnder(Vec2 p) const {
    for (Node* root : uiRoots_) {
        if (Node* hit = HitTest(*root, p)) return hit;
    }
    return nullptr;
}

bool InputSystem::IsPointerOverUi() const {
    return std::any_of(touches_.begin(), touches_.end(), [](const TouchRecord& r) { return r.touch.overUi; });
}

void InputSystem::OnPointer(PointerPhase phase, std::int64_t id, Vec2 p) {
    NodeIterationGuard guard;  // handlers may destroy nodes, even their own
    TouchRecord* r = Find(id);
    switch (phase) {
        case PointerPhase::Down:
            if (r) Release(*r, p, true);  // a lost release: never leave a button stuck pressed
            Press(id, p);
            break;
        case PointerPhase::Move:
            if (r) Move(*r, p);
            break;
        case PointerPhase::Up:
            if (r) Release(*r, p, false);
            break;
        case PointerPhase::Cancel:
            if (r) Release(*r, p, true);
            break;
    }
}

void InputSystem::Press(std::int64_t id, Vec2 p) {
    TouchRecord r;
    r.touch.id = id;
    r.touch.phase = TouchPhase::Began;
    r.touch.position = r.touch.startPosition = r.lastDragPosition = p;
    Node* hit = UiNodeUnder(p);
    r.touch.overUi = hit != nullptr;
    if (hit) {
        r.hitNode = hit->Ref();
        if (Node* target = FindPressHandler(hit)) r.pressTarget = target->Ref();
    }
    touches_.push_back(r);
    // Read back from the vector after the handler: it may press or release other pointers.
    const Touch snapshot = touches_.back().touch;
    if (Behaviour* b = BehaviourOf(touches_.back().pressTarget)) b->OnPointerDown(InfoOf(snapshot, {}));
}

void InputSystem::Move(TouchRecord& r, Vec2 p) {
    Touch& t = r.touch;
    // Adds up because several moves can arrive in one frame: 3 units and then 4 the same way give
    // 7.
    t.delta = t.delta + (p - t.position);
    t.position = p;
    // Began outlasts moves made in the same frame, so code that reads the state after Update still
    // sees the new press.
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    const std::int64_t id = t.id;
    // Nothing clears isDrag again, so moving back to the start does not bring the click back.
    if (!t.isDrag && (p - t.startPosition).Length() >= kDragThreshold) {
        t.isDrag = true;
        if (Node* hit = r.hitNode.Get()) {
            // The search starts from the hit node, not the press target, so it also finds a drag
            // handler that sits between the two.
            if (Node* dragNode = FindDragHandler(hit)) r.dragTarget = dragNode->Ref();
        }
        Node* pressNode = r.pressTarget.Get();
        // One node may take both the press and the drag; it then keeps its press and gets
        // OnPointerUp after OnDragEnd.
        if (pressNode && pressNode != r.dragTarget.Get()) {
            // Cleared before the handler runs, so a release from inside it cannot cancel the same
            // press twice.
            r.pressTarget = {};
            pressNode->GetBehaviour()->OnPressCancelled();
        }
        TouchRecord* again = Find(id);
        if (!again) return;
        if (Behaviour* b = BehaviourOf(again->dragTarget)) b->OnDragBegin(InfoOf(again->touch, {}));
    }
    TouchRecord* again = Find(id);
    if (!again || !again->touch.isDrag) return;
    // Measured from the last OnDrag, or from the press for the first one: a press at x = 100 that
    // moves to 106 and then 112 starts with a delta of 12, not 6.
    const Vec2 delta = p - again->lastDragPosition;
    again->lastDragPosition = p;
    if (Behaviour* b = BehaviourOf(again->dragTarget)) b->OnDrag(InfoOf(again->touch, delta));
}

void InputSystem::Release(TouchRecord& r, Vec2 p, bool cancelled) {
    Touch& t = r.touch;
    t.delta = t.delta + (p - t.position);
    t.position = p;
    // Set before any handler runs: Find then passes over this record, so a handler that calls
    // CancelAll cannot release it again.
    t.phase = cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
    const Touch snapshot = t;
    // Copy the targets first: handlers below may add touches and move the vector.
    const NodeRef pressTarget = r.pressTarget, dragTarget = r.dragTarget;
    r.pressTarget = r.dragTarget = {};

    if (snapshot.isDrag) {
        if (Behaviour* b = BehaviourOf(dragTarget)) b->OnDragEnd(InfoOf(snapshot, {}));
    }
    if (Node* pressNode = pressTarget.Get()) {
        Behaviour* b = pressNode->GetBehaviour();
        if (cancelled) {
            b->OnPressCancelled();
        } else {
            // Compares press handlers rather than hit nodes, so press and release may land on
            // different children of the same button.
            const bool inside = FindPressHandler(UiNodeUnder(p)) == pressNode;
            b->OnPointerUp(InfoOf(snapshot, {}), inside);
            // The target is looked up again because OnPointerUp may have destroyed the node.
            if (inside && !snapshot.isDrag && pressTarget.Get()) {
                if (const auto* button = dynamic_cast<const Button*>(b); button && button->Interactable())
                    buttonClicked.Raise();
                b->OnClick(InfoOf(snapshot, {}));
            }
        }
    }
    // What counts is whether the town is blocked at the release, not at the press.
    if (!cancelled && !snapshot.overUi && !snapshot.isDrag && WorldAllowed())
        worldTap.Raise(snapshot.position);
}

void InputSystem::OnBack() {
    backPressed_ = true;
    NodeIterationGuard guard;
    backPressed.Raise();
}

void InputSystem::Update(float dt) {
    NodeIterationGuard guard;
    // Ids are gathered first because a held handler may change touches_; Find then skips a touch
    // that an earlier handler ended.
    std::vector<std::int64_t> held;
    for (TouchRecord& r : touches_) {
        if (r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled) continue;
        r.touch.heldSeconds += dt;
        if (!r.touch.isDrag && r.pressTarget.Get()) held.push_back(r.touch.id);
    }
    for (std::int64_t id : held) {
        TouchRecord* r = Find(id);
        if (!r) continue;
        if (Behaviour* b = BehaviourOf(r->pressTarget)) b->OnPointerHeld(InfoOf(r->touch, {}), dt);
    }

    // Pinch from the first two live fingers.
    const TouchRecord* fingers[2] = {nullptr, nullptr};
    int count = 0;
    for (const TouchRecord& r : touches_) {
        if (r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled) continue;
        if (count < 2) fingers[count] = &r;
        ++count;
    }
    if (count >= 2) {
        const float distance = (fingers[0]->touch.position - fingers[1]->touch.position).Length();
        // A negative last distance means there was no pinch before, so the first frame with two
        // fingers only stores it. Going from 200 to 230 afterwards gives 30.
        if (lastPinchDistance_ >= 0) pinchDelta_ = distance - lastPinchDistance_;
        lastPinchDistance_ = distance;
        pinchOverUi_ = fingers[0]->touch.overUi || fingers[1]->touch.overUi;
    } else {
        lastPinchDistance_ = -1;
        pinchOverUi_ = false;
    }
}

void InputSystem::CancelAll() {
    std::vector<std::int64_t> ids;
    for (const TouchRecord& r : touches_)
        ids.push_back(r.touch.id);
    for (std::int64_t id : ids) {
        if (TouchRecord* r = Find(id)) OnPointer(PointerPhase::Cancel, id, r->touch.position);
    }
}

void InputSystem::SetTownBlocked(bool blocked) {
    townBlocked_ = blocked;
}

// The pointers lead into touches_, so they must not be kept past the next press or BeginFrame.
std::vector<const Touch*> InputSystem::WorldTouches() const {
    std::vector<const Touch*> out;
    if (!WorldAllowed()) return out;
    for (const TouchRecord& r : touches_) {
        if (!r.touch.overUi) out.push_back(&r.touch);
    }
    return out;
}

}  // namespace qm

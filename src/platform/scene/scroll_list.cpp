/*
 * Slides the "Content" child against its viewport node along one axis. Each change of offset goes
 * through ApplyOffset, which clamps it, places the content and raises onScrolled. Drag events move
 * the content at once and add up the distance; Update turns that sum into a velocity while the
 * drag lasts, and after release runs either the snap or the fling, one frame at a time.
 * LayoutItems sets the content's size and the items' positions, on which the scroll range,
 * ScrollToItem and snapping depend.
 */
#include "platform/scene/scroll_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/node.h"

namespace qm {
namespace {

// Below this speed (canvas units per second) a fling is over.
constexpr float kRestSpeed = 30.0f;
// Closer than this to the snap target counts as arrived.
constexpr float kSnapEpsilon = 0.5f;

}  // namespace

void ScrollList::OnAttach() {
    Node& node = GetNode();
    node.SetClipsChildren(true);
    node.SetRaycastTarget(true);
    Node& content = Content();
    if (content.Size().x == 100 && content.Size().y == 100)
        content.SetSize(node.Size());  // untouched default
    ApplyOffset(offset_);
}

// Const, yet it adds the child when there is none, so even a query such as MaxOffset can change
// the tree.
Node& ScrollList::Content() const {
    Node& node = GetNode();
    if (Node* content = node.FindChild("Content")) return *content;
    Node& content = node.AddChild("Content");
    content.SetPivot({0, 0});
    content.SetSize(node.Size());
    return content;
}

float ScrollList::ViewportLength() const {
    return axis_ == ScrollAxis::Vertical ? GetNode().Size().y : GetNode().Size().x;
}

float ScrollList::ContentLength() const {
    const Vec2 s = Content().Size();
    return axis_ == ScrollAxis::Vertical ? s.y : s.x;
}

float ScrollList::MaxOffset() const {
    // Content 500 long in a viewport of 300 scrolls by up to 200; content that fits gives 0 and
    // cannot scroll.
    return std::max(0.0f, ContentLength() - ViewportLength());
}

float ScrollList::NormalizedPosition() const {
    const float max = MaxOffset();
    return max > 0 ? offset_ / max : 0.0f;
}

void ScrollList::SetNormalizedPosition(float t) {
    SetOffset(std::clamp(t, 0.0f, 1.0f) * MaxOffset());
}

void ScrollList::SetOffset(float offset) {
    velocity_ = 0;
    snapping_ = false;
    ApplyOffset(offset);
}

void ScrollList::ApplyOffset(float offset) {
    // std::clamp lets NaN through, so without this line it would end up in offset_ and in the
    // content's position.
    if (std::isnan(offset)) offset = 0;
    offset = std::clamp(offset, 0.0f, MaxOffset());
    const bool changed = offset != offset_;
    offset_ = offset;
    const Rect view = GetNode().LocalRect();
    Content().SetPosition(axis_ == ScrollAxis::Vertical ? Vec2{view.min.x, view.min.y - offset_}
                                                        : Vec2{view.min.x - offset_, view.min.y});
    // Raised last, so listeners see the content already in its new place.
    if (changed) onScrolled.Raise(offset_);
}

void ScrollList::LayoutItems(float spacing, float padding) {
    padding_ = padding;
    Node& content = Content();
    const bool vertical = axis_ == ScrollAxis::Vertical;
    const Vec2 view = GetNode().Size();
    const float across = vertical ? view.x : view.y;
    float cursor = padding;
    int placed = 0;
    for (std::size_t i = 0; i < content.ChildCount(); ++i) {
        Node& item = content.Child(i);
        if (!item.IsActiveSelf() || item.IsDestroyed()) continue;
        const Vec2 size = item.Size(), pivot = item.Pivot();
        if (vertical) {
            // Centres the item whatever its pivot: 200 across and an item 50 wide give x = 100 for
            // pivot 0.5 and 75 for pivot 0, both covering 75 to 125.
            item.SetPosition({across * 0.5f + (pivot.x - 0.5f) * size.x, cursor + pivot.y * size.y});
            cursor += size.y + spacing;
        } else {
            item.SetPosition({cursor + pivot.x * size.x, across * 0.5f + (pivot.y - 0.5f) * size.y});
            cursor += size.x + spacing;
        }
        ++placed;
    }
    // Takes back the gap after the last item. Two items of 40 with spacing 10 and padding 5 move
    // the cursor 5, 55, 105, then back to 95, for a length of 100.
    if (placed > 0) cursor -= spacing;
    const float length = cursor + padding;
    content.SetSize(vertical ? Vec2{across, length} : Vec2{length, across});
    // The content may have become shorter than the current offset allows, so it is clamped again;
    // a running fling goes on.
    ApplyOffset(offset_);
}

void ScrollList::ScrollToItem(int index) {
    Node& content = Content();
    int seen = 0;
    for (std::size_t i = 0; i < content.ChildCount(); ++i) {
        Node& item = content.Child(i);
        if (!item.IsActiveSelf() || item.IsDestroyed()) continue;
        if (seen++ == index) {
            const Rect r = item.LocalRect();
            const float start =
                axis_ == ScrollAxis::Vertical ? item.Position().y + r.min.y : item.Position().x + r.min.x;
            // Leaving the padding in view puts the first item at offset 0. An index outside the
            // active items never gets here and changes nothing.
            SetOffset(start - padding_);
            return;
        }
    }
}

float ScrollList::NearestItemStart(float offset) const {
    Node& content = Content();
    float best = offset, bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < content.ChildCount(); ++i) {
        Node& item = content.Child(i);
        if (!item.IsActiveSelf() || item.IsDestroyed()) continue;
        const Rect r = item.LocalRect();
        const float start =
            (axis_ == ScrollAxis::Vertical ? item.Position().y + r.min.y : item.Position().x + r.min.x) -
            padding_;
        // Items near the end may start beyond MaxOffset. Unclamped, such a target could never be
        // reached and the snap would not finish.
        const float target = std::clamp(start, 0.0f, MaxOffset());
        if (std::fabs(target - offset) < bestDistance) {
            bestDistance = std::fabs(target - offset);
            best = target;
        }
    }
    return best;
}

float ScrollList::AxisDelta(Vec2 canvasDelta) const {
    // Undoes the viewport's rotation and scale: at scale 2, a canvas drag of 20 upwards is 10 in
    // local units.
    const Vec2 local = GetNode().WorldMatrix().Inverse().ApplyVector(canvasDelta);
    // Dragging the content up (or left) shows what lies further along the list.
    return axis_ == ScrollAxis::Vertical ? -local.y : -local.x;
}

void ScrollList::OnPointerDown(const PointerInfo&) {
    // Touching a moving list stops it, as a finger on a spinning wheel does.
    velocity_ = 0;
    snapping_ = false;
}

void ScrollList::OnDragBegin(const PointerInfo&) {
    dragging_ = true;
    snapping_ = false;
    velocity_ = 0;
    dragMoved_ = 0;
}

void ScrollList::OnDrag(const PointerInfo& p) {
    const float before = offset_;
    ApplyOffset(offset_ + AxisDelta(p.delta));
    // Counts what the list really moved, not the finger, so pulling against an end builds up no
    // fling.
    dragMoved_ += offset_ - before;
}

void ScrollList::OnDragEnd(const PointerInfo&) {
    dragging_ = false;
    // A faster release is left to Update, which snaps once the fling has died down.
    if (snap_ && std::fabs(velocity_) < kRestSpeed) {
        snapping_ = true;
        snapTarget_ = NearestItemStart(offset_);
    }
}

void ScrollList::Update(float dt) {
    if (dt <= 0) return;
    if (dragging_) {
        // Smoothed so that one jittery frame at release does not decide the fling.
        velocity_ = Lerp(velocity_, dragMoved_ / dt, std::min(1.0f, dt * 10.0f));
        dragMoved_ = 0;
        return;
    }
    if (snapping_) {
        // The exponential makes the motion independent of frame rate; at speed 12 and 60 frames a
        // second it covers about 18% of the remaining way per frame.
        const float k = 1.0f - std::exp(-snapSpeed * dt);
        const float next = offset_ + (snapTarget_ - offset_) * k;
        if (std::fabs(snapTarget_ - next) < kSnapEpsilon) {
            snapping_ = false;
            ApplyOffset(snapTarget_);
        } else {
            ApplyOffset(next);
        }
        return;
    }
    if (velocity_ == 0) return;
    ApplyOffset(offset_ + velocity_ * dt);
    // Stopping at an end falls through to the rest check below, so snapping can start in the same
    // frame.
    if (offset_ <= 0 || offset_ >= MaxOffset()) velocity_ = 0;
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::fabs(velocity_) < kRestSpeed) {
        velocity_ = 0;
        if (snap_) {
            snapping_ = true;
            snapTarget_ = NearestItemStart(offset_);
        }
    }
}

}  // namespace qm

#pragma once
// A scrolling list. Its node is the viewport (it clips); the child "Content" (made on
// attach when missing) holds the items. Dragging anywhere in it — also on a button of an
// item, once the press moved far enough to count as a drag — scrolls the content; a fling
// keeps going and slows down; with snapping on, the list comes to rest at an item's start.
#include "platform/event.h"
#include "platform/scene/behaviour.h"

namespace qm {

enum class ScrollAxis { Vertical, Horizontal };

class ScrollList : public Behaviour {
public:
    explicit ScrollList(ScrollAxis axis = ScrollAxis::Vertical) : axis_(axis) {}

    Event<float> onScrolled;  // the new offset

    ScrollAxis Axis() const { return axis_; }
    Node& Content() const;

    // Places the content's active children one after another along the axis (top to bottom
    // or left to right), centred across it, with `spacing` between them and `padding` at
    // both ends, and sizes the content to fit. Call after adding or removing items.
    void LayoutItems(float spacing = 0, float padding = 0);

    // How far the content is scrolled from its start, 0..MaxOffset().
    float Offset() const { return offset_; }
    void SetOffset(float offset);  // stops any fling
    float MaxOffset() const;
    float NormalizedPosition() const;  // 0 at the start, 1 at the end
    void SetNormalizedPosition(float t);
    // Brings item `index` (among the active children of the content) to the start.
    void ScrollToItem(int index);

    bool SnapToItems() const { return snap_; }
    void SetSnapToItems(bool on) { snap_ = on; }
    // Fraction of the fling speed kept after one second.
    float decelerationRate = 0.135f;
    // Snap motion: fraction of the remaining distance covered per second (exponential).
    float snapSpeed = 12.0f;
    float Velocity() const { return velocity_; }

    void OnAttach() override;
    void Update(float dt) override;
    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerInfo&) override;
    void OnDragBegin(const PointerInfo&) override;
    void OnDrag(const PointerInfo&) override;
    void OnDragEnd(const PointerInfo&) override;

private:
    float ViewportLength() const;
    float ContentLength() const;
    float AxisDelta(Vec2 canvasDelta) const;
    float NearestItemStart(float offset) const;
    void ApplyOffset(float offset);
    ScrollAxis axis_;
    float offset_ = 0;
    float velocity_ = 0;   // canvas units per second, in offset direction
    float dragMoved_ = 0;  // offset travelled since the last frame while dragging
    bool dragging_ = false;
    bool snapping_ = false;
    float snapTarget_ = 0;
    float padding_ = 0;
    bool snap_ = false;
};

}  // namespace qm

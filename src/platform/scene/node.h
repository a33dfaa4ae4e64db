#pragma once
// A named element of the screen: local transform, size and pivot, active flag, opacity,
// draw order, children, and optional widgets (an Image, a Label, one Behaviour such as a
// Button). Parents own their children. The tree is real without a renderer, so headless
// tests open windows, tap buttons and read texts.
//
// Local frame: a node's origin is its pivot point; its rectangle spans
// [-pivot * size, (1 - pivot) * size]. A child's position is measured from its parent's
// origin. The canvas root has pivot (0, 0), so its children are placed in canvas units
// from the top-left corner.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/scene/transform.h"

namespace qm {

class Image;
class Label;
class Behaviour;
class Node;

// A weak reference to a node: Get() is nullptr once the node is deleted or marked for
// destruction. For anything that outlives a frame and must not touch a dead node (a
// pressed button, a running tween, a lifted tutorial element).
class NodeRef {
public:
    NodeRef() = default;
    Node* Get() const;
    explicit operator bool() const { return Get() != nullptr; }

private:
    friend class Node;
    explicit NodeRef(std::shared_ptr<Node*> slot) : slot_(std::move(slot)) {}
    std::shared_ptr<Node*> slot_;
};

class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // ---- identity and hierarchy ----
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Node* Parent() const { return parent_; }
    NodeRef Ref() const;
    Node& Root();
    const Node& Root() const;
    bool IsDescendantOf(const Node& ancestor) const;  // false for the node itself

    // Creates a child at the end of the children (drawn on top of its siblings).
    Node& AddChild(std::string name);
    // Adopts a detached node; index < 0 or past the end appends. Its local fields are kept.
    Node& AddChild(std::unique_ptr<Node> child, int index = -1);
    // Takes this node out of its parent and hands over ownership (nullptr for a root).
    std::unique_ptr<Node> Detach();

    // Moves this node under newParent. With keepWorldPlace the node stays where it is on
    // screen (position, rotation and scale are re-expressed in the new parent's frame; a
    // skew that the new frame cannot express is dropped). Refuses (returns false) to move
    // a root, or under itself or one of its descendants.
    bool SetParent(Node& newParent, bool keepWorldPlace = true, int index = -1);

    std::size_t ChildCount() const { return children_.size(); }
    Node& Child(std::size_t i) const { return *children_[i]; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the valid range
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Children sorted for drawing: by sort key, then by sibling order (stable). Hit testing
    // walks the same order backwards. Cached until the children or a sort key change.
    const std::vector<Node*>& ChildrenInDrawOrder() const;

    // Finds a descendant by a '/'-separated path of names relative to this node, e.g.
    // "MainUI/Factory/BuyTap"; inactive nodes are found, destroyed ones are not. The first
    // child with a matching name wins at each step. Empty path → this node.
    Node* Find(std::string_view path);
    const Node* Find(std::string_view path) const;
    Node* FindChild(std::string_view name) const;
    // Depth-first search of the whole subtree for a name.
    Node* FindDescendant(std::string_view name);
    // The path from the root (the root's own name left out), so Root().Find(Path()) == this.
    std::string Path() const;

    // ---- transform (canvas units, degrees) ----
    Vec2 Position() const { return position_; }
    void SetPosition(Vec2 p);
    Vec2 Scale() const { return scale_; }
    void SetScale(Vec2 s);
    void SetScale(float s) { SetScale(Vec2{s, s}); }
    float Rotation() const { return rotation_; }
    void SetRotation(float degrees);
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 p) { pivot_ = p; }

    Affine2 LocalMatrix() const { return Affine2::FromTrs(position_, rotation_, scale_); }
    // Local → canvas. Cached; recomputed after this node or an ancestor moved.
    const Affine2& WorldMatrix() const;
    Vec2 WorldPosition() const { return WorldMatrix().Translation(); }
    void SetWorldPosition(Vec2 canvasPoint);
    float WorldRotation() const { return WorldMatrix().RotationDegrees(); }
    Vec2 LocalToWorld(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 WorldToLocal(Vec2 canvasPoint) const { return WorldMatrix().Inverse().Apply(canvasPoint); }

    Rect LocalRect() const { return {{-pivot_.x * size_.x, -pivot_.y * size_.y}, size_}; }
    Vec2 WorldCenter() const { return LocalToWorld(LocalRect().Center()); }
    // Corners in canvas units: top-left, top-right, bottom-right, bottom-left.
    void WorldCorners(Vec2 out[4]) const;
    bool ContainsWorldPoint(Vec2 canvasPoint) const;

    // ---- visibility ----
    bool IsActiveSelf() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    // Active itself and every ancestor active, and not destroyed.
    bool ActiveInHierarchy() const;

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    // Own alpha times every ancestor's: what the renderer multiplies colours by.
    float WorldAlpha() const;

    int SortKey() const { return sortKey_; }
    void SetSortKey(int key);

    // A clipping node hides (and makes untappable) the parts of its children that lie
    // outside its own rectangle; scroll lists clip their content.
    bool ClipsChildren() const { return clipsChildren_; }
    void SetClipsChildren(bool clips) { clipsChildren_ = clips; }

    // Whether a press on this node's rectangle is caught by the UI. Behaviours that handle
    // input (buttons, sliders, scroll lists) turn it on; overlays turn it on to block what
    // lies below them.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // Drawn over or under its neighbours on purpose (a backdrop, a dimming, a value printed on
    // its bar, a pointer): the layout check leaves this subtree's overlaps alone.
    bool OverlapsByDesign() const { return overlapsByDesign_; }
    void SetOverlapsByDesign(bool on) { overlapsByDesign_ = on; }

    // ---- widgets ----
    Image& AddImage(std::string artId = {});
    Image* GetImage() const { return image_.get(); }
    void RemoveImage();
    Label& AddLabel(std::string text = {});
    Label* GetLabel() const { return label_.get(); }
    void RemoveLabel();

    // One behaviour per node; adding replaces the previous one.
    template <class T, class... Args>
    T& AddBehaviour(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        AttachBehaviour(std::move(owned));
        return ref;
    }
    Behaviour* GetBehaviour() const { return behaviour_.get(); }
    template <class T>
    T* Get() const {
        return dynamic_cast<T*>(behaviour_.get());
    }
    void RemoveBehaviour();

    // Runs Update(dt) on the behaviours of every active node of this subtree.
    void UpdateBehaviours(float unscaledDeltaTime);

    // ---- lifetime ----
    // Removes this node and its subtree. Inside a NodeIterationGuard (input dispatch, a
    // frame of the app, drawing) the node is only marked — hidden, not found, not tapped —
    // and deleted when the outermost guard ends, so a button may destroy its own window
    // from its click handler. A root cannot be destroyed this way (its owner deletes it).
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

private:
    void AttachBehaviour(std::unique_ptr<Behaviour> behaviour);
    void MarkTransformDirty();
    void MarkOrderDirty() const { orderDirty_ = true; }
    friend class NodeIterationGuard;
    static void SweepDestroyed();

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    mutable std::vector<Node*> drawOrder_;
    mutable bool orderDirty_ = true;

    Vec2 position_{};
    Vec2 scale_{1, 1};
    float rotation_ = 0;
    Vec2 size_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Affine2 world_{};
    mutable bool worldDirty_ = true;

    bool active_ = true;
    bool destroyed_ = false;
    bool clipsChildren_ = false;
    bool raycastTarget_ = false;
    bool overlapsByDesign_ = false;
    float alpha_ = 1;
    int sortKey_ = 0;

    std::unique_ptr<Image> image_;
    std::unique_ptr<Label> label_;
    std::unique_ptr<Behaviour> behaviour_;
    mutable std::shared_ptr<Node*> refSlot_;  // made on the first Ref()
};

// While any guard is alive, Node::Destroy only marks nodes; the last guard to end deletes
// them. The app holds one for each frame; input dispatch and drawing hold one too.
class NodeIterationGuard {
public:
    NodeIterationGuard();
    ~NodeIterationGuard();
    NodeIterationGuard(const NodeIterationGuard&) = delete;
    NodeIterationGuard& operator=(const NodeIterationGuard&) = delete;
    static bool Active();
};

}  // namespace qm

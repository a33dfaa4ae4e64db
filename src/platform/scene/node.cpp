/*
 * Keeps the node tree in order: parents own their children through unique_ptr, and every move goes
 * through Detach and AddChild, which reset the cached transforms and draw orders. World matrices
 * and draw orders are marked dirty on change and worked out on the next read. Destruction has two
 * paths: with no iteration guard alive a node is deleted at once, otherwise it is marked, queued
 * in one shared list and deleted when the outermost guard ends. Node references share a slot that
 * the node's destructor clears.
 */
#include "platform/scene/node.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/memory/block_pool.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"

namespace qm {
namespace {

// The game runs on one thread; these belong to it.
int guardDepth = 0;
std::vector<Node*>& PendingDestroy() {
    static std::vector<Node*> pending;
    return pending;
}

}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

// The slot holds the node's address until its destructor writes null there, so a reference that
// outlives the node reads null and not a stale address. A node waiting for the sweep also counts
// as gone.
Node* NodeRef::Get() const {
    Node* n = slot_ ? *slot_ : nullptr;
    return n && !n->IsDestroyed() ? n : nullptr;
}

NodeRef Node::Ref() const {
    if (!refSlot_) {
        // From the block pool: effects take references to nodes made a moment before.
        refSlot_ = std::allocate_shared<Node*>(block_pool::Allocator<Node*>{}, const_cast<Node*>(this));
    }
    // Every reference to this node shares the one slot, so a single write in the destructor
    // empties them all.
    return NodeRef(refSlot_);
}

Node::~Node() {
    // Cleared before the children are torn down, so code running in their destructors already gets
    // null for this node.
    if (refSlot_) *refSlot_ = nullptr;
    if (destroyed_) std::erase(PendingDestroy(), this);
    // Children go first so their behaviours never see a half-destroyed parent.
    while (!children_.empty())
        children_.pop_back();
}

Node& Node::Root() {
    Node* n = this;
    while (n->parent_)
        n = n->parent_;
    return *n;
}

const Node& Node::Root() const {
    const Node* n = this;
    while (n->parent_)
        n = n->parent_;
    return *n;
}

bool Node::IsDescendantOf(const Node& ancestor) const {
    for (const Node* p = parent_; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

Node& Node::AddChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

Node& Node::AddChild(std::unique_ptr<Node> child, int index) {
    Node& ref = *child;
    ref.parent_ = this;
    // MarkTransformDirty returns early on a dirty node; clearing the flag first makes the marking
    // run under the new parent.
    ref.worldDirty_ = false;
    ref.MarkTransformDirty();
    if (index < 0 || index >= static_cast<int>(children_.size())) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
    MarkOrderDirty();
    return ref;
}

std::unique_ptr<Node> Node::Detach() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    // Ownership is taken before the erase, which would otherwise delete this node in the middle of
    // its own method. A caller that drops the result deletes the subtree.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_->MarkOrderDirty();
    parent_ = nullptr;
    worldDirty_ = false;
    MarkTransformDirty();
    return self;
}

bool Node::SetParent(Node& newParent, bool keepWorldPlace, int index) {
    if (!parent_ || &newParent == this || newParent.IsDescendantOf(*this)) {
        log::Errorf("Node '{}' cannot be moved under '{}'", parent_ ? Path() : name_, newParent.Path());
        return false;
    }
    // Must be read before Detach, which drops the old parent from the matrix.
    const Affine2 world = WorldMatrix();
    std::unique_ptr<Node> self = Detach();
    // The index counts the new parent's children after the node has left: this matters when it is
    // moved within the same parent.
    newParent.AddChild(std::move(self), index);
    if (keepWorldPlace) {
        // Solves parent * local = world for local. Under an unrotated, unscaled parent at (100,
        // 0), a node seen at (130, 0) gets position (30, 0).
        const Affine2 local = newParent.WorldMatrix().Inverse() * world;
        position_ = local.Translation();
        rotation_ = local.RotationDegrees();
        scale_ = local.ScaleFactors();
        MarkTransformDirty();
    }
    return true;
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    const int from = SiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == to) return;
    std::unique_ptr<Node> self = std::move(s[from]);
    s.erase(s.begin() + from);
    // The target is the final index, so it needs no correction for the erase: moving A from 0 to 2
    // in A B C D leaves B C D, then B C A D.
    s.insert(s.begin() + to, std::move(self));
    parent_->MarkOrderDirty();
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

const std::vector<Node*>& Node::ChildrenInDrawOrder() const {
    if (orderDirty_) {
        drawOrder_.clear();
        drawOrder_.reserve(children_.size());
        for (auto& c : children_)
            drawOrder_.push_back(c.get());
        // Stability keeps sibling order among equal keys: A, B, C with keys 0, 1, 0 draw as A, C,
        // B.
        std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                         [](const Node* x, const Node* y) { return x->sortKey_ < y->sortKey_; });
        orderDirty_ = false;
    }
    return drawOrder_;
}

Node* Node::FindChild(std::string_view name) const {
    for (auto& c : children_) {
        if (!c->destroyed_ && c->name_ == name) return c.get();
    }
    return nullptr;
}

// Takes one name per turn and never backtracks: if the first child that matches lacks the rest of
// the path, a later sibling of the same name is not tried.
Node* Node::Find(std::string_view path) {
    Node* n = this;
    while (n && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (head.empty()) continue;  // tolerate "a//b" and a trailing '/'
        n = n->FindChild(head);
    }
    return n;
}

const Node* Node::Find(std::string_view path) const {
    return const_cast<Node*>(this)->Find(path);
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a direct second child.
Node* Node::FindDescendant(std::string_view name) {
    for (auto& c : children_) {
        if (c->destroyed_) continue;
        if (c->name_ == name) return c.get();
        if (Node* found = c->FindDescendant(name)) return found;
    }
    return nullptr;
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    // Stops at the node without a parent, which leaves the root's name out; the root's own path is
    // empty.
    for (const Node* n = this; n->parent_; n = n->parent_)
        chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name_;
    }
    return path;
}

void Node::SetPosition(Vec2 p) {
    position_ = p;
    MarkTransformDirty();
}

void Node::SetScale(Vec2 s) {
    scale_ = s;
    MarkTransformDirty();
}

void Node::SetRotation(float degrees) {
    rotation_ = degrees;
    MarkTransformDirty();
}

// Invariant: a dirty node has only dirty descendants, so marking can stop at one.
void Node::MarkTransformDirty() {
    if (worldDirty_) return;
    worldDirty_ = true;
    for (auto& c : children_)
        c->MarkTransformDirty();
}

const Affine2& Node::WorldMatrix() const {
    if (worldDirty_) {
        // The parent's matrix is brought up to date first, so a clean node never sits under a
        // dirty one, which the early stop in MarkTransformDirty relies on.
        world_ = parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
        worldDirty_ = false;
    }
    return world_;
}

void Node::SetWorldPosition(Vec2 canvasPoint) {
    SetPosition(parent_ ? parent_->WorldToLocal(canvasPoint) : canvasPoint);
}

void Node::WorldCorners(Vec2 out[4]) const {
    const Rect r = LocalRect();
    const Affine2& m = WorldMatrix();
    out[0] = m.Apply(r.min);
    out[1] = m.Apply({r.min.x + r.size.x, r.min.y});
    out[2] = m.Apply(r.Max());
    out[3] = m.Apply({r.min.x, r.min.y + r.size.y});
}

bool Node::ContainsWorldPoint(Vec2 canvasPoint) const {
    // The point is brought into the node's own frame, so the test also holds for a rotated or
    // scaled rectangle.
    return LocalRect().Contains(WorldToLocal(canvasPoint));
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->active_ || n->destroyed_) return false;
    }
    return true;
}

float Node::WorldAlpha() const {
    float a = 1;
    for (const Node* n = this; n; n = n->parent_)
        a *= n->alpha_;
    return a;
}

void Node::SetSortKey(int key) {
    if (sortKey_ == key) return;
    sortKey_ = key;
    // The order is cached in the parent, not in the node whose key changed.
    if (parent_) parent_->MarkOrderDirty();
}

Image& Node::AddImage(std::string artId) {
    // Replaces an earlier image, so pointers and references to that one end here.
    image_ = std::make_unique<Image>(std::move(artId));
    return *image_;
}

void Node::RemoveImage() {
    image_.reset();
}

Label& Node::AddLabel(std::string text) {
    label_ = std::make_unique<Label>(std::move(text));
    return *label_;
}

void Node::RemoveLabel() {
    label_.reset();
}

void Node::AttachBehaviour(std::unique_ptr<Behaviour> behaviour) {
    behaviour_ = std::move(behaviour);
    // Set before OnAttach, so the behaviour can already reach its node there.
    behaviour_->node_ = this;
    behaviour_->OnAttach();
}

void Node::RemoveBehaviour() {
    behaviour_.reset();
}

void Node::UpdateBehaviours(float unscaledDeltaTime) {
    // Stops the whole subtree, not just this node's own behaviour.
    if (!active_ || destroyed_) return;
    NodeIterationGuard guard;
    if (behaviour_) behaviour_->Update(unscaledDeltaTime);
    // By index: a behaviour may add or move children while we walk (deletions wait for the
    // guard), so the vector can change under us.
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->UpdateBehaviours(unscaledDeltaTime);
}

void Node::Destroy() {
    if (destroyed_) return;
    if (!parent_) {
        log::Errorf("Node '{}' is a root and cannot be destroyed by itself", name_);
        return;
    }
    if (guardDepth > 0) {
        // The node stays in its parent's children until the sweep, so walks over them remain
        // valid; lookups skip it by this flag.
        destroyed_ = true;
        PendingDestroy().push_back(this);
        return;
    }
    Detach();  // the returned owner deletes the subtree here
}

void Node::SweepDestroyed() {
    auto& pending = PendingDestroy();
    while (!pending.empty()) {
        Node* n = pending.back();
        // Taken off the list before the delete, because destructors edit the same list. With a
        // button and then its window pending, the window goes first, and the button deleted with
        // it removes its own entry.
        pending.pop_back();
        n->destroyed_ = false;  // its destructor must not look for it in the list again
        n->Detach();            // deletes; descendants also pending remove themselves
    }
}

NodeIterationGuard::NodeIterationGuard() {
    ++guardDepth;
}

NodeIterationGuard::~NodeIterationGuard() {
    // Nested guards only count down: going from 2 to 1 deletes nothing. The sweep runs at depth 0,
    // so a Destroy called during it takes effect at once.
    if (--guardDepth == 0) Node::SweepDestroyed();
}

bool NodeIterationGuard::Active() {
    return guardDepth > 0;
}

}  // namespace qm

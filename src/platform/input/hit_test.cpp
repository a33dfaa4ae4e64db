/*
 * Walks the node tree depth first, front child before back child, to find the node under a point,
 * then climbs parent links to the first behaviour that takes presses or drags.
 */
#include "platform/input/hit_test.h"

#include "platform/scene/behaviour.h"

namespace qm {

Node* HitTest(Node& node, Vec2 p) {
    if (!node.IsActiveSelf() || node.IsDestroyed()) return nullptr;
    const bool inside = node.ContainsWorldPoint(p);
    // Only a clipping parent ends the search here, since children may reach outside one that does
    // not clip.
    if (node.ClipsChildren() && !inside) return nullptr;
    const auto& order = node.ChildrenInDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (Node* hit = HitTest(**it, p)) return hit;
    }
    return node.RaycastTarget() && inside ? &node : nullptr;
}

Node* FindPressHandler(Node* node) {
    for (; node; node = node->Parent()) {
        if (node->GetBehaviour() && node->GetBehaviour()->HandlesPress()) return node;
    }
    return nullptr;
}

Node* FindDragHandler(Node* node) {
    for (; node; node = node->Parent()) {
        if (node->GetBehaviour() && node->GetBehaviour()->HandlesDrag()) return node;
    }
    return nullptr;
}

}  // namespace qm

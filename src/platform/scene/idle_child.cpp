/*
 * Reuses an inactive child by name, switching it on and making it the last sibling.
 */
#include "platform/scene/idle_child.h"

namespace qm {

Node* TakeIdleChild(Node& parent, std::string_view name) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        Node& child = parent.Child(i);
        if (child.IsDestroyed() || child.IsActiveSelf() || child.Name() != name) continue;
        child.SetActive(true);
        child.SetAsLastSibling();
        return &child;
    }
    // Null leaves it to the caller to provide a child.
    return nullptr;
}

}  // namespace qm

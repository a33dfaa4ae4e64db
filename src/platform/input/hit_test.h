#pragma once
// Which node is under a point: the topmost active raycast target, walking children in
// reverse draw order, respecting clipping parents.
#include "platform/math.h"
#include "platform/scene/node.h"

namespace qm {

Node* HitTest(Node& root, Vec2 canvasPoint);

// The nearest behaviour on `node` or its ancestors that handles presses (or drags), with
// the node that carries it; nullptr when none.
Node* FindPressHandler(Node* node);
Node* FindDragHandler(Node* node);

}  // namespace qm

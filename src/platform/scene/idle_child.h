#pragma once
// Effects that come and go every few frames (a drop, a flying box, a coin) hide their node
// when they end and take it back for the next one, instead of making and destroying a node
// each time.
#include <string_view>

#include "platform/scene/node.h"

namespace qm {

// The first inactive, living child of `parent` called `name`, made active again and moved to
// the end of the children (so it draws on top, as a new child would); nullptr when none is
// idle, and the caller adds a new one.
Node* TakeIdleChild(Node& parent, std::string_view name);

}  // namespace qm

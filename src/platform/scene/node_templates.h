#pragma once
// Named builders of subtrees: a window, a list item, a coin. Instantiate makes a new child
// and lets the builder fill it, as often as needed.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/scene/node.h"

namespace qm {

using NodeBuilder = std::function<void(Node& created)>;

class NodeTemplates {
public:
    // Registering a name again replaces its builder.
    void Register(std::string name, NodeBuilder builder);
    bool Has(std::string_view name) const;
    // A new last child of parent, named nodeName (the template's name when empty), built by
    // the template. An unknown template logs an error and returns nullptr.
    Node* Instantiate(std::string_view templateName, Node& parent, std::string nodeName = {}) const;

private:
    std::map<std::string, NodeBuilder, std::less<>> builders_;
};

}  // namespace qm

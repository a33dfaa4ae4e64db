/*
 * Keeps one builder function per template name and, on request, adds a child to the given parent
 * and runs the builder on it.
 */
#include "platform/scene/node_templates.h"

#include "platform/log.h"

namespace qm {

void NodeTemplates::Register(std::string name, NodeBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool NodeTemplates::Has(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

Node* NodeTemplates::Instantiate(std::string_view templateName, Node& parent, std::string nodeName) const {
    auto it = builders_.find(templateName);
    if (it == builders_.end()) {
        log::Errorf("No node template named '{}'", templateName);
        return nullptr;
    }
    Node& created = parent.AddChild(nodeName.empty() ? std::string(templateName) : std::move(nodeName));
    // The child already hangs under its parent here, so its builder can rely on that.
    it->second(created);
    return &created;
}

}  // namespace qm

/*
 * Assembles small widgets from scene nodes: each helper adds a named child to the parent, places
 * and sizes it, and attaches an image, a label or both. The returned reference is to something the
 * node tree holds, so callers store it without owning it.
 */
#include "core/simple_widgets.h"

#include <utility>

#include "platform/scene/button.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"

namespace qm {

Node& MakePanel(Node& parent, std::string name, Vec2 center, Vec2 size, Color color) {
    Node& panel = parent.AddChild(std::move(name));
    panel.SetPosition(center);
    panel.SetSize(size);
    panel.AddImage().SetTint(color);
    panel.SetRaycastTarget(true);
    return panel;
}

Node& MakeText(Node& parent, std::string name, std::string text, Vec2 center, Vec2 size, float fontSize) {
    Node& node = parent.AddChild(std::move(name));
    node.SetPosition(center);
    node.SetSize(size);
    node.AddLabel(std::move(text)).SetFontSize(fontSize);
    return node;
}

Button& MakeTextButton(Node& parent, std::string name, std::string caption, Vec2 center, Vec2 size) {
    Node& node = parent.AddChild(std::move(name));
    node.SetPosition(center);
    node.SetSize(size);
    node.AddImage().SetTint({0.18f, 0.55f, 0.85f, 1});
    // The caption sits on a child node, so the button node carries the background image and the
    // child carries the label.
    Node& text = node.AddChild("Text");
    text.SetSize(size);
    text.AddLabel(std::move(caption)).SetFontSize(44);
    return node.AddBehaviour<Button>();
}

}  // namespace qm

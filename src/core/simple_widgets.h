#pragma once
// Plain building blocks for the core's small windows: a panel, a text, a text button. The
// look is deliberately simple; node names are stable so scripts and tests find them by path.
#include <string>

#include "platform/math.h"

namespace qm {

class Button;
class Node;

// A rectangle of colour centred at `center` (canvas units) that catches presses, so the town
// below never sees them.
Node& MakePanel(Node& parent, std::string name, Vec2 center, Vec2 size, Color color);
// A text centred in a rectangle.
Node& MakeText(Node& parent, std::string name, std::string text, Vec2 center, Vec2 size, float fontSize = 44);
// A button with a caption; the button behaviour is returned for wiring.
Button& MakeTextButton(Node& parent, std::string name, std::string caption, Vec2 center, Vec2 size);

}  // namespace qm

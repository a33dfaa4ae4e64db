#pragma once
// The logistics window's widget tree, built once (hidden) under the scene's canvas. Node names
// are stable so that scripts and tests find everything by path:
//
//   LogisticsWindow
//     Dim, Panel, CloseButton
//     Fleet      Icon, TrucksCount, Level, Progress (Fill)
//     InfoBars   Bar0.. (Descr, Bar, Value)
//     Upgrades   trucks_count (the fixed fleet-size item), then one item per other upgrade
//                (Icon, Name, Descr, Level, MaxBadge, Bar, Value, Button/Text)
#include <vector>

#include "platform/scene/node_templates.h"

namespace qm {

class Bar;
class Button;
class Image;
class Label;
class Node;

struct TransportUpgradeItemWidgets {
    Node* root = nullptr;
    Image* icon = nullptr;
    Label* name = nullptr;
    Label* description = nullptr;
    Label* level = nullptr;
    Node* maxBadge = nullptr;
    Bar* bar = nullptr;
    Label* value = nullptr;
    Button* button = nullptr;
    Label* price = nullptr;
};

struct TransportInfoBarWidgets {
    Node* root = nullptr;
    Label* description = nullptr;
    Bar* bar = nullptr;
    Label* value = nullptr;
};

struct TransportWindowWidgets {
    Node* root = nullptr;
    Button* closeButton = nullptr;
    Label* trucksCount = nullptr;
    Label* level = nullptr;
    Image* progress = nullptr;  // filled to the fleet over 13
    Node* infoBarsPart = nullptr;
    std::vector<TransportInfoBarWidgets> infoBars;
    Node* upgradesPart = nullptr;
    TransportUpgradeItemWidgets fleetItem;                  // the fixed "trucks_count" item
    std::vector<TransportUpgradeItemWidgets> upgradeItems;  // made from the template
};

// The name of the template the other upgrade items are made from.
inline constexpr const char* kTransportUpgradeItemTemplate = "LogisticsUpgradeItem";

// Builds the window (hidden) under `canvas` with room for `infoBars` bars, and registers the
// upgrade item's template.
TransportWindowWidgets BuildTransportWindowWidgets(Node& canvas, int infoBars, NodeTemplates& templates);
// The widgets of an item built from the template (or the fixed one).
TransportUpgradeItemWidgets FindUpgradeItemWidgets(Node& item);

}  // namespace qm

// Layout of the logistics window on the 1080 x 1920 canvas: the fleet on top, the info bars
// under it, the three upgrades below. Texts of 30 units and more, buttons a finger wide.
#include "logistics/trucks/transport_ui_widgets.h"

#include <string>

#include "platform/scene/bar.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "shell/main_ui_widgets.h"

namespace qm {
namespace {

using namespace ui_style;

constexpr Color kSection{0.9f, 0.89f, 0.84f, 1};
constexpr Color kTrack{0.78f, 0.77f, 0.72f, 1};
constexpr Vec2 kItemSize{1000, 190};
constexpr float kBarsTop = 640;     // the info bars start under the fleet
constexpr float kBarRowStep = 100;  // two bars a row

Node& Section(Node& parent, std::string name, Vec2 center, Vec2 size) {
    Node& node = ui::Box(parent, std::move(name), center, size, kSection);
    node.SetRaycastTarget(true);
    return node;
}

Label& Caption(Node& parent, const char* name, Vec2 center, Vec2 size, float font,
               HAlign align = HAlign::Left, Color color = kInk) {
    Label& label = ui::Text(parent, name, "", center, size, font, color);
    label.SetAlignment(align);
    return label;
}

// One upgrade item: icon, name and description, level with its max badge, the level bar with
// the value on it, and the buy button with the price.
void BuildUpgradeItem(Node& item) {
    item.SetSize(kItemSize);
    item.AddImage("panel").SetTint(kSection);
    item.SetRaycastTarget(true);
    ui::Picture(item, "Icon", "", {-420, 0}, {120, 120});
    Label& name = Caption(item, "Name", {-165, -58}, {390, 50}, 36);
    name.SetBold(true);
    name.SetBestFit(true);
    Caption(item, "Descr", {-115, -12}, {490, 40}, 24, HAlign::Left, kInkSoft).SetBestFit(true);
    Caption(item, "Level", {110, -58}, {130, 50}, 30, HAlign::Right, kBlue);
    Node& badge = ui::Box(item, "MaxBadge", {110, -58}, {120, 50}, kGold, "button");
    ui::Text(badge, "Text", "MAX", {0, 0}, {110, 44}, 28, kInk).SetBold(true);
    badge.SetActive(false);
    ui::MakeBar(item, "Bar", {-100, 50}, {500, 30}, kBlue, kTrack);
    ui::Text(item, "Value", "", {-100, 50}, {500, 30}, 24, kInk);
    item.FindChild("Value")->SetOverlapsByDesign(true);  // printed on the bar
    ui::TextButton(item, "Button", "", {345, 0}, {270, 130}, kGreen, "icon_coin");
}

}  // namespace

TransportUpgradeItemWidgets FindUpgradeItemWidgets(Node& item) {
    TransportUpgradeItemWidgets w;
    w.root = &item;
    w.icon = item.FindChild("Icon")->GetImage();
    w.name = item.FindChild("Name")->GetLabel();
    w.description = item.FindChild("Descr")->GetLabel();
    w.level = item.FindChild("Level")->GetLabel();
    w.maxBadge = item.FindChild("MaxBadge");
    w.bar = item.FindChild("Bar")->Get<Bar>();
    w.value = item.FindChild("Value")->GetLabel();
    Node* button = item.FindChild("Button");
    w.button = button->Get<Button>();
    w.price = button->FindChild("Text")->GetLabel();
    return w;
}

TransportWindowWidgets BuildTransportWindowWidgets(Node& canvas, int infoBars, NodeTemplates& templates) {
    templates.Register(kTransportUpgradeItemTemplate, BuildUpgradeItem);
    TransportWindowWidgets w;
    Node& root = canvas.AddChild("LogisticsWindow");
    root.SetPivot({0, 0});
    root.SetSize({kCanvasWidth, kCanvasHeight});
    root.SetSortKey(MainUiWidgets::kWindowsSortKey);
    w.root = &root;
    Node& dim =
        ui::Box(root, "Dim", {kCanvasWidth / 2, kCanvasHeight / 2}, {kCanvasWidth, kCanvasHeight}, kDim, "");
    dim.SetRaycastTarget(true);
    dim.SetOverlapsByDesign(true);
    Node& panel = ui::Box(root, "Panel", {kCanvasWidth / 2, 940}, {1040, 1200}, kCard);
    panel.SetRaycastTarget(true);
    panel.SetOverlapsByDesign(true);  // the card every part of the window stands on
    w.closeButton = &ui::TextButton(root, "CloseButton", "", {1000, 370}, {100, 100}, kRed, "icon_close");

    // The fleet: how many trucks, and how far to the largest fleet the bar counts.
    Node& fleet = Section(root, "Fleet", {kCanvasWidth / 2, 520}, {1000, 200});
    ui::Picture(fleet, "Icon", "icon_truck", {-400, 0}, {150, 150});
    w.trucksCount = &Caption(fleet, "TrucksCount", {-120, -40}, {360, 80}, 64);
    w.trucksCount->SetBold(true);
    w.trucksCount->SetBestFit(true);
    w.level = &Caption(fleet, "Level", {300, -40}, {300, 60}, 36, HAlign::Right, kBlue);
    Node& progress = ui::Box(fleet, "Progress", {60, 50}, {720, 36}, kTrack, "bar");
    Node& fill = ui::Picture(progress, "Fill", "bar", {0, 0}, {720, 36}, kGreen);
    fill.GetImage()->SetPreserveAspect(false);  // a bar spans its track
    fill.GetImage()->SetFill(FillMethod::Horizontal, FillOrigin::Left);
    w.progress = fill.GetImage();

    // The designers' info bars.
    Node& bars = root.AddChild("InfoBars");
    const int rows = (infoBars + 1) / 2;
    bars.SetPosition({kCanvasWidth / 2, kBarsTop + kBarRowStep * static_cast<float>(rows) / 2});
    bars.SetSize({1000, kBarRowStep * static_cast<float>(rows)});
    w.infoBarsPart = &bars;
    for (int i = 0; i < infoBars; ++i) {
        TransportInfoBarWidgets b;
        const float x = infoBars == 1 ? 0.0f : -250.0f + 500.0f * static_cast<float>(i % 2);
        const float y = kBarRowStep * (static_cast<float>(i / 2) + 0.5f) - bars.Size().y / 2;
        Node& row = Section(bars, "Bar" + std::to_string(i), {x, y}, {480, 90});
        b.root = &row;
        b.description = &Caption(row, "Descr", {-20, -22}, {420, 36}, 24, HAlign::Left, kInkSoft);
        b.bar = &ui::MakeBar(row, "Bar", {-105, 20}, {240, 24}, kGreen, kTrack);
        b.value = &Caption(row, "Value", {122, 20}, {216, 40}, 30, HAlign::Right);
        b.value->SetBold(true);
        b.value->SetBestFit(true);
        w.infoBars.push_back(b);
    }

    // The upgrades: the fleet-size item is part of the window; the others come from the template.
    Node& upgrades = root.AddChild("Upgrades");
    // Under the info bars, the first item's top a little below the last row.
    upgrades.SetPosition(
        {kCanvasWidth / 2, kBarsTop + kBarRowStep * static_cast<float>(rows) + 20 + kItemSize.y / 2});
    upgrades.SetSize(kItemSize);
    w.upgradesPart = &upgrades;
    Node& fleetItem = upgrades.AddChild("trucks_count");
    BuildUpgradeItem(fleetItem);
    w.fleetItem = FindUpgradeItemWidgets(fleetItem);

    root.SetActive(false);
    return w;
}

}  // namespace qm

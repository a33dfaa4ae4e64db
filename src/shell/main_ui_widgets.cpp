/*
 * Builds the main screen's node tree in code and hands back pointers to the parts that change
 * later. BuildMainUiWidgets creates the root first, because the section builders hang their nodes
 * under it and store their pointers in the same MainUiWidgets. The small builders in the ui
 * namespace set position, size and look in one call, and their positions are centres relative to
 * the parent. Some children are found later by name rather than through a pointer, so node names
 * are part of the contract with the code that uses the screen.
 */
#include "shell/main_ui_widgets.h"

#include <utility>

#include "platform/scene/bar.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/text/localization.h"

namespace qm {

namespace ui {

// The strings are taken by value and moved on, so a caller's temporary is not copied again. The
// parent keeps the node; callers get a reference to it.
Node& Box(Node& parent, std::string name, Vec2 center, Vec2 size, Color color, std::string artId) {
    Node& node = parent.AddChild(std::move(name));
    node.SetPosition(center);
    node.SetSize(size);
    node.AddImage(std::move(artId)).SetTint(color);
    return node;
}

Node& Picture(Node& parent, std::string name, std::string artId, Vec2 center, Vec2 size, Color tint) {
    Node& node = parent.AddChild(std::move(name));
    node.SetPosition(center);
    node.SetSize(size);
    Image& image = node.AddImage(std::move(artId));
    image.SetTint(tint);
    // The size is a limit rather than an exact shape: art of other proportions is fitted inside it
    // without being stretched.
    image.SetPreserveAspect(true);
    return node;
}

Label& Text(Node& parent, std::string name, std::string text, Vec2 center, Vec2 size, float fontSize,
            Color color) {
    Node& node = parent.AddChild(std::move(name));
    node.SetPosition(center);
    node.SetSize(size);
    Label& label = node.AddLabel(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    return label;
}

Button& TextButton(Node& parent, std::string name, std::string caption, Vec2 center, Vec2 size, Color color,
                   std::string iconArt) {
    Node& node = parent.AddChild(std::move(name));
    node.SetPosition(center);
    node.SetSize(size);
    node.AddImage("button").SetTint(color);
    // The caption grows with the button: a height of 120 gives size 45.6, a height of 56 about
    // 21.3.
    const float fontSize = size.y * 0.38f;
    if (!iconArt.empty()) {
        // On a 320 by 120 button the icon is 60 wide and centred at -106, so it ends at -76. The
        // caption then runs from -70 to 144, which makes it 214 wide and centred at 37.
        const float icon = size.y * 0.5f;
        Picture(node, "Icon", std::move(iconArt), {-size.x / 2 + icon * 0.9f, -size.y * 0.03f}, {icon, icon});
        // The caption takes everything right of the icon.
        const float left = -size.x / 2 + icon * 1.4f + 6, right = size.x / 2 - 16;
        Label& text = Text(node, "Text", std::move(caption), {(left + right) / 2, -size.y * 0.04f},
                           {right - left, size.y * 0.8f}, fontSize);
        text.SetBold(true);
        text.SetBestFit(true);  // a long price shrinks rather than running under the icon
    } else {
        // Without an icon the caption is centred with 10 units free on either side. The small
        // negative y lifts it slightly above the middle.
        Label& text = Text(node, "Text", std::move(caption), {0, -size.y * 0.04f},
                           {size.x - 20, size.y * 0.8f}, fontSize);
        text.SetBold(true);
        text.SetBestFit(true);
    }
    return node.AddBehaviour<Button>();
}

// The root sits at the canvas centre, so a window's contents are placed from the middle of the
// screen. It starts hidden, and the caller has to activate it.
Node& WindowRoot(Node& canvas, std::string name) {
    Node& root = Box(canvas, std::move(name), {kCanvasWidth / 2, kCanvasHeight / 2}, {kCanvasWidth, kCanvasHeight},
                     ui_style::kDim, "");
    root.SetSortKey(MainUiWidgets::kWindowsSortKey);
    root.AddBehaviour<Button>();
    root.SetActive(false);
    return root;
}

Bar& MakeBar(Node& parent, std::string name, Vec2 center, Vec2 size, Color fill, Color track) {
    Node& node = Box(parent, std::move(name), center, size, track, "bar");
    // The fill is a child as large as the track and is revealed from the left, so a value of 0.5
    // shows its left half.
    Node& fillNode = Box(node, "Fill", {0, 0}, size, fill, "bar");
    fillNode.GetImage()->SetFill(FillMethod::Horizontal, FillOrigin::Left);
    return node.AddBehaviour<Bar>();
}

}  // namespace ui

namespace {

using namespace ui_style;

void BuildTopBar(MainUiWidgets& w) {
    Node& top = ui::Box(*w.root, "TopBar", {0, 0}, {kCanvasWidth, 190}, {0.1f, 0.13f, 0.2f, 0.82f}, "");
    top.SetPivot({0, 0});        // its children are placed from the screen's top-left corner
    top.SetRaycastTarget(true);  // the bar is not part of the town
    w.topBar = &top;

    // Level: a round badge with the number and a bar of the level's progress.
    Node& level = top.AddChild("Level");
    level.SetPosition({190, 62});
    level.SetSize({340, 90});
    w.level = &level;
    // Offsets in this group count from its centre at x 190: the badge covers 14 to 110 and the bar
    // 117 to 367, so they do not touch.
    Node& badge = ui::Picture(level, "Badge", "icon_star", {-128, 0}, {96, 96}, kGold);
    w.levelNumber = &ui::Text(badge, "Number", "1", {0, 4}, {80, 60}, 34, kInk);
    w.levelNumber->SetBold(true);
    w.levelBar = &ui::MakeBar(level, "Bar", {52, 0}, {250, 44}, kGold, {0.05f, 0.06f, 0.1f, 0.9f});
    w.levelText = &ui::Text(level, "Text", "BONUS", {52, -2}, {240, 44}, 28, Color::White());
    w.levelText->SetBold(true);
    level.FindChild("Text")->SetOverlapsByDesign(true);  // printed on the bar
    Button& newLevel =
        ui::TextButton(level, "NewLevelButton", L::Localize("Main.NewLevel"), {52, 62}, {250, 56}, kGreen);
    w.newLevelButton = &newLevel.GetNode();
    // The button and the notice start hidden; SetupLvlBar shows them when a reward is queued.
    w.newLevelButton->SetActive(false);
    w.levelNotice = &ui::Picture(level, "Notice", "icon_alert", {-90, -36}, {40, 40}, kRed);
    w.levelNotice->SetActive(false);

    // Money: the big counter in the middle.
    Node& money =
        ui::Box(top, "Money", {kCanvasWidth / 2 + 40, 62}, {340, 88}, {0.03f, 0.05f, 0.1f, 0.7f}, "bar");
    w.money = &money;
    // The icon ends at -97 and the figure's box begins at -93, so even the longest sum stays clear
    // of the coin.
    ui::Picture(money, "Icon", "icon_coin", {-132, 0}, {70, 70}, kGold);
    // ShakeMoney finds this label by the name "Text" without checking the result, swells it from
    // size 48 and fades it back to white. A change to the name, size or colour has to be made
    // there too.
    w.moneyText = &ui::Text(money, "Text", "0$", {32, 0}, {250, 80}, 48, Color::White());
    w.moneyText->SetBold(true);
    w.moneyText->SetBestFit(true);  // 123.456q$ fits beside the coin
    w.moneyText->SetAlignment(HAlign::Center);

    // No pointer to this box is kept. CrystalAnimation looks it up by the name "Crystals" under
    // the top bar; under another name the crystals would have no counter to fly to.
    Node& crystals =
        ui::Box(top, "Crystals", {kCanvasWidth - 140, 62}, {220, 88}, {0.03f, 0.05f, 0.1f, 0.7f}, "bar");
    ui::Picture(crystals, "Icon", "icon_crystal", {-78, 0}, {64, 64}, {0.55f, 0.85f, 1.0f, 1});
    w.crystalText = &ui::Text(crystals, "Text", "0", {22, 0}, {140, 80}, 44, Color::White());
    w.crystalText->SetBold(true);
    w.crystalText->SetBestFit(true);

    Node& date = top.AddChild("Date");
    date.SetPosition({kCanvasWidth - 140, 148});
    date.SetSize({220, 50});
    ui::Picture(date, "Icon", "icon_calendar", {-78, 0}, {40, 40});
    // The text stays empty until UpdateValues writes the date.
    w.dateText = &ui::Text(date, "Text", "", {20, 0}, {160, 50}, 30, {0.85f, 0.88f, 0.95f, 1});

    Node& earnings = top.AddChild("Earnings");
    earnings.SetPosition({kCanvasWidth / 2 + 40, 148});
    earnings.SetSize({340, 50});
    // The node is kept besides its label because the window protocol hides and shows the whole
    // line.
    w.earnings = &earnings;
    w.earningsText = &ui::Text(earnings, "Text", "", {0, 0}, {340, 50}, 32, kGold);
}

void BuildWindowLabel(MainUiWidgets& w) {
    // At y 250 with a height of 96 the title begins at 202, just below the top bar, which ends at
    // 190.
    Node& label = ui::Box(*w.root, "WindowLabel", {kCanvasWidth / 2, 250}, {620, 96}, kBlue, "button");
    w.windowLabel = &label;
    w.windowLabelText = &ui::Text(label, "Text", "", {0, -4}, {580, 80}, 46, Color::White());
    w.windowLabelText->SetBold(true);
    label.SetActive(false);
}

void BuildBottomBar(MainUiWidgets& w) {
    // The feature buttons (laboratory, logistics, office, shop, quests) join this bar with their
    // features; until then it is an empty strip that only the window protocol hides and shows.
    Node& bottom = w.root->AddChild("BottomBar");
    // Half its height above the lower edge, so the strip ends flush with the bottom of the screen.
    bottom.SetPosition({kCanvasWidth / 2, kCanvasHeight - 90});
    bottom.SetSize({kCanvasWidth, 180});
    w.bottomBar = &bottom;
}

void BuildAlert(MainUiWidgets& w) {
    Node& alert = ui::Box(*w.root, "Alert", {kCanvasWidth / 2, kCanvasHeight / 2},
                          {kCanvasWidth, kCanvasHeight}, kDim, "");
    alert.SetRaycastTarget(true);
    alert.SetOverlapsByDesign(true);  // its dimming covers the screen
    Node& box = ui::Box(alert, "Box", {0, 0}, {860, 520}, kCard);
    box.SetRaycastTarget(true);
    w.alertText = &ui::Text(box, "Text", "", {0, -90}, {780, 240}, 44, kInk);
    // The two buttons cover -360 to -40 and 40 to 360, which leaves 80 units between them.
    // MainUIManager attaches their actions in its constructor.
    w.alertNo = &ui::TextButton(box, "No", L::Localize("General.No"), {-200, 150}, {320, 120}, kRed);
    w.alertYes = &ui::TextButton(box, "Yes", L::Localize("General.Yes"), {200, 150}, {320, 120}, kGreen);
    alert.SetActive(false);
    w.alert = &alert;
}

}  // namespace

MainUiWidgets BuildMainUiWidgets(Node& canvas) {
    MainUiWidgets w;
    Node& root = canvas.AddChild("MainUI");
    // With the pivot in the corner, children of the root are placed in canvas coordinates from the
    // top left.
    root.SetPivot({0, 0});
    root.SetSize({kCanvasWidth, kCanvasHeight});
    root.SetSortKey(MainUiWidgets::kMainScreenSortKey);
    // Must be set before the builders below, which dereference it.
    w.root = &root;
    BuildTopBar(w);
    BuildWindowLabel(w);
    BuildBottomBar(w);
    Node& effects = root.AddChild("Effects");
    // The same pivot and size as the root let effects use the same coordinates as the screen's
    // other parts.
    effects.SetPivot({0, 0});
    effects.SetSize({kCanvasWidth, kCanvasHeight});
    w.effects = &effects;
    BuildAlert(w);
    // The struct holds addresses of nodes that belong to the canvas, so it must not be used after
    // the canvas is gone.
    return w;
}

}  // namespace qm

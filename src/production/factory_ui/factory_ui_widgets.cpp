// Layout of the factory window on the 1080 x 1920 canvas. From the top: the drink card, the
// three taps, the open box beside the storage, then the upgrades. Everything reads at phone
// size: texts of 30 units and more, buttons a finger wide.
#include "production/factory_ui/factory_ui_widgets.h"

#include <string>

#include "platform/scene/bar.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/text/localization.h"
#include "shell/main_ui_widgets.h"

namespace qm {
namespace {

using namespace ui_style;

constexpr Color kSection{0.9f, 0.89f, 0.84f, 1};
// Bars and ingredient slots lie on section plates, so the track has to stay darker than the plate
// for an empty bar to show its full length.
constexpr Color kTrack{0.78f, 0.77f, 0.72f, 1};

// Builds the plate of one part of the window. The center is in the parent's coordinates, which are
// canvas units under the window root and Production. Whatever goes inside is then placed from the
// middle of the plate with y growing downwards, so a child at y -100 sits above one at y 0.
Node& Section(Node& parent, const char* name, Vec2 center, Vec2 size) {
    Node& node = ui::Box(parent, name, center, size, kSection);
    node.SetRaycastTarget(true);
    return node;
}

// The size is the box that the alignment works in, so left-aligned captions line up when their
// boxes share a left edge, not a center.
Label& Caption(Node& parent, const char* name, const std::string& text, Vec2 center, Vec2 size, float font,
               HAlign align = HAlign::Left, Color color = kInk) {
    Label& label = ui::Text(parent, name, text, center, size, font, color);
    label.SetAlignment(align);
    return label;
}

// The offset comes from the parent's size, so the control must have its final size before this
// call: a 270 x 90 buy button puts the hand at {86.4, 49.5}, just past its lower edge.
// FactoryUIManager's constructor takes that position as the rest point of the bobbing tween and
// keeps writing to it, so later moves of the hint would not last.
Node& Hint(Node& parent) {
    // A soft ring pulsing around a control the player should press next.
    Node& hint = ui::Picture(parent, "Hint", "icon_hand", {parent.Size().x * 0.32f, parent.Size().y * 0.55f},
                             {90, 90});
    hint.SetActive(false);
    hint.SetOverlapsByDesign(true);  // a hand over the control it points at
    return hint;
}

// The card has three columns, measured from its middle: the preview from x -475 to -345, the texts
// and stage bar from -320 to 100, and the figures from 120 to 480. A wider text box soon runs into
// the figures.
void BuildDrinkInfo(FactoryWindowWidgets& w, Node& production) {
    Node& card = Section(production, "DrinkInfo", {540, 520}, {1000, 300});
    w.drinkInfo = &card;

    // An empty, sized node; SetupBuiltFactory passes it to the preview code, which puts the drink
    // of the opened factory here.
    Node& preview = card.AddChild("Preview");
    preview.SetPosition({-410, 0});
    preview.SetSize({130, 240});
    w.drinkPreview = &preview;

    // These texts are created empty because they depend on the factory; SetupDrinkInformation
    // fills them at each opening of a bought one. Best fit lets translated names of different
    // lengths share the same box.
    w.drinkName = &Caption(card, "DrinkName", "", {-110, -112}, {420, 52}, 44);
    w.drinkName->SetBold(true);
    w.drinkName->SetBestFit(true);
    w.drinkDesc = &Caption(card, "DrinkDesc", "", {-110, -66}, {420, 38}, 26, HAlign::Left, kInkSoft);
    w.drinkDesc->SetWrap(false);
    w.drinkDesc->SetBestFit(true);
    w.priceUpgrade = &Caption(card, "PriceUpgrade", "", {-110, -26}, {420, 38}, 28, HAlign::Left, kBlue);
    w.priceUpgrade->SetBestFit(true);

    Node& slots = card.AddChild("Ingredients");
    slots.SetPosition({-230, 108});
    slots.SetSize({200, 70});
    for (int i = 0; i < FactoryWindowWidgets::kIngredientSlots; ++i) {
        // Slots 60 wide at a step of 70 leave gaps of 10. The first starts at -100, the left edge
        // of the 200-wide row, so the row holds exactly three; a fourth would stick out.
        Node& slot =
            ui::Box(slots, "Slot" + std::to_string(i), {-70.0f + 70 * i, 0}, {60, 60}, kTrack, "slot");
        ui::Picture(slot, "Icon", "", {0, 0}, {46, 46}).SetActive(false);
        w.ingredientSlots[static_cast<std::size_t>(i)] = &slot;
    }

    Button& create =
        ui::TextButton(card, "CreateDrink", L::Localize("Factory.CreateDrink"), {30, 108}, {220, 64}, kBlue);
    w.createDrink = &create;
    // SetupDrinkInformation sets this again from whether links.startDrinkCreation is wired. Even a
    // visible button does nothing until the drinkCreation lesson is done or on screen, which its
    // click handler checks.
    create.GetNode().SetActive(false);  // joins with the drink creator

    // Figures: earnings of one box, boxes per minute, the three metrics, the speed readout.
    Node& bars = card.AddChild("InfoBars");
    bars.SetPosition({300, -62});
    bars.SetSize({360, 150});
    // Builds one row and hands back its node, bar and text through references to the widget
    // pointers, so each call fills three fields of w. Text and bar share the left edge at x -120,
    // to the right of the icon.
    auto infoBar = [&](const char* name, const char* icon, float y, Node*& node, Bar*& bar, Label*& text) {
        Node& row = bars.AddChild(name);
        row.SetPosition({0, y});
        row.SetSize({360, 64});
        ui::Picture(row, "Icon", icon, {-155, 0}, {52, 52});
        bar = &ui::MakeBar(row, "Bar", {30, 14}, {300, 16}, kGreen, kTrack);
        text = &Caption(row, "Text", "", {30, -12}, {300, 40}, 32, HAlign::Left);
        text->SetBold(true);
        text->SetWrap(false);
        text->SetBestFit(true);
        node = &row;
    };
    infoBar("BoxEarnings", "icon_coin", -36, w.boxEarnings, w.boxEarningsBar, w.boxEarningsText);
    infoBar("BoxesPerMinute", "icon_box", 36, w.boxesPerMinute, w.boxesPerMinuteBar, w.boxesPerMinuteText);

    Node& metrics = card.AddChild("Metrics");
    metrics.SetPosition({300, 46});
    metrics.SetSize({360, 50});
    // Icons, centers and widths are parallel arrays with one entry per metric, so kMetrics may not
    // exceed their three entries. The slots run from -179 to -81, -80 to 20 and 21 to 179 inside a
    // 360-wide row; widening one means narrowing and shifting the others.
    const char* icons[] = {"icon_storage", "icon_clock", "icon_price"};
    // The price gets the widest slot: it grows to nine characters late in the game.
    const float centres[] = {-130, -30, 100}, widths[] = {98, 100, 158};
    for (int i = 0; i < FactoryWindowWidgets::kMetrics; ++i) {
        Node& metric = metrics.AddChild("Metric" + std::to_string(i));
        const float width = widths[i];
        metric.SetPosition({centres[i], 0});
        metric.SetSize({width, 46});
        // Half the icon's 34 units puts it flush with the slot's left edge. The value box starts 4
        // units after the icon and ends at the slot's right edge: in the 158-wide price slot the
        // icon covers -79 to -45 and the value -41 to 79.
        ui::Picture(metric, "Icon", icons[i], {-width / 2 + 17, 0}, {34, 34});
        Label& value = Caption(metric, "Value", "", {19, 0}, {width - 38, 44}, 26);
        value.SetWrap(false);
        value.SetBestFit(true);
        w.metrics[static_cast<std::size_t>(i)] = &value;
    }
    // FixedUpdate writes this on its two-second tick while a bought factory is open, so it can
    // trail a change by that long. Two working taps with fullFillingTimer 3 and 6 give (9 + 6) *
    // 0.5, shown as "7.5/min".
    w.speedText = &Caption(card, "Speed", "", {300, 96}, {360, 40}, 28, HAlign::Left, kInkSoft);

    // The drink level: progress to the next price stage.
    Node& stage = card.AddChild("StageBar");
    stage.SetPosition({-110, 28});
    stage.SetSize({420, 34});
    w.stageBarNode = &stage;
    w.stageBar = &ui::MakeBar(stage, "Bar", {-50, 0}, {320, 28}, kOrange, kTrack);
    w.stagePercent = &ui::Text(stage, "Percent", "", {-50, 0}, {320, 30}, 22, kInk);
    // The node is looked up by the name given to the text one line earlier, so the two strings
    // must change together. The same goes for Profit and for the upgrade items' Value.
    stage.FindChild("Percent")->SetOverlapsByDesign(true);  // printed on the bar
    w.stageReward = &Caption(stage, "Reward", "", {160, 0}, {90, 34}, 32, HAlign::Center, kOrange);
    w.stageReward->SetBold(true);
    w.stageNextReward = &Caption(stage, "NextReward", "", {-50, 32}, {320, 28}, 22, HAlign::Center, kInkSoft);
    // At y -56 in a stage bar that itself sits at 28, this lands at -28 on the card, right across
    // the price upgrade line at -26. It therefore starts hidden.
    w.stageProfit = &Caption(stage, "Profit", "", {-50, -56}, {420, 50}, 38, HAlign::Center, kOrange);
    w.stageProfit->SetBold(true);
    stage.FindChild("Profit")->SetActive(false);
    stage.FindChild("Profit")->SetOverlapsByDesign(true);  // pops up over the drink card
}

void BuildTaps(FactoryWindowWidgets& w, Node& production) {
    Node& taps = Section(production, "Taps", {540, 900}, {1000, 430});
    w.tapsPart = &taps;
    for (int i = 0; i < FactoryWindowWidgets::kTaps; ++i) {
        TapWidgets& t = w.taps[static_cast<std::size_t>(i)];
        Node& tap = taps.AddChild("Tap" + std::to_string(i));
        // Columns 310 wide at a step of 330 stand at -330, 0 and 330 with gaps of 20. The index is
        // also what the buy button passes to BuyTap, so screen order and tap order must stay the
        // same.
        tap.SetPosition({-330.0f + 330 * i, 0});
        tap.SetSize({310, 410});
        t.root = &tap;
        ui::Box(tap, "Back", {0, -40}, {290, 320}, {0.82f, 0.86f, 0.9f, 1}).SetOverlapsByDesign(true);
        t.nozzle = &ui::Picture(tap, "Nozzle", "tap_nozzle", {0, -160}, {200, 90});
        Node& bottle = tap.AddChild("Bottle");
        bottle.SetPosition({0, -20});
        bottle.SetSize({100, 190});
        t.bottle = &bottle;
        t.bar = &ui::MakeBar(tap, "Bar", {0, 100}, {250, 22}, kBlue, kTrack);
        t.barNode = &t.bar->GetNode();
        Button& buy = ui::TextButton(tap, "BuyButton", "", {0, 160}, {270, 90}, kGreen, "icon_coin");
        t.buyButton = &buy;
        // The cost is the button's own caption, not a separate label, so setting it changes what
        // the button says. The lookup relies on ui::TextButton naming that child "Text"; the
        // upgrade and skip prices are found the same way.
        t.cost = buy.GetNode().FindChild("Text")->GetLabel();
        Node& repairing = ui::Box(tap, "Repairing", {0, -20}, {250, 70}, {0.2f, 0.2f, 0.25f, 0.85f}, "bar");
        ui::Picture(repairing, "Icon", "icon_wrench", {-90, 0}, {48, 48});
        t.repairText = &ui::Text(repairing, "Text", "Repairing", {24, 0}, {180, 60}, 30);
        repairing.SetActive(false);
        repairing.SetOverlapsByDesign(true);  // a marker over the tap's bottle
        t.repairing = &repairing;
        // As a child of the buy button the hint disappears whenever the button is hidden, whatever
        // its own state.
        t.hint = &Hint(buy.GetNode());
    }
}

void BuildBoxAndStorage(FactoryWindowWidgets& w, Node& production) {
    Node& box = Section(production, "Box", {215, 1255}, {350, 260});
    w.box = &box;
    Caption(box, "Title", L::Localize("Factory.Box"), {0, -100}, {320, 44}, 30, HAlign::Center, kInkSoft);
    Node& picture = ui::Picture(box, "Picture", "box_open", {0, 10}, {220, 150});
    w.boxPicture = &picture;
    // The fill has the same size and center as the open box and is uncovered from the bottom, so
    // the fill amount reads as a level: 0.4 shows the lowest 60 of its 150 units.
    Node& fill = ui::Picture(picture, "Fill", "box_fill", {0, 0}, {220, 150});
    fill.GetImage()->SetFill(FillMethod::Vertical, FillOrigin::Bottom);
    w.boxFill = &fill;
    w.boxPercent = &ui::Text(box, "Percent", "0%", {0, 106}, {300, 44}, 36, kInk);
    w.boxPercent->SetBold(true);

    Node& storage = Section(production, "Storage", {715, 1255}, {630, 260});
    w.storagePart = &storage;
    w.storageLevel = &Caption(storage, "Level", "", {-160, -100}, {280, 44}, 30, HAlign::Left, kInkSoft);
    Node& occupancy = storage.AddChild("Occupancy");
    occupancy.SetPosition({0, -40});
    occupancy.SetSize({580, 50});
    w.occupancy = &occupancy;
    w.occupancyBar = &ui::MakeBar(occupancy, "Bar", {-50, 0}, {470, 36}, kOrange, kTrack);
    w.occupancyPercent = &ui::Text(occupancy, "Percent", "0%", {240, 0}, {100, 44}, 32, kInk);
    w.occupancyPercent->SetBold(true);

    Node& row = storage.AddChild("BoxRow");
    row.SetPosition({0, 26});
    row.SetSize({580, 56});
    for (int i = 0; i < FactoryWindowWidgets::kStorageBoxImages; ++i) {
        // Pictures 52 wide at a step of 58 start at -261. The tenth is centered on 261 and ends at
        // 287, just inside the 580-wide row, so more than ten need a smaller step.
        Node& image =
            ui::Picture(row, "Box" + std::to_string(i), "box_closed", {-261.0f + 58 * i, 0}, {52, 52});
        w.storageBaseBoxesImages[static_cast<std::size_t>(i)] = &image;
    }
    auto counter = [&](const char* name, const char* icon, float x, Label*& text) {
        Node& c = storage.AddChild(name);
        c.SetPosition({x, 96});
        c.SetSize({190, 50});
        ui::Picture(c, "Icon", icon, {-66, 0}, {40, 40});
        text = &Caption(c, "Value", "0", {24, 0}, {130, 48}, 32);
        text->SetBold(true);
    };
    counter("Capacity", "icon_storage", -200, w.capacity);
    counter("Boxes", "box_closed", 0, w.boxesInStorage);
    counter("TakenOut", "icon_truck", 200, w.takenOut);
}

void BuildUpgrades(FactoryWindowWidgets& w, Node& production) {
    Node& upgrades = production.AddChild("Upgrades");
    upgrades.SetPosition({540, 1630});
    upgrades.SetSize({1000, 520});
    // Keeping the common parent lets ApplyFirstTapTutorial hide all upgrade items with one call
    // while the first tap is being taught.
    w.upgradesPart = &upgrades;
    for (int i = 0; i < FactoryWindowWidgets::kUpgrades; ++i) {
        UpgradeItemWidgets& u = w.upgradeItems[static_cast<std::size_t>(i)];
        // Items 148 high at a step of 160 leave gaps of 12. The array index goes to
        // UpgradeItemPressed and UpgradeItemReleased, so it ties the row on screen to the upgrade
        // being bought.
        Node& item =
            Section(upgrades, ("Item" + std::to_string(i)).c_str(), {0, -160.0f + 160 * i}, {1000, 148});
        u.root = &item;
        u.icon = &ui::Picture(item, "Icon", "", {-420, 0}, {110, 110});
        u.name = &Caption(item, "Name", "", {-170, -46}, {360, 50}, 36);
        u.name->SetBold(true);
        u.name->SetBestFit(true);
        u.description = &Caption(item, "Description", "", {-120, 0}, {460, 36}, 24, HAlign::Left, kInkSoft);
        u.description->SetBestFit(true);
        u.level = &Caption(item, "Level", "", {95, -46}, {130, 50}, 30, HAlign::Right, kBlue);
        u.level->SetBestFit(true);
        u.bar = &ui::MakeBar(item, "Bar", {-100, 44}, {500, 26}, kBlue, kTrack);
        u.value = &ui::Text(item, "Value", "", {-100, 44}, {500, 30}, 22, kInk);
        item.FindChild("Value")->SetOverlapsByDesign(true);  // printed on the bar
        // The manager listens to press and release here instead of a click, since holding the
        // button repeats the purchase; a press while disabled plays the refusal sound.
        Button& button = ui::TextButton(item, "Button", "", {345, 0}, {270, 120}, kGreen, "icon_coin");
        u.button = &button;
        u.price = button.GetNode().FindChild("Text")->GetLabel();
        u.hint = &Hint(button.GetNode());
    }
}

void BuildEmployeeBar(FactoryWindowWidgets& w, Node& production) {
    // Hiring comes with the office; until then nobody works here and the bar stays hidden.
    Node& bar = Section(production, "EmployeeBar", {540, 370}, {1000, 90});
    ui::Picture(bar, "Photo", "icon_person", {-440, 0}, {70, 70});
    Node& stars = bar.AddChild("Stars");
    stars.SetPosition({-250, 0});
    stars.SetSize({260, 50});
    for (int i = 0; i < 5; ++i) {
        // The five stars run from -104 to 104, centered in their row; employeeStars needs room for
        // all five.
        w.employeeStars[static_cast<std::size_t>(i)] = &ui::Picture(
            stars, "Star" + std::to_string(i), "icon_star", {-104.0f + 52 * i, 0}, {46, 46}, kGold);
    }
    // OpenFactoryWindow decides this afresh each time from whether the factory's employee slot is
    // filled.
    bar.SetActive(false);
    w.employeeBar = &bar;
}

void BuildBuildPanel(FactoryWindowWidgets& w, Node& root) {
    // The build and construction panels share one place and size and hang from the root, not from
    // Production, so either can show while the producing view is hidden.
    Node& panel = Section(root, "BuildPanel", {540, 1040}, {960, 1180});
    w.buildPanel = &panel;
    w.buildPicture = &ui::Picture(panel, "Picture", "factory_plot", {0, -250}, {620, 520});
    w.buildDrinkName = &ui::Text(panel, "DrinkName", "", {0, 90}, {880, 80}, 56, kInk);
    w.buildDrinkName->SetBold(true);
    Node& time = panel.AddChild("BuildTime");
    time.SetPosition({0, 180});
    time.SetSize({880, 60});
    ui::Picture(time, "Icon", "icon_clock", {-220, 0}, {52, 52});
    w.buildTime = &ui::Text(time, "Text", "", {30, 0}, {420, 60}, 40, kInkSoft);
    w.buildCost = &ui::Text(panel, "Cost", "", {0, 270}, {880, 80}, 56, kInk);
    w.buildCost->SetBold(true);
    w.buildButton = &ui::TextButton(panel, "BuildButton", L::Localize("Factory.Build"), {0, 430}, {520, 150},
                                    kGreen, "icon_hammer");
}

void BuildConstructionPanel(FactoryWindowWidgets& w, Node& root) {
    Node& panel = Section(root, "ConstructionPanel", {540, 1040}, {960, 1180});
    w.constructionPanel = &panel;
    ui::Picture(panel, "Picture", "factory_construction", {0, -250}, {620, 520});
    w.constructionDrinkName = &ui::Text(panel, "DrinkName", "", {0, 62}, {880, 66}, 52, kInk);
    w.constructionDrinkName->SetBold(true);
    Caption(panel, "Title", L::Localize("Factory.UnderConstruction"), {0, 125}, {880, 50}, 36, HAlign::Center,
            kInkSoft);
    w.constructionTimer = &ui::Text(panel, "Timer", "", {0, 190}, {880, 70}, 48, kInk);
    w.constructionTimer->SetBold(true);
    w.constructionBar = &ui::MakeBar(panel, "Bar", {0, 265}, {760, 44}, kOrange, kTrack);
    w.skipButton = &ui::TextButton(panel, "SkipButton", "x1", {0, 430}, {520, 150}, kBlue, "icon_crystal");
    w.skipPrice = w.skipButton->GetNode().FindChild("Text")->GetLabel();
    // The button's own text holds the price, so the word for skipping needs a caption of its own.
    // At y -100 it sits just above the 150-high button and, being its child, hides along with it.
    Caption(w.skipButton->GetNode(), "Caption", L::Localize("Factory.Skip"), {0, -100}, {500, 44}, 30,
            HAlign::Center, kInkSoft);
}

}  // namespace

// Creates the whole window once; opening another factory refills the same nodes. The result is
// returned by value and holds pointers into the tree under the canvas, so the builders must not
// hand out addresses of fields of w itself. The manager uses the addresses of its own stored
// copy's taps as tween targets.
FactoryWindowWidgets BuildFactoryWindowWidgets(Node& canvas) {
    FactoryWindowWidgets w;
    Node& root = canvas.AddChild("FactoryWindow");
    // With the pivot in the corner and the size of the canvas, children of the root are placed in
    // plain canvas coordinates. Production and Effects repeat this so that their children use the
    // same ones.
    root.SetPivot({0, 0});
    root.SetSize({kCanvasWidth, kCanvasHeight});
    root.SetSortKey(MainUiWidgets::kWindowsSortKey);
    w.root = &root;

    Node& dim =
        ui::Box(root, "Dim", {kCanvasWidth / 2, kCanvasHeight / 2}, {kCanvasWidth, kCanvasHeight}, kDim, "");
    dim.SetRaycastTarget(true);  // the town below sees no touches
    dim.SetOverlapsByDesign(true);
    Node& panel = ui::Box(root, "Panel", {540, 1065}, {1060, 1740}, kCard);
    panel.SetRaycastTarget(true);
    panel.SetOverlapsByDesign(true);  // the card every part of the window stands on
    w.name = &ui::Text(root, "Name", "", {540, 335}, {760, 60}, 40, kInk);
    w.name->SetBold(true);
    Button& close = ui::TextButton(root, "CloseButton", "", {1000, 250}, {100, 100}, kRed);
    ui::Picture(close.GetNode(), "Icon", "icon_close", {0, -4}, {56, 56});
    w.closeButton = &close;

    // Neither panel nor Production is hidden here. OpenFactoryWindow switches all three off and
    // then shows the one that fits the factory's state.
    BuildBuildPanel(w, root);
    BuildConstructionPanel(w, root);

    Node& production = root.AddChild("Production");
    production.SetPivot({0, 0});
    production.SetSize({kCanvasWidth, kCanvasHeight});
    w.production = &production;
    BuildDrinkInfo(w, production);
    BuildTaps(w, production);
    BuildBoxAndStorage(w, production);
    BuildUpgrades(w, production);
    BuildEmployeeBar(w, production);

    // Added after the panels and Production, and kept apart from them, so what is placed here
    // belongs to no single section of the window.
    Node& effects = root.AddChild("Effects");
    effects.SetPivot({0, 0});
    effects.SetSize({kCanvasWidth, kCanvasHeight});
    w.effects = &effects;
    // Hidden last, once everything is built; OpenFactoryWindow shows the root after it has filled
    // the window, so stale contents do not appear first.
    root.SetActive(false);
    return w;
}

}  // namespace qm

/*
 * Builds the office window hidden, then shows a row per bought factory and steps aside when a row
 * opens that factory's window. Whether the office is open lives in mainUi_.isOfficeOpen, while
 * root_ only tells whether it is on screen, so the two differ while a factory window is on top.
 * OpenOffice and ShowAgain both go through Show, which refills the rows from the hub and takes the
 * back key; CloseOffice and OpenFactory give the key back.
 */
#include "office/office_ui_manager.h"

#include "core/core_values_manager.h"
#include "core/input_manager.h"
#include "persistence/json_data_manager.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/text/localization.h"
#include "shell/main_ui_manager.h"
#include "shell/main_ui_widgets.h"

namespace qm {

using namespace ui_style;

namespace {

constexpr Vec2 kPanelSize{980, 1360};
constexpr float kRowStep = 124;
// Rows are placed by their centre, measured from the panel's centre with y growing downwards:
// -1360 / 2 + 250 = -430 for the first.
constexpr float kFirstRowY = -kPanelSize.y / 2 + 250;
constexpr Color kRowColor{0.9f, 0.89f, 0.84f, 1};

}  // namespace

OfficeUIManager::OfficeUIManager(Node& canvas, CoreValuesManager& hub, MainUIManager& mainUi, InputManager& input)
    : hub_(hub), mainUi_(mainUi), input_(input) {
    Build(canvas);
}

OfficeUIManager::~OfficeUIManager() {
    // The binding's callback holds `this`, so it must not outlive the manager.
    if (backBinding_ != 0) input_.UnbindBack(backBinding_);
}

void OfficeUIManager::Build(Node& canvas) {
    Node& root = ui::WindowRoot(canvas, "OfficeWindow");
    root_ = &root;
    Node& panel = ui::Box(root, "Panel", {0, 60}, kPanelSize, kCard);
    panel.SetRaycastTarget(true);
    Label& intro = ui::Text(panel, "Intro", L::Localize("Office.Intro"), {0, -kPanelSize.y / 2 + 120},
                            {760, 130}, 36, kInk);
    intro.SetBestFit(true);
    Button& close = ui::TextButton(panel, "CloseButton", "", {kPanelSize.x / 2 - 40, -kPanelSize.y / 2 + 40},
                                   {100, 100}, kRed, "icon_close");
    close.onClick.Subscribe([this] { CloseOffice(); });

    Node& list = panel.AddChild("Factories");
    list.SetSize(kPanelSize);
    list_ = &list;
    root.SetActive(false);
}

bool OfficeUIManager::IsOpen() const {
    return mainUi_.isOfficeOpen;
}

// False under a factory window, where IsOpen still answers true.
bool OfficeUIManager::IsShown() const {
    return root_->IsActiveSelf();
}

// The rows are made as the sites are first seen (the records exist only after preparation).
void OfficeUIManager::AddRow(std::size_t index) {
    // Row 2 sits at -430 + 2 * 124 = -182. An unbought site keeps its slot, so bought rows may
    // have gaps between them.
    const float y = kFirstRowY + kRowStep * static_cast<float>(index);
    Row row;
    row.root = &ui::Box(*list_, "Factory" + std::to_string(index), {0, y}, {840, kRowStep - 14}, kRowColor);
    ui::Picture(*row.root, "Icon", "factory_built", {-355, 0}, {90, 90});
    row.name = &ui::Text(*row.root, "Name", "", {-60, 0}, {480, 80}, 40, kInk);
    row.name->SetBold(true);
    row.name->SetBestFit(true);
    row.name->SetAlignment(HAlign::Left);
    row.open = &ui::TextButton(*row.root, "OpenButton", L::Localize("Office.Open"), {300, 0}, {200, 90}, kBlue);
    row.open->GetNode().FindChild("Text")->GetLabel()->SetBestFit(true);
    // Captures the index and not a Row reference, since push_back may move the rows; the id is
    // looked up at the tap, after FillRows has set it.
    row.open->onClick.Subscribe([this, index] { OpenFactory(rows_[index].factoryId); });
    rows_.push_back(row);
}

// The rows follow the factories as they are now: bought ones by their names.
void OfficeUIManager::FillRows() {
    while (rows_.size() < hub_.factoryEntities.size())
        AddRow(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        const FactoryEntity* factory = i < hub_.factoryEntities.size() ? &hub_.factoryEntities[i] : nullptr;
        row.root->SetActive(factory && factory->isBought);
        if (!factory) continue;
        row.factoryId = factory->id;
        row.name->SetText(FactoryDisplayName(*factory, i));
    }
}

void OfficeUIManager::Show() {
    FillRows();
    root_->SetActive(true);
    // Zero means no binding; the test keeps a second Show from binding the key twice and losing
    // the first id.
    if (backBinding_ == 0) backBinding_ = input_.BindBack([this] { CloseOffice(); });
}

void OfficeUIManager::OpenOffice() {
    if (mainUi_.isOfficeOpen || mainUi_.isAnyWindowOpen) return;
    if (links.playSound) links.playSound();
    mainUi_.isOfficeOpen = true;
    mainUi_.SetupWindowLabel(L::Localize("Office.Label"));
    Show();
}

void OfficeUIManager::CloseOffice() {
    if (!mainUi_.isOfficeOpen) return;
    mainUi_.isOfficeOpen = false;
    if (backBinding_ != 0) input_.UnbindBack(backBinding_);
    backBinding_ = 0;
    root_->SetActive(false);
    // Under a factory window the screen stays the factory window's.
    if (!mainUi_.isFactoryOpen) mainUi_.CloseWindowLabel(true);
}

void OfficeUIManager::OpenFactory(std::string_view factoryId) {
    // isOfficeOpen stays true from here on, as ShowAgain and CloseOffice both test it. The back
    // key is released first, so it no longer closes the office while the factory window has the
    // screen.
    if (!mainUi_.isOfficeOpen || !links.openFactoryWindow) return;
    if (backBinding_ != 0) input_.UnbindBack(backBinding_);
    backBinding_ = 0;
    root_->SetActive(false);
    links.openFactoryWindow(factoryId);
}

void OfficeUIManager::ShowAgain() {
    if (mainUi_.isOfficeOpen) Show();
}

}  // namespace qm

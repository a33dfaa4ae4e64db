/*
 * Builds the marketing window once, hidden, and then only shows and hides it. The bottom bar
 * button opens it if UpdateAvailability has found the level high enough; the cross, a tap on the
 * background and the back action all end in CloseWindow. isWindowOpen_, the root's active state
 * and the back binding change together, so opening and closing must go through these two methods.
 */
#include "office/marketing_ui_manager.h"

#include <vector>

#include "core/core_values_manager.h"
#include "core/input_manager.h"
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

constexpr Vec2 kPanelSize{980, 1180};
constexpr float kRowHeight = 150;
constexpr float kCaptionHeight = 70;
constexpr Color kRow{0.9f, 0.89f, 0.84f, 1};

// A caption and one row per company; returns the height it took.
float BuildCompanies(Node& panel, const char* name, const char* captionKey, const std::vector<CompanySO>& list,
                     float top) {
    // y grows downwards and children are placed from the group's centre. With 3 companies the
    // height is 70 + 3 * 150 = 520, so the group spans -260 to 260; the rows sit at -115, 35 and
    // 185, and the last one's slot ends exactly at 260. Each box is 14 shorter than its slot,
    // which leaves the gap between rows.
    const float height = kCaptionHeight + kRowHeight * static_cast<float>(list.size());
    Node& group = panel.AddChild(name);
    group.SetPosition({0, top + height / 2});
    group.SetSize({860, height});
    Label& caption = ui::Text(group, "Caption", L::Localize(captionKey), {0, -height / 2 + kCaptionHeight / 2},
                              {820, kCaptionHeight - 10}, 38, kInk);
    caption.SetBold(true);
    caption.SetAlignment(HAlign::Left);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const float y = -height / 2 + kCaptionHeight + kRowHeight * (static_cast<float>(i) + 0.5f);
        Node& row = ui::Box(group, "Company" + std::to_string(i), {0, y}, {840, kRowHeight - 14}, kRow);
        ui::Picture(row, "Icon", "icon_marketing", {-350, 0}, {90, 90}, kOrange);
        Label& title = ui::Text(row, "Name", L::Localize(list[i].companyName), {60, -32}, {680, 54}, 38, kInk);
        title.SetBold(true);
        title.SetBestFit(true);
        title.SetAlignment(HAlign::Left);
        Label& descr = ui::Text(row, "Descr", L::Localize(list[i].descr), {60, 28}, {680, 60}, 30, kInkSoft);
        descr.SetBestFit(true);
        descr.SetAlignment(HAlign::Left);
    }
    return height;
}

}  // namespace

MarketingUIManager::MarketingUIManager(Node& canvas, Node& bottomBar, CoreValuesManager& hub, MainUIManager& mainUi,
                                       InputManager& input, const MarketContentSO& content)
    : hub_(hub), mainUi_(mainUi), input_(input) {
    button_ = std::make_unique<LevelLockedButton>(bottomBar, "MarketingButton", Vec2{455, -165}, "icon_marketing",
                                                  L::Localize("Marketing.Button"));
    button_->GetButton().onClick.Subscribe([this] { OpenMarketingWindow(); });
    Build(canvas, content);
}

MarketingUIManager::~MarketingUIManager() {
    // The bound callback captures `this`, so it must not outlive the manager when the window is
    // still open. CloseWindow sets the id back to 0, which keeps a closed window from unbinding
    // twice.
    if (backBinding_ != 0) input_.UnbindBack(backBinding_);
}

void MarketingUIManager::Build(Node& canvas, const MarketContentSO& content) {
    Node& root = ui::WindowRoot(canvas, "MarketingWindow");
    root_ = &root;
    // The background: a tap beside the panel closes the window.
    Node& background = ui::Box(root, "Background", {0, 0}, {kCanvasWidth, kCanvasHeight}, Color{0, 0, 0, 0}, "");
    // The box is fully transparent but still has to catch taps.
    background.SetRaycastTarget(true);
    background.SetOverlapsByDesign(true);
    background.AddBehaviour<Button>().onClick.Subscribe([this] { CloseWindow(); });

    Node& panel = ui::Box(root, "Panel", {0, 0}, kPanelSize, kCard);
    // The panel takes the taps that land on it, so they do not reach the background and close the
    // window.
    panel.SetRaycastTarget(true);
    // Starts at -590 + 50 = -540. The intro fills -540 to -400, and the step of 170 leaves 30
    // below it, so the lists begin at -370. From there to the panel's bottom edge at 590 there are
    // 960 units; two captions and the gap between the lists use 170, which leaves room for five
    // company rows over both lists.
    float top = -kPanelSize.y / 2 + 50;
    Label& intro = ui::Text(panel, "Intro", L::Localize("Marketing.Intro"), {-40, top + 70}, {760, 140}, 36, kInk);
    intro.SetBestFit(true);
    top += 170;
    Node& drinks = panel.AddChild("Drinks");
    drinks.SetPosition({0, top});
    // Zero height: `top` does not move on, and the small companies start at the same place.
    drinks.SetSize({860, 0});
    drinks_ = &drinks;
    top += BuildCompanies(panel, "Small", "Marketing.SmallCompanies", content.smallCompanies, top) + 30;
    BuildCompanies(panel, "Big", "Marketing.BigCompanies", content.bigCompanies, top);
    Button& back = ui::TextButton(panel, "BackButton", "", {kPanelSize.x / 2 - 40, -kPanelSize.y / 2 + 40},
                                  {100, 100}, kRed, "icon_close");
    back.onClick.Subscribe([this] { CloseWindow(); });
    root.SetActive(false);
}

void MarketingUIManager::UpdateAvailability() {
    button_->Update(hub_.coreDataValues.rewardedLvl, hub_.gameProperties.marketingRequiredLvl);
}

void MarketingUIManager::OpenMarketingWindow() {
    // A second opening would overwrite backBinding_ and lose the id needed to release the first
    // binding.
    if (isWindowOpen_ || !button_->IsUnlocked()) return;
    backBinding_ = input_.BindBack([this] { CloseWindow(); });
    if (links.closeViewedHint) links.closeViewedHint();
    // The trends window closes before this one sets the shared window label, so the title set last
    // is this window's.
    if (links.closeTrends) links.closeTrends();
    isWindowOpen_ = true;
    root_->SetActive(true);
    mainUi_.SetupWindowLabel(kTitle);
    for (std::size_t i = 0; i < drinks_->ChildCount(); ++i)
        drinks_->Child(i).Destroy();
}

void MarketingUIManager::CloseWindow() {
    if (!isWindowOpen_) return;
    // The back action itself calls this method, so the binding may be removed from inside its own
    // callback.
    input_.UnbindBack(backBinding_);
    backBinding_ = 0;
    mainUi_.CloseWindowLabel(true);
    isWindowOpen_ = false;
    root_->SetActive(false);
}

}  // namespace qm

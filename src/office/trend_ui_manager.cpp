/*
 * Builds the trends window and its level-locked button, and slides the panel in and out over the
 * town. OpenTrend and CloseTrend only switch state, input and the window label; Update then moves
 * slide_ towards the open or closed end frame by frame and hides the root once hideIn_ has run
 * out. The window is therefore still active for a while after isOpen_ has turned false.
 * UpdateAvailability has to run when the level changes, since OpenTrend relies on the button's
 * lock state.
 */
#include "office/trend_ui_manager.h"

#include <algorithm>

#include "core/core_values_manager.h"
#include "core/input_manager.h"
#include "office/trend_entity.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/display_preferences.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/text/localization.h"
#include "shell/main_ui_manager.h"
#include "shell/main_ui_widgets.h"

namespace qm {

using namespace ui_style;

namespace {

constexpr Vec2 kPanelSize{940, 1180};
constexpr Vec2 kPanelCenter{0, 40};  // from the screen centre
constexpr float kNoteStep = 150;

}  // namespace

TrendUIManager::TrendUIManager(Node& canvas, Node& bottomBar, CoreValuesManager& hub, MainUIManager& mainUi,
                               InputManager& input, const MarketContentSO& content)
    : hub_(hub), mainUi_(mainUi), input_(input) {
    // UpdateAvailability writes through this pointer without a test, so the record must exist from
    // here on; one already in the hub is kept.
    if (!hub_.trendEntity) hub_.trendEntity = std::make_shared<TrendEntity>();
    button_ = std::make_unique<LevelLockedButton>(bottomBar, "TrendsButton", Vec2{455, -305}, "icon_trends",
                                                  L::Localize("Trends.Button"));
    button_->GetButton().onClick.Subscribe([this] { OpenTrend(); });
    Build(canvas, content);
}

TrendUIManager::~TrendUIManager() {
    if (backBinding_ != 0) input_.UnbindBack(backBinding_);
}

void TrendUIManager::Build(Node& canvas, const MarketContentSO& content) {
    Node& root = ui::WindowRoot(canvas, "TrendsWindow");
    root_ = &root;
    // A tap beside the panel closes it; the root's own press catcher keeps the town out.
    Node& dim = ui::Box(root, "Dim", {0, 0}, {kCanvasWidth, kCanvasHeight}, Color{0, 0, 0, 0}, "");
    dim.SetRaycastTarget(true);
    dim.SetOverlapsByDesign(true);
    dim.AddBehaviour<Button>().onClick.Subscribe([this] { CloseTrend(); });

    Node& panel = ui::Box(root, "Panel", kPanelCenter, kPanelSize, kCard);
    panel.SetRaycastTarget(true);
    panel_ = &panel;
    ui::Picture(panel, "Icon", "icon_trends", {-330, -460}, {150, 150}, kOrange);
    Label& title = ui::Text(panel, "Title", L::Localize("Trends.Title"), {60, -460}, {560, 110}, 46, kInk);
    title.SetBold(true);
    title.SetBestFit(true);
    ui::Picture(panel, "Chart", "trend_chart", {0, -200}, {820, 300});
    // The notes stack from under the chart, one row each.
    const float notesHeight = kNoteStep * static_cast<float>(content.trendNotes.size());
    Node& notes = panel.AddChild("Notes");
    // Keeps the upper edge of the stack at the panel's middle for any number of notes. With three,
    // the height is 450 and the centre 225; the rows sit at -150, 0 and 150 inside it, which is
    // 75, 225 and 375 in the panel.
    notes.SetPosition({0, notesHeight / 2});
    notes.SetSize({820, notesHeight});
    for (std::size_t i = 0; i < content.trendNotes.size(); ++i) {
        const float y = -notesHeight / 2 + kNoteStep * (static_cast<float>(i) + 0.5f);
        Node& note =
            ui::Box(notes, "Note" + std::to_string(i), {0, y}, {820, kNoteStep - 16}, {0.9f, 0.89f, 0.84f, 1});
        ui::Picture(note, "Icon", content.trendNotes[i].icon, {-335, 0}, {96, 96}, kOrange);
        Label& text = ui::Text(note, "Text", L::Localize(content.trendNotes[i].text), {55, 0}, {640, 120}, 34, kInk);
        text.SetBestFit(true);
    }
    Button& close = ui::TextButton(panel, "CloseButton", "", {kPanelSize.x / 2 - 40, -kPanelSize.y / 2 + 40},
                                   {100, 100}, kRed, "icon_close");
    close.onClick.Subscribe([this] { CloseTrend(); });
    root.SetActive(false);
}

void TrendUIManager::UpdateAvailability() {
    const int level = hub_.coreDataValues.rewardedLvl;
    const int required = hub_.gameProperties.trendRequiredLvl;
    button_->Update(level, required);
    hub_.trendEntity->canTrend = level >= required;
}

bool TrendUIManager::IsShown() const {
    return root_->IsActiveSelf();
}

void TrendUIManager::OpenTrend() {
    if (isOpen_ || mainUi_.isAnyWindowOpen || !button_->IsUnlocked()) return;
    if (links.closeViewedHint) links.closeViewedHint();
    isOpen_ = true;
    // Cancels a hide still counting from the last close; otherwise the reopened window would
    // vanish when the count ran out.
    hideIn_ = -1;
    mainUi_.SetupWindowLabel(L::Localize("Trends.Label"));
    root_->SetActive(true);
    // CloseTrend switched off both press catchers, so each opening has to switch them on again.
    root_->SetRaycastTarget(true);
    root_->FindChild("Dim")->SetRaycastTarget(true);
    if (DisplayPreferences::Current().reducedMotion) slide_ = 1;
    // Build leaves the panel at its final place, so it is moved to match slide_ before it is seen.
    // Reopened in mid-slide, it goes on from where it was.
    PlacePanel();
    backBinding_ = input_.BindBack([this] { CloseTrend(); });
}

void TrendUIManager::CloseTrend(bool handedOver) {
    if (!isOpen_) return;
    isOpen_ = false;
    if (backBinding_ != 0) input_.UnbindBack(backBinding_);
    backBinding_ = 0;
    // On a handover the label is left alone, because the window taking over sets up its own.
    if (!handedOver) mainUi_.CloseWindowLabel(true);
    // The town takes taps again while the panel slides out.
    root_->SetRaycastTarget(false);
    root_->FindChild("Dim")->SetRaycastTarget(false);
    if (DisplayPreferences::Current().reducedMotion) slide_ = 0;
    // Longer than the 0.3 second slide, so the panel is out of sight before the root is hidden.
    hideIn_ = kHideDelay;
}

void TrendUIManager::Update(float unscaledDeltaTime) {
    if (!root_->IsActiveSelf()) return;
    const float target = isOpen_ ? 1.0f : 0.0f;
    if (slide_ != target) {
        const float step = unscaledDeltaTime / kSlideSeconds;
        // The clamp lands on exactly 0 or 1, which ends the slide in the comparison above. A frame
        // of 0.03 seconds moves slide_ by 0.1.
        slide_ = isOpen_ ? std::min(1.0f, slide_ + step) : std::max(0.0f, slide_ - step);
        PlacePanel();
    }
    if (hideIn_ >= 0) {
        hideIn_ -= unscaledDeltaTime;
        if (hideIn_ < 0) root_->SetActive(false);
    }
}

// The panel comes in from the right edge, easing out.
void TrendUIManager::PlacePanel() {
    // Halfway in time is already three quarters of the way: 1 - 0.5 * 0.5 = 0.75. At slide_ 0 the
    // panel's left edge lies on the canvas's right edge.
    const float eased = 1 - (1 - slide_) * (1 - slide_);
    const float outX = kCanvasWidth / 2 + kPanelSize.x / 2;
    panel_->SetPosition({outX + (kPanelCenter.x - outX) * eased, kPanelCenter.y});
}

}  // namespace qm

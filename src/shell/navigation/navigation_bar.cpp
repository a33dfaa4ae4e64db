/*
 * Builds the column of navigation buttons and decides on each Update whether it is seen. The
 * constructor leaves the root hidden, so nothing shows until Update finds no open window and no
 * hint. The window flag is held by reference and read anew each time, so its owner must outlive
 * the bar. The factory buttons likewise refer to this object's links, so the callbacks can be
 * filled in after construction but before the first Update.
 */
#include "shell/navigation/navigation_bar.h"

#include "platform/app/link_check.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/node.h"
#include "shell/main_ui_widgets.h"

namespace qm {
namespace {

// Down the left edge, between the top bar (190 high) and the bottom bar (from 1740).
constexpr float kBarX = 74;
constexpr float kSettingsY = 280;
constexpr float kFirstFactoryY = 420;
// Buttons are 116 high, so this leaves a gap of 16. Factory 3 sits at 420 + 132 * 2 = 684; factory
// 10, at 1608, is the last to end above 1740.
constexpr float kButtonStep = 132;

}  // namespace

NavigationBar::NavigationBar(Node& mainScreen, CoreValuesManager& hub, int factories, bool& isAnyWindowOpen)
    : isAnyWindowOpen_(isAnyWindowOpen) {
    Node& root = mainScreen.AddChild("Navigation");
    root.SetPosition({kBarX, 0});
    root.SetSize({0, 0});
    root_ = &root;
    settings_ = &ui::TextButton(root, "SettingsButton", "", {0, kSettingsY}, {116, 116},
                                ui_style::kPanelLight, "icon_gear");
    // The icon alone, centred: the caption is empty.
    if (Node* icon = settings_->GetNode().FindChild("Icon")) {
        icon->SetPosition({0, 0});
        icon->SetSize({72, 72});
    }
    settings_->onClick.Subscribe([this] {
        if (openSettings) openSettings();
    });
    for (int n = 1; n <= factories; ++n) {
        const float y = kFirstFactoryY + kButtonStep * static_cast<float>(n - 1);
        buttons_.push_back(std::make_unique<NaviigationUIManager>(root, n, y, hub, links));
    }
    root.SetActive(false);
}

NavigationBar::~NavigationBar() = default;

void NavigationBar::CheckLinks(LinkCheck& check) const {
    links.CheckLinks(check);
    check.Require("openSettings", openSettings).Require("isHintShown", isHintShown);
}

void NavigationBar::RefreshAll() {
    for (const auto& button : buttons_)
        button->Refresh();
}

void NavigationBar::Update(float deltaTime) {
    const bool show = !isAnyWindowOpen_ && !(isHintShown && isHintShown());
    if (show != shown_) {
        shown_ = show;
        root_->SetActive(show);
        untilRefresh_ = 0;  // shown again: at once, then every second
    }
    if (!shown_) return;
    untilRefresh_ -= deltaTime;
    if (untilRefresh_ > 0) return;
    // Adding keeps the overshoot: -0.01 becomes 0.99. After a pause of several seconds the sum is
    // still negative, and the next line starts a whole second.
    untilRefresh_ += kRefreshSeconds;
    if (untilRefresh_ <= 0) untilRefresh_ = kRefreshSeconds;  // a long pause skips, never bunches
    RefreshAll();
}

}  // namespace qm

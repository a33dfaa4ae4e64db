/*
 * Builds a picture button with a lock laid over it and switches between the two states by level.
 * Until the first Update the button counts as locked, so the owner has to call Update once before
 * relying on IsUnlocked.
 */
#include "office/level_locked_button.h"

#include <fmt/format.h>

#include "platform/scene/button.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/text/localization.h"
#include "shell/main_ui_widgets.h"

namespace qm {

using namespace ui_style;

namespace {
constexpr Vec2 kSize{130, 130};
}  // namespace

LevelLockedButton::LevelLockedButton(Node& bar, std::string name, Vec2 center, std::string icon,
                                     const std::string& caption) {
    button_ = &ui::TextButton(bar, std::move(name), "", center, kSize, kOrange);
    Node& node = button_->GetNode();
    ui::Picture(node, "Icon", std::move(icon), {0, -14}, {80, 80});
    Label& text = ui::Text(node, "Caption", caption, {0, 44}, {124, 36}, 26);
    text.SetBold(true);
    text.SetBestFit(true);
    // The lock covers the whole button, its picture and caption included.
    lock_ = &ui::Box(node, "Lock", {0, 0}, kSize, kLockShade, "button");
    lock_->SetOverlapsByDesign(true);
    lockText_ = &ui::Text(*lock_, "Text", "", {0, 0}, {120, 90}, 28);
    lockText_->SetBold(true);
    lockText_->SetBestFit(true);
}

Node& LevelLockedButton::GetNode() const {
    return button_->GetNode();
}

void LevelLockedButton::Update(int level, int required) {
    // The required level itself already opens the button: with 5 required, level 4 is locked and
    // level 5 is not.
    unlocked_ = level >= required;
    button_->SetInteractable(unlocked_);
    lock_->SetActive(!unlocked_);
    // shownRequired_ starts at -1, so the first call with a real level always writes the text. The
    // format string comes from the localization table at run time, hence fmt::runtime.
    if (shownRequired_ != required) {  // the text once, not at every check
        shownRequired_ = required;
        lockText_->SetText(fmt::format(fmt::runtime(L::Localize("Market.Unlock")), required));
    }
}

}  // namespace qm

/*
 * Builds the laboratory window and its button on the bottom bar, and keeps both in step with
 * LabManager. Build creates the nodes once and stores them in w_; the later methods fill, show or
 * hide them. Purchases and investments go to LabManager through Perform, and after a success the
 * views are read afresh from it. Update, called each frame, drives the self-opening check, the
 * repeated investing while the button is held, and the refresh of prices and fill. The links are
 * optional and are tested before each call.
 */
#include "lab/lab_ui_manager.h"

#include <fmt/format.h>

#include "catalogue/drink_elements.h"
#include "core/analytics_events.h"
#include "core/core_values_manager.h"
#include "core/formatting.h"
#include "platform/log.h"
#include "platform/scene/bar.h"
#include "platform/scene/button.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/services/analytics.h"
#include "platform/text/localization.h"
#include "shell/main_ui_manager.h"
#include "shell/main_ui_widgets.h"
#include "shell/packaging_preview.h"

namespace qm {

using namespace ui_style;

namespace {

// The pattern comes from the localization at run time, so fmt cannot check it while compiling; a
// placeholder without a matching argument throws when the text is formatted.
std::string Localized(std::string_view key, auto... args) {
    return fmt::format(fmt::runtime(L::Localize(key)), args...);
}

std::string IconOf(const LabElementSO& item) {
    return item.researchingIngredient ? ArtIdOf(item.researchingIngredient->sprite) : std::string("icon_lab");
}

}  // namespace

LabUIManager::LabUIManager(Node& canvas, Node& bottomBar, CoreValuesManager& hub, LabManager& lab)
    : hub_(hub), lab_(lab) {
    Build(canvas, bottomBar);
}

void LabUIManager::Build(Node& canvas, Node& bottomBar) {
    Button& button = ui::TextButton(bottomBar, "Laboratory", "", {-180, 0}, {150, 150}, kGreen, "icon_lab");
    w_.labButton = &button.GetNode();
    button.onClick.Subscribe([this] { OpenLabWin(); });
    w_.labButtonFill = &ui::MakeBar(*w_.labButton, "Fill", {0, 50}, {120, 18}, kGold, {0.05f, 0.06f, 0.1f, 0.9f});
    // Below its level the button is shaded whole and says when it opens: text printed straight
    // over the flask would be hard to read.
    Node& lock = ui::Box(*w_.labButton, "Unlock", {0, 0}, {150, 150}, kLockShade, "button");
    lock.SetOverlapsByDesign(true);
    w_.unlockText = &ui::Text(lock, "Text", "", {0, 0}, {130, 90}, 28, Color::White());
    w_.unlockText->SetBold(true);
    w_.unlockText->SetBestFit(true);
    // Hidden until UpdateAvailability, first called from Start, decides whether the player may see
    // it.
    w_.labButton->SetActive(false);

    Node& root = ui::WindowRoot(canvas, "Laboratory");
    w_.root = &root;
    Node& panel = ui::Box(root, "Panel", {0, 60}, {980, 1300}, kPanel);
    w_.closeButton = &ui::TextButton(panel, "CloseButton", "", {420, -580}, {100, 100}, kRed, "icon_close");
    w_.closeButton->onClick.Subscribe([this] { CloseLab(); });

    Node& build = panel.AddChild("Build");
    build.SetSize({980, 1300});
    w_.buildView = &build;
    ui::Picture(build, "Icon", "icon_lab", {0, -300}, {320, 320}, kGreen);
    ui::Text(build, "Text", L::Localize("Laboratory.BuildDesc"), {0, 0}, {860, 220}, 44, Color::White());
    w_.buildButton = &ui::TextButton(build, "BuildButton", "", {0, 300}, {640, 140}, kGreen, "icon_coin");
    // The button is made with an empty text; its label is kept so that UpdateInvestBtn can write
    // the price into it.
    w_.buildText = w_.buildButton->GetNode().FindChild("Text")->GetLabel();
    w_.buildText->SetBestFit(true);
    w_.buildButton->onClick.Subscribe([this] { BuildLab(); });

    BuildMainView(panel);
}

void LabUIManager::BuildMainView(Node& panel) {
    // Main covers the same area as the build view. OpenLabWin and BuildLab switch the two so that
    // only one is active.
    Node& main = panel.AddChild("Main");
    main.SetSize({980, 1300});
    w_.mainView = &main;

    Node& current = ui::Box(main, "Current", {0, -340}, {900, 360}, kPanelLight);
    w_.current = &current;
    w_.currentIcon = &ui::Picture(current, "Icon", "icon_lab", {-320, -50}, {180, 180});
    w_.currentName = &ui::Text(current, "Name", "", {110, -120}, {620, 70}, 50, Color::White());
    w_.currentName->SetBold(true);
    w_.currentName->SetBestFit(true);
    w_.currentCategory = &ui::Text(current, "Category", "", {110, -55}, {620, 50}, 34, kGold);
    w_.currentDesc = &ui::Text(current, "Desc", "", {110, 20}, {620, 90}, 32, {0.85f, 0.88f, 0.95f, 1});
    w_.currentDesc->SetBestFit(true);
    w_.progress = &ui::MakeBar(current, "Progress", {0, 120}, {820, 56}, kGreen, {0.05f, 0.06f, 0.1f, 0.9f});
    w_.progressText = &ui::Text(current, "ProgressText", "", {0, 118}, {400, 52}, 36, Color::White());
    w_.progressText->SetBold(true);
    current.FindChild("ProgressText")->SetOverlapsByDesign(true);  // printed on the bar

    // Takes the place of the current item's box; UpdateResearchingsItems shows one of the two and
    // hides the other.
    ui::Text(main, "AllResearched", L::Localize("Laboratory.AllResearched"), {0, -360}, {860, 200}, 50, kGold);
    w_.allResearched = main.FindChild("AllResearched");

    w_.nextCaption = &ui::Text(main, "NextCaption", "", {0, -110}, {860, 60}, 38, kGold);
    Node& next = ui::Box(main, "Next", {0, 0}, {900, 140}, kPanelLight);
    w_.next = &next;
    w_.nextIcon = &ui::Picture(next, "Icon", "icon_lab", {-360, 0}, {110, 110});
    w_.nextName = &ui::Text(next, "Name", "", {60, 0}, {700, 80}, 44, Color::White());
    w_.nextName->SetBestFit(true);

    w_.counterText = &ui::Text(main, "Counter", "", {-220, 140}, {420, 60}, 36, Color::White());
    w_.counterText->SetBestFit(true);
    w_.counterFill = &ui::MakeBar(main, "CounterFill", {240, 140}, {400, 40}, kGold, {0.05f, 0.06f, 0.1f, 0.9f});

    Node& row = main.AddChild("Researched");
    row.SetPosition({0, 260});
    row.SetSize({900, 80});
    w_.researchedRow = &row;

    w_.investButton = &ui::TextButton(main, "InvestButton", "", {0, 450}, {640, 140}, kGreen, "icon_coin");
    w_.investText = w_.investButton->GetNode().FindChild("Text")->GetLabel();
    w_.investText->SetBestFit(true);
    // A press invests at once; held, it invests again after 0.3 s and then faster.
    w_.investButton->onPress.Subscribe([this] { UpgradeBtnPress(); });
    w_.investButton->onRelease.Subscribe([this] { UpgradeBtnRelease(); });
}

// ---- start and frame ----

void LabUIManager::Start() {
    UpdateAvailability();
    UpdateLabBtn(true);
}

void LabUIManager::Update(float deltaTime) {
    if (!lab_.IsBought()) {
        // Runs only until the building is bought. The same check also refreshes the button, which
        // is how a newly reached level unlocks it without the window being opened.
        autoOpenTimer_ += deltaTime;
        if (autoOpenTimer_ >= kAutoOpenPeriod) {
            autoOpenTimer_ = 0;
            TryOpenByItself();
        }
    }
    if (canFastUpgrading) {
        // The timer is set anew after each investment, not caught up, so a long frame still spends
        // money only once.
        holdTimer_ -= deltaTime;
        if (holdTimer_ <= 0) {
            // Goes on while the money lasts and something is left to research.
            canFastUpgrading = Invest().Done() && !lab_.Check(actions::InvestLab{}).has_value();
            holdTimer_ = MainUIManager::RepeatDelay(++holdRepeats_);
        }
    }
    // The wallet moved: the invest and build buttons follow.
    if (open_ && hub_.coreDataValues.coinsCount != shownCoins_) UpdateInvestBtn();
    // UpdateLabBtn sets the timer again itself, so with the default delay the fill is refreshed
    // about every half second.
    currUpdateLabBtnTimer -= deltaTime;
    if (currUpdateLabBtnTimer <= 0) UpdateLabBtn(false);
}

// The building is affordable and its lesson not seen: the window opens with the build lesson,
// never over another window or lesson, and never below the laboratory's level (nothing could be
// built there).
void LabUIManager::TryOpenByItself() {
    // Without the link the lesson counts as not seen here, while UpdateAvailability takes it as
    // seen.
    const bool seen = links.getTutorState && links.getTutorState(TutorsType::labStartBuilding);
    if (!seen && !open_ && lab_.IsOpenByLevel() && hub_.coreDataValues.coinsCount >= hub_.labEntity.boughtPrice &&
        !(links.isAnyWindowOpen && links.isAnyWindowOpen()) && !(links.isTutorialShown && links.isTutorialShown())) {
        OpenLabWin();
        if (links.tryShowTutor)
            links.tryShowTutor(TutorsType::labStartBuilding, {&w_.buildButton->GetNode(), &w_.closeButton->GetNode()});
        // Marked as soon as it is shown, not when the building is bought, so a player who closes
        // the window is not brought back by the next check.
        if (links.changeTutorStatus) links.changeTutorStatus(TutorsType::labStartBuilding, true);
    }
    UpdateAvailability();
}

// Below the required level the button is hidden while the build lesson is unseen and the building
// not bought; otherwise it shows shaded and cannot be pressed. From that level on it is shown and
// can be pressed. The progress bar on it waits for the purchase as well.
void LabUIManager::UpdateAvailability() {
    const bool open = lab_.IsOpenByLevel();
    const bool seen = !links.getTutorState || links.getTutorState(TutorsType::labStartBuilding) || lab_.IsBought();
    w_.labButton->SetActive(seen || open);
    w_.labButton->Get<Button>()->SetInteractable(open);
    w_.labButton->FindChild("Unlock")->SetActive(!open);
    if (unlockLevelShown_ != hub_.gameProperties.labRequiredLvl) {  // the text once, not every check
        unlockLevelShown_ = hub_.gameProperties.labRequiredLvl;
        w_.unlockText->SetText(Localized("Laboratory.Unlock", unlockLevelShown_));
    }
    w_.labButton->FindChild("Fill")->SetActive(open && lab_.IsBought());
}

// A forced refresh also restarts the delay. An item with 30 of 150 points fills the bar to 0.2; no
// item, or a need of zero, leaves it empty and avoids the division.
void LabUIManager::UpdateLabBtn(bool immediately) {
    if (!immediately && currUpdateLabBtnTimer > 0) return;
    currUpdateLabBtnTimer = lab_.Data().updateUIDelay;
    const LabElementSO* item = lab_.ShownItem();
    w_.labButtonFill->SetValue(item && item->researchPoints > 0
                                   ? static_cast<float>(item->currResearchPoints) / static_cast<float>(item->researchPoints)
                                   : 0.0f);
}

// ---- the window ----

void LabUIManager::OpenLabWin() {
    if (open_) return;
    if (!lab_.IsOpenByLevel()) {
        if (links.showMessage) links.showMessage(Localized("Laboratory.Unlock", hub_.gameProperties.labRequiredLvl));
        return;
    }
    if (lab_.analytics) lab_.analytics->ReportEvent(AnalyticsEventNames::openLab);
    // Has to be set before UpdateInvestBtn below, which does nothing while the window counts as
    // closed.
    open_ = true;
    if (links.setWindowOpen) links.setWindowOpen(true, true);
    if (links.playSound) links.playSound(SoundType::Click);
    w_.root->SetActive(true);
    w_.buildView->SetActive(!lab_.IsBought());
    w_.mainView->SetActive(lab_.IsBought());
    // Brought up to date before the invest button prints it and compares it with the wallet.
    lab_.CalculateInvestCost();
    UpdateResearchingsItems();
    FillResearchedIngridients();
    UpdateInvestBtn();
}

void LabUIManager::OpenLabFromCreation() {
    fromCreation = true;
    OpenLabWin();
}

void LabUIManager::CloseLab() {
    if (!open_) return;
    open_ = false;
    // Update repeats the investment without looking at open_, so a button still held would go on
    // spending money behind the closed window.
    canFastUpgrading = false;
    // The build lesson goes with the window: nothing stays lifted over a closed window.
    if (links.closeTutor) links.closeTutor(TutorsType::labStartBuilding);
    UpdateLabBtn(true);
    w_.root->SetActive(false);
    // The flag is still needed here: the second argument is false when the window was opened from
    // the creation, true otherwise.
    if (links.setWindowOpen) links.setWindowOpen(false, !fromCreation);
    if (fromCreation) {
        // Cleared before the callback, so that a laboratory window opened from inside it keeps its
        // own flag.
        fromCreation = false;
        if (links.closedFromCreation) links.closedFromCreation();
    }
    UpdateAvailability();
}

ActionResult LabUIManager::BuildLab() {
    // A refusal returns before anything on the screen or in the lessons changes.
    ActionResult result = Perform(lab_, actions::BuildLab{});
    if (!result) return result;
    w_.buildView->SetActive(false);
    w_.mainView->SetActive(true);
    if (links.closeTutor) links.closeTutor(TutorsType::labStartBuilding);
    if (links.changeTutorStatus) links.changeTutorStatus(TutorsType::labStartBuilding, true);
    UpdateResearchingsItems();
    FillResearchedIngridients();
    UpdateInvestBtn();
    UpdateAvailability();
    // Comes last because the lesson points at the current item's box, which is active and filled
    // only after the refreshes above.
    if (links.tryShowTutor) links.tryShowTutor(TutorsType::labDesc, {w_.current});
    return result;
}

ActionResult LabUIManager::Invest() {
    ActionResult result = Perform(lab_, actions::InvestLab{});
    if (!result) return result;
    if (links.playSound) links.playSound(SoundType::Update);
    // The description lesson ends with the first investment.
    if (links.closeTutor) links.closeTutor(TutorsType::labDesc);
    if (links.changeTutorStatus) links.changeTutorStatus(TutorsType::labDesc, true);
    // An investment may complete items, so the current and next item, the counter and the row of
    // icons are all redrawn, not just the progress bar.
    UpdateResearchingsItems();
    FillResearchedIngridients();
    UpdateInvestBtn();
    UpdateLabBtn(true);
    return result;
}

void LabUIManager::UpgradeBtnPress() {
    if (!w_.investButton->Interactable()) return;
    // The hold begins only if this first investment went through. The repeat count starts from
    // zero with each press, so the pace gained in an earlier hold is not carried over.
    canFastUpgrading = Invest().Done();
    holdTimer_ = MainUIManager::kFirstRepeatDelay;
    holdRepeats_ = 0;
}

void LabUIManager::UpgradeBtnRelease() {
    canFastUpgrading = false;
}

// Records the coins the buttons were computed for; Update calls this again only when the wallet
// differs from them. A button is enabled exactly when Check has no refusal, so the level, the
// purchase and the price are judged by the same rules as the action itself.
void LabUIManager::UpdateInvestBtn() {
    if (!open_) return;
    shownCoins_ = hub_.coreDataValues.coinsCount;
    w_.investText->SetText(Localized("Laboratory.Invest", GeneralManager::FormatPrice(lab_.InvestCost())));
    w_.investButton->SetInteractable(!lab_.Check(actions::InvestLab{}).has_value());
    w_.buildText->SetText(Localized("Laboratory.Build", GeneralManager::FormatPrice(hub_.labEntity.boughtPrice)));
    w_.buildButton->SetInteractable(!lab_.Check(actions::BuildLab{}).has_value());
}

void LabUIManager::ShowItem(const LabElementSO& item, Node* icon, Label* name) {
    icon->GetImage()->SetArtId(IconOf(item));
    icon->GetImage()->SetTint(item.researchingIngredient ? Color::White() : kGreen);
    // An item without an ingredient is named by its own id, looked up under the same
    // "Ingredients." prefix.
    const std::string displayName = item.researchingIngredient ? item.researchingIngredient->displayName : item.id;
    name->SetText(L::Localize("Ingredients." + displayName));
}

void LabUIManager::UpdateResearchingsItems() {
    const LabElementSO* shown = lab_.ShownItem();
    const bool all = lab_.AllResearched();
    w_.current->SetActive(shown && !all);
    w_.allResearched->SetActive(all);
    // When all is researched this still fills the box from the last item, though the box is
    // hidden. Only an empty list skips it.
    if (shown) {
        ShowItem(*shown, w_.currentIcon, w_.currentName);
        w_.currentCategory->SetText(L::Localize("Laboratory.Ingredient"));
        w_.currentDesc->SetText(L::Localize("Ingredients.Desc"));
        w_.progress->SetValue(shown->researchPoints > 0 ? static_cast<float>(shown->currResearchPoints) /
                                                              static_cast<float>(shown->researchPoints)
                                                        : 0.0f);
        w_.progressText->SetText(fmt::format("{}/{}", shown->currResearchPoints, shown->researchPoints));
    }
    const int researched = lab_.ResearchedCount();
    const int total = static_cast<int>(lab_.Elements().size());
    // The current item is itself unresearched, so a next one needs two left: with 8 of 10 done,
    // index 8 is current and index 9 is next.
    const bool hasNext = total - researched >= 2;
    w_.nextCaption->SetText(L::Localize(hasNext ? "Laboratory.NextResearch" : "Laboratory.NoResearch"));
    w_.next->SetActive(hasNext);
    if (hasNext) {
        const std::size_t next = lab_.CurrentIndex().value_or(0) + 1;
        // Counting alone does not prove the index valid: if only index 3 of five items is
        // researched, four are left, yet the current index is 4 and the next would be 5.
        if (next < lab_.Elements().size()) ShowItem(lab_.Elements()[next], w_.nextIcon, w_.nextName);
    }
    w_.counterText->SetText(Localized("Laboratory.Researched", researched, total));
    w_.counterFill->SetValue(total > 0 ? static_cast<float>(researched) / static_cast<float>(total) : 0.0f);
}

void LabUIManager::FillResearchedIngridients() {
    for (std::size_t i = 0; i < w_.researchedRow->ChildCount(); ++i)
        w_.researchedRow->Child(i).Destroy();
    int count = 0;
    for (const LabElementSO& item : lab_.Elements()) {
        // The position counts only the icons drawn, so a skipped item leaves no gap in the row.
        if (!item.isResearched || !item.researchingIngredient) continue;
        // The first icon stands at -396 and the twelfth at 396, so twelve fill the row evenly. The
        // count has already risen when the node is named, which makes the first one "Icon1".
        const float x = -396.0f + 72.0f * static_cast<float>(count++);
        ui::Picture(*w_.researchedRow, "Icon" + std::to_string(count), IconOf(item), {x, 0}, {64, 64});
    }
}

}  // namespace qm

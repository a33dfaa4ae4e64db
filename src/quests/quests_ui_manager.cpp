/*
 * Builds the quest window and its main-screen button once, then repaints them from the state in
 * quests_ and hub_. Presses on the quest controls become actions handed to Perform, and Refresh
 * later reads the resulting state back into the widgets kept in w_. The clock stored by Update
 * paces the unforced refreshes, and isOpen_ decides whether the window is painted along with the
 * button. The functions in links are set after construction; those left empty are skipped.
 */
#include "quests/quests_ui_manager.h"

#include <cmath>

#include <fmt/format.h>

#include "core/core_values_manager.h"
#include "core/formatting.h"
#include "core/player_action.h"
#include "platform/scene/bar.h"
#include "platform/scene/button.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/text/localization.h"
#include "quests/quests_manager.h"
#include "shell/main_ui_widgets.h"

namespace qm {

using namespace ui_style;

namespace {

// Place i is put at kEntriesTop + kEntryStep * i, so places 0 to 3 land at -420, -160, 100 and
// 360. A place 4 would land at 620, inside the special quest's box (480 to 720), so more places
// need a new layout.
constexpr float kEntriesTop = -420;
constexpr float kEntryStep = 260;
constexpr float kBloomSeconds = 4;

}  // namespace

QuestsUIManager::QuestsUIManager(Node& canvas, Node& bottomBar, QuestsManager& quests, CoreValuesManager& hub)
    : quests_(quests), hub_(hub) {
    // Build reads quests_.Data().maxQuests, so the quest data must be ready before this object is
    // constructed. The handlers it subscribes capture this, so the object must outlive any press.
    Build(canvas, bottomBar);
}

// Runs once, from the constructor. Later methods write through the plain pointers stored in w_
// without checking them, so each widget must be stored here and its node must stay alive as long
// as this object is used.
void QuestsUIManager::Build(Node& canvas, Node& bottomBar) {
    Node& root = ui::Box(canvas, "QuestBoard", {540, 960}, {1080, 1920}, kDim, "");
    root.SetSortKey(MainUiWidgets::kWindowsSortKey);
    root.SetOverlapsByDesign(true);
    root.AddBehaviour<Button>();  // catches presses: the town below sees none
    // Starts hidden to agree with isOpen_, which starts false; OpenQuests and CloseQuests change
    // the two together.
    root.SetActive(false);
    w_.root = &root;
    Node& panel = ui::Box(root, "Panel", {0, 130}, {980, 1540}, kPanel);
    w_.panel = &panel;
    w_.closeButton = &ui::TextButton(panel, "CloseButton", "", {430, -715}, {90, 90}, kRed, "icon_close");
    w_.closeButton->onClick.Subscribe([this] { CloseQuests(); });

    // The wait for the next quest and its skip.
    ui::Text(panel, "NextQuest", L::Localize("Quests.NextQuest"), {-320, -705}, {260, 60}, 34, Color::White());
    ui::Picture(panel, "TimerIcon", "icon_clock", {-150, -705}, {50, 50});
    w_.nextQuestTimer = &ui::Text(panel, "NextQuestTimer", "", {-20, -710}, {190, 56}, 36, kGold);
    w_.nextQuestTimer->SetBold(true);
    w_.nextQuestRing = &ui::MakeBar(panel, "NextQuestRing", {-90, -668}, {330, 16}, kGold, kPanelLight);
    w_.skipButton = &ui::TextButton(panel, "SkipButton", "x1", {250, -700}, {220, 90}, kBlue, "icon_crystal");
    w_.skipButton->onClick.Subscribe([this] { Perform(quests_, actions::SkipQuestWait{}); });

    w_.available = &ui::Text(panel, "Available", "", {-200, -595}, {520, 70}, 32, Color::White());
    w_.available->SetAlignment(HAlign::Left);
    ui::Picture(panel, "CompletedIcon", "icon_star", {130, -595}, {50, 50}, kGold);
    w_.completed = &ui::Text(panel, "Completed", "", {300, -595}, {280, 70}, 32, Color::White());
    w_.completed->SetAlignment(HAlign::Left);

    // The number of places is fixed here; a maxQuests that changed later would not add or remove
    // entries.
    for (int i = 0; i < quests_.Data().maxQuests; ++i) {
        auto entry = std::make_unique<QuestBoardEntry>(
            panel, i, Vec2{0, kEntriesTop + kEntryStep * static_cast<float>(i)});
        // i is captured by value, so each handler keeps its own place after the loop has moved on.
        // Deny and dismiss both send RemoveQuest.
        entry->onAccept = [this, i] { Perform(quests_, actions::AcceptQuest{i}); };
        entry->onDeny = [this, i] { Perform(quests_, actions::RemoveQuest{i}); };
        entry->onDismiss = [this, i] { Perform(quests_, actions::RemoveQuest{i}); };
        entry->onTake = [this, i] { Perform(quests_, actions::TakeQuestReward{i}); };
        entries_.push_back(std::move(entry));
    }

    // The special quest.
    Node& special = ui::Box(panel, "Special", {0, 600}, {920, 240}, kPanelLight);
    w_.special = &special;
    ui::Picture(special, "Icon", "icon_star", {-370, 0}, {130, 130}, kGold);
    w_.specialDescription = &ui::Text(special, "Description", "", {60, -60}, {640, 60}, 36, Color::White());
    w_.specialDescription->SetBold(true);
    w_.specialProgress = &ui::Text(special, "Progress", "", {60, 0}, {300, 50}, 32, kGold);
    w_.specialBar = &ui::MakeBar(special, "Bar", {60, 55}, {600, 26}, kGold, kPanel);
    // Same size as the special quest's box, so it hides the running description and bar.
    // UpdateSpecialQuest shows at most one of this overlay and the resting one.
    Node& done = ui::Box(special, "CompletedOverlay", {0, 0}, {920, 240}, kGreen);
    done.SetRaycastTarget(true);
    done.SetOverlapsByDesign(true);  // covers the running special quest
    ui::Text(done, "Text", L::Localize("Quests.SpecialDone"), {0, -55}, {820, 70}, 40, Color::White()).SetBold(true);
    ui::TextButton(done, "OpenButton", L::Localize("Quests.SpecialOpen"), {0, 50}, {420, 96}, kOrange)
        .onClick.Subscribe([this] { SeeSpecialRewards(); });
    w_.specialCompleted = &done;
    Node& resting = ui::Box(special, "PreparingOverlay", {0, 0}, {920, 240}, {0.3f, 0.32f, 0.38f, 0.95f});
    resting.SetRaycastTarget(true);
    resting.SetOverlapsByDesign(true);
    ui::Text(resting, "Text", L::Localize("Quests.SpecialResting"), {0, 0}, {820, 80}, 38, Color::White());
    w_.specialPreparing = &resting;

    // The drawn special rewards, over the board.
    Node& view = ui::Box(panel, "RewardView", {0, 0}, {980, 1540}, kDim, "");
    view.SetRaycastTarget(true);
    view.SetOverlapsByDesign(true);
    Node& card = ui::Box(view, "Box", {0, 0}, {700, 620}, kCard);
    ui::Text(card, "Title", L::Localize("Quests.SpecialRewards"), {0, -230}, {600, 80}, 48, kInk).SetBold(true);
    ui::Picture(card, "Crystal", "icon_crystal", {0, -50}, {200, 200}, kBlue);
    w_.rewardCount = &ui::Text(card, "Count", "", {0, 110}, {300, 80}, 56, kInk);
    w_.rewardCount->SetBold(true);
    w_.rewardTake = &ui::TextButton(card, "TakeButton", L::Localize("Quests.SpecialTake"), {0, 230}, {360, 100}, kGreen);
    w_.rewardTake->onClick.Subscribe([this] { TakeSpecialRewards(); });
    view.SetActive(false);
    w_.rewardView = &view;

    // The main screen's way in.
    Button& button = ui::TextButton(bottomBar, "QuestsButton", "", {20, 0}, {160, 160}, kBlue);
    ui::Picture(button.GetNode(), "Icon", "icon_quest", {0, -14}, {96, 96});
    Label& caption = ui::Text(button.GetNode(), "Caption", L::Localize("Quests.Button"), {0, 56}, {150, 40}, 28);
    caption.SetBold(true);
    button.onClick.Subscribe([this] { OpenQuests(); });
    w_.questButton = &button.GetNode();
    w_.questButtonTimer = &ui::Text(button.GetNode(), "Timer", "", {0, -100}, {150, 44}, 32, kGold);
    w_.questButtonTimer->SetBold(true);
    // Found by the name given to the label two lines up, so the two strings must stay equal. The
    // label is kept for its text, the node for showing and hiding it.
    w_.questButtonTimerNode = button.GetNode().FindChild("Timer");
    w_.questNotice = &ui::Picture(button.GetNode(), "Notice", "icon_alert", {62, -62}, {44, 44}, kRed);
    w_.questNotice->SetOverlapsByDesign(true);
    // Hidden until the first Refresh or UpdateAvailability finds something to show.
    w_.questButton->SetActive(false);
}

// ---- opening and closing ----

void QuestsUIManager::OpenQuests() {
    // A second call while open must not bind the back key or report the window open again;
    // CloseQuests has the matching guard, so the two kinds of call stay paired.
    if (isOpen_) return;
    if (links.closeTutorHint) links.closeTutorHint();
    Play(SoundType::Click);
    if (links.bindBackKey) links.bindBackKey([this] { CloseQuests(); });
    // Must be set before Refresh below, which skips the window's contents while this is false.
    isOpen_ = true;
    if (links.setWindowOpen) links.setWindowOpen(true);
    w_.root->SetActive(true);
    // CloseQuests leaves the reward view as it was, so a board closed with the rewards showing
    // would otherwise reopen on them.
    w_.rewardView->SetActive(false);
    Refresh(true);
}

void QuestsUIManager::CloseQuests() {
    if (!isOpen_) return;
    if (links.unbindBackKey) links.unbindBackKey();
    if (links.setWindowOpen) links.setWindowOpen(false);
    isOpen_ = false;
    w_.root->SetActive(false);
}

// ---- refreshing ----

void QuestsUIManager::Update(float time) {
    // Refresh compares against this stored time. If Update stopped being called, the clock would
    // stand still and unforced refreshes would be held back.
    now_ = time;
    // The special quest glows now and then while it runs.
    if (isOpen_ && hub_.questsHolderEntity.specialQuest.isActive && now_ >= nextBloom_) {
        nextBloom_ = now_ + kBloomSeconds;
    }
}

// A forced call also restarts the delay: with updateUIDelay at 0.5, one at time 10 holds unforced
// calls back until 10.5. The button is handled before the isOpen_ test because it belongs to the
// main screen and must stay current while the board is closed.
void QuestsUIManager::Refresh(bool immediately) {
    if (!immediately && now_ < nextRefresh_) return;
    nextRefresh_ = now_ + quests_.Data().updateUIDelay;
    UpdateAvailability();
    UpdateQuestBtn();
    if (!isOpen_) return;
    // Which quest sits in which place is only set up on a forced refresh. After quests are added
    // or removed, callers must pass true, or the entries keep their old descriptions and only
    // their state moves.
    if (immediately) SpawnAvailableQuests();
    UpdateSpawnedQuests();
    UpdateTimerNextQuest();
    UpdateCounts();
    UpdateSpecialQuest();
}

void QuestsUIManager::UpdateAvailability() {
    w_.questButton->SetActive(quests_.isAvailable || quests_.QuestCount() > 0);
}

void QuestsUIManager::SpawnAvailableQuests() {
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        const QuestEntity* quest = quests_.QuestAt(i);
        if (quest == nullptr) {
            // An entry is reused for whatever quest takes its place, so an empty place has to be
            // hidden explicitly.
            entries_[static_cast<std::size_t>(i)]->Hide();
            continue;
        }
        entries_[static_cast<std::size_t>(i)]->SetupGeneral(*quest, quests_.Data().Kind(quest->questTypeEnum), hub_);
    }
}

void QuestsUIManager::UpdateSpawnedQuests() {
    const bool anyActive = quests_.IsAnyActiveQuest();
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        if (const QuestEntity* quest = quests_.QuestAt(i)) {
            // The flag tells an entry that some other quest is running. With only place 0 active,
            // place 0 gets false and the other occupied places get true; with none active, all get
            // false.
            entries_[static_cast<std::size_t>(i)]->UpdateState(*quest, anyActive && !quest->isActive);
        }
    }
}

// Written into a kept buffer: the button counts down in every frame of play.
void QuestsUIManager::UpdateQuestBtn() {
    const int count = quests_.QuestCount();
    bool notice = false;
    const QuestEntity* running = nullptr;
    for (int i = 0; i < count; ++i) {
        // Relies on the quests filling places 0 to count - 1 without gaps, since the result is
        // dereferenced directly.
        const QuestEntity& q = *quests_.QuestAt(i);
        if (q.isActive && (q.isCompleted || q.isOverdue)) notice = true;
        // The first active quest still in progress supplies the countdown. Finished or overdue
        // ones raise the marker instead, and both can show at once when several quests are active.
        if (q.isActive && !q.isCompleted && !q.isOverdue && running == nullptr) running = &q;
    }
    w_.questNotice->SetActive(notice);
    w_.questButtonTimerNode->SetActive(running != nullptr);
    if (running == nullptr) return;
    // Clamped so that a term just below zero reads 00:00. As an example, 125.7 seconds gives 2
    // minutes and 5 seconds, shown as "02:05".
    const float left = std::max(0.0f, running->currTerm);
    const int minutes = static_cast<int>(left / 60);
    const int seconds = static_cast<int>(left) % 60;
    // Writes at most 15 characters and cuts off the rest. The returned end gives the length, so
    // the text needs no terminator and a shorter one shows nothing left from a longer one.
    auto end = fmt::format_to_n(buttonTimer_, sizeof(buttonTimer_) - 1, "{:02}:{:02}", minutes, seconds).out;
    w_.questButtonTimer->SetText(std::string_view(buttonTimer_, static_cast<std::size_t>(end - buttonTimer_)));
}

void QuestsUIManager::UpdateTimerNextQuest() {
    const QuestsHolderEntity& q = hub_.questsHolderEntity;
    // With no free place there is no wait to show or skip: the ring is drawn full and the skip
    // button goes away. The branch below has to switch the button back on.
    if (quests_.IsBoardFull()) {
        w_.nextQuestTimer->SetText(L::Localize("Quests.Full"));
        w_.nextQuestRing->SetValue(1);
        w_.skipButton->GetNode().SetActive(false);
        return;
    }
    const int cost = quests_.SkipCost();
    w_.skipButton->GetNode().SetActive(true);
    // Depends on the button having a child named "Text", whose label takes the cost.
    if (Label* text = w_.skipButton->GetNode().FindChild("Text")->GetLabel())
        text->SetText(fmt::format(fmt::runtime(L::Localize("Quests.SkipCost")), cost));
    // Having exactly the cost is enough.
    w_.skipButton->SetInteractable(hub_.coreDataValues.crystalsCount >= cost);
    w_.nextQuestTimer->SetText(GeneralManager::FormatTimer(std::max(0.0f, q.timeForNextQuest), true));
    // The ring shows the share of the wait still left, so it drains: 30 seconds left of 120 gives
    // 0.25. A fullTime of zero gives an empty ring instead of a division by zero.
    w_.nextQuestRing->SetValue(q.fullTime > 0 ? q.timeForNextQuest / q.fullTime : 0);
}

void QuestsUIManager::UpdateCounts() {
    const int available = hub_.questsHolderEntity.availableQuestCount;
    if (available <= 0) {
        w_.available->SetText(L::Localize("Quests.NoAvailable"));
    } else {
        w_.available->SetText(
            fmt::format(fmt::runtime(L::Localize("Quests.Available")), available, quests_.Data().maxQuests));
    }
    w_.completed->SetText(
        fmt::format(fmt::runtime(L::Localize("Quests.Completed")), hub_.questsHolderEntity.completedQuests));
}

void QuestsUIManager::UpdateSpecialQuest() {
    const QuestsHolderEntity& q = hub_.questsHolderEntity;
    const QuestEntity& special = q.specialQuest;
    // The casts drop any fraction, so a progress of 99.9 would read 99 and the text never shows
    // the goal early. The bar uses the uncast values.
    const auto goal = static_cast<long long>(special.goalProgress);
    const auto progress = static_cast<long long>(special.currProgress);
    w_.specialDescription->SetText(fmt::format(fmt::runtime(L::Localize("Quests.Special")), goal));
    w_.specialProgress->SetText(fmt::format("{}/{}", progress, goal));
    w_.specialBar->SetValue(special.goalProgress > 0 ? special.currProgress / special.goalProgress : 0);
    w_.specialCompleted->SetActive(special.isCompleted);
    // Completion wins over resting, so the button that opens the rewards is not covered while they
    // wait.
    w_.specialPreparing->SetActive(q.isPreparingSpecial && !special.isCompleted);
}

// ---- the special rewards ----

void QuestsUIManager::SeeSpecialRewards() {
    // The view opens only if the action was accepted, and the rewards are summed after it has run.
    // An empty list gives 0. The text shares its format with the skip cost, so a change to that
    // string shows in both places.
    if (!Perform(quests_, actions::OpenSpecialRewards{})) return;
    int crystals = 0;
    for (const SpecialRewardEntity& r : hub_.questsHolderEntity.specialRewardEntities)
        crystals += r.count;
    w_.rewardCount->SetText(fmt::format(fmt::runtime(L::Localize("Quests.SkipCost")), crystals));
    w_.rewardView->SetActive(true);
}

void QuestsUIManager::TakeSpecialRewards() {
    w_.rewardView->SetActive(false);
    Perform(quests_, actions::TakeSpecialRewards{});
}

void QuestsUIManager::Play(SoundType sound) {
    // Calling an empty std::function throws, hence the test here and around the other links.
    if (links.playSound) links.playSound(sound);
}

}  // namespace qm

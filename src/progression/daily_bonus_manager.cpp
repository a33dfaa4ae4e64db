/*
 * Runs the daily bonus streak: its window, its menu button, the countdown and the payout. The
 * stored holder keeps the rewards, the index of the next day and the date of the last claim, while
 * timeLeft_ is the running countdown derived from that date. CheckDayReward repairs or restarts
 * the stored streak, CheckDailyRewardBtn then loads the countdown, and Timer carries it forward
 * each frame. A claim pays the current day, restarts the countdown and moves on to the next day or
 * a new streak.
 */
#include "progression/daily_bonus_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "core/core_values_manager.h"
#include "core/formatting.h"
#include "core/game_manager.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene/button.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/text/localization.h"
#include "shell/main_ui_widgets.h"
#include "shell/packaging_preview.h"

namespace qm {

using namespace ui_style;

namespace {

constexpr std::string_view kNotDue = "the next reward is not due yet";
constexpr std::string_view kNoStreak = "no streak";
constexpr int kColumns = 4;

// The pattern comes from the translations and is parsed at run time, so its placeholders must fit
// the arguments; fmt throws on a bad pattern.
std::string Localized(std::string_view key, auto... args) {
    return fmt::format(fmt::runtime(L::Localize(key)), args...);
}

}  // namespace

// Build reads table_ for the number of cards, so it runs once the table has been moved in.
DailyBonusManager::DailyBonusManager(Node& canvas, CoreValuesManager& hub, GameManager& game, const Clock& clock,
                                     Random& random, DailyBonusSO table)
    : hub_(hub), game_(game), clock_(clock), random_(random), table_(std::move(table)) {
    Build(canvas);
}

void DailyBonusManager::Build(Node& canvas) {
    Node& root = ui::WindowRoot(canvas, "DailyBonus");
    w_.root = &root;
    Node& panel = ui::Box(root, "Panel", {0, 60}, {980, 1300}, kPanel);
    // Rounds up to whole rows: 7 days in 4 columns give (7 + 3) / 4 = 2 rows.
    const int rows = (static_cast<int>(table_.days.size()) + kColumns - 1) / kColumns;
    for (std::size_t i = 0; i < table_.days.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        // Columns sit at -345, -115, 115 and 345. Each row beyond two shifts the whole grid by -25
        // to make room.
        const Vec2 at{-345.0f + 230.0f * static_cast<float>(col),
                      -330.0f + 330.0f * static_cast<float>(row) - 25.0f * static_cast<float>(rows - 2)};
        DayItem item;
        item.root = &ui::Box(panel, "Day" + std::to_string(i), at, {210, 300}, kCard);
        item.title = &ui::Text(*item.root, "Title", "", {0, -112}, {110, 56}, 36, kInk);
        item.current = &ui::Picture(*item.root, "Current", "icon_star", {-76, -112}, {38, 38}, kOrange);
        item.title->SetBold(true);
        item.icon = &ui::Picture(*item.root, "Icon", "icon_coin", {0, -10}, {120, 120}, kGold);
        item.amount = &ui::Text(*item.root, "Amount", "", {0, 100}, {190, 64}, 38, kInk);
        item.amount->SetBold(true);
        item.amount->SetBestFit(true);  // a late game's streak pays long amounts
        item.passed = &ui::Picture(*item.root, "Passed", "icon_check", {76, -112}, {38, 38}, kGreen);
        w_.days.push_back(item);
    }
    w_.countdown = &ui::Text(panel, "Countdown", "", {0, 300}, {860, 70}, 40, Color::White());
    w_.claimButton = &ui::TextButton(panel, "ClaimButton", L::Localize("DailyBonus.Claim"), {0, 450},
                                     {520, 130}, kGreen);
    // Relies on the button having a child named "Text"; the result is used without a null test.
    w_.claimText = w_.claimButton->GetNode().FindChild("Text")->GetLabel();
    // The click issues an action, whose rule is Check and whose effect is Apply, instead of paying
    // here. The handlers capture this, so the manager must outlive the buttons' clicks.
    w_.claimButton->onClick.Subscribe([this] { Perform(*this, actions::ClaimDailyBonus{}); });
    w_.closeButton = &ui::TextButton(panel, "CloseButton", "", {420, -580}, {100, 100}, kRed, "icon_close");
    w_.closeButton->onClick.Subscribe([this] { CloseWindow(); });
}

// Built apart from the window, so the other methods test w_.menuButton before using it. It starts
// hidden, and Timer shows it once the first lessons are done.
void DailyBonusManager::BuildMenuButton(Node& bar) {
    Button& button = ui::TextButton(bar, "DailyBonusButton", "", {330, 0}, {300, 120}, kOrange, "icon_calendar");
    button.onClick.Subscribe([this] { OpenFromMenu(); });
    w_.menuButton = &button.GetNode();
    w_.menuText = w_.menuButton->FindChild("Text")->GetLabel();
    w_.menuText->SetBestFit(true);
    w_.menuButton->SetActive(false);
}

// ---- the streak against the clock ----

std::optional<double> DailyBonusManager::SecondsSinceLastClaim() const {
    // Empty when the stored date cannot be parsed, and negative when it lies ahead of the clock.
    const std::optional<DateTime> last = ParseDateTime(hub_.coreDataValues.dailyBonusHolder.currDayDate);
    if (!last) return std::nullopt;
    return clock_.Now().SecondsSince(*last);
}

// Moves the stored date rather than the countdown: kDaySeconds makes the next day due at once, 0
// starts a full wait. timeLeft_ has to be set separately.
void DailyBonusManager::SetLastClaim(double secondsAgo) {
    hub_.coreDataValues.dailyBonusHolder.currDayDate = FormatDateTime(clock_.Now().AddSeconds(-secondsAgo));
}

// Starts over at day index 0 with amounts based on the earnings of this moment. It leaves the
// claim date alone, so each caller follows it with SetLastClaim.
void DailyBonusManager::GenerateAllDays() {
    auto& holder = hub_.coreDataValues.dailyBonusHolder;
    holder.currDayCount = 0;
    const bool allResearched = links.allLabResearched && links.allLabResearched();
    holder.currBonuses = qm::GenerateAllDays(table_, game_.GetSecEarnings(), allResearched);
}

// Brings the stored streak into a usable state before anything reads it. It does not touch
// timeLeft_, so CheckDailyRewardBtn has to run afterwards for the countdown to match.
void DailyBonusManager::CheckDayReward() {
    auto& holder = hub_.coreDataValues.dailyBonusHolder;
    if (holder.currBonuses.empty()) {
        GenerateAllDays();
        SetLastClaim(kDaySeconds);  // a new streak's first day is due at once
        return;
    }
    // Apply uses this count as an index, so a stored value outside the list must not survive.
    if (holder.currDayCount < 0 || holder.currDayCount >= static_cast<int>(holder.currBonuses.size())) {
        log::Warningf("DailyBonus: day {} of a streak of {} cannot be: a new streak starts", holder.currDayCount,
                      holder.currBonuses.size());
        GenerateAllDays();
        SetLastClaim(kDaySeconds);
        return;
    }
    const std::optional<double> since = SecondsSinceLastClaim();
    if (!since) {
        log::Warningf("DailyBonus: the last claim's date '{}' cannot be read: the streak stays as it is",
                      holder.currDayDate);
        return;
    }
    // Counting the claim as made now limits the wait to one day; otherwise it would last until the
    // clock passed the stored date as well.
    if (*since < 0) {
        log::Warningf("DailyBonus: the last claim lies {:.0f} s ahead (the clock was set back): counted as now",
                      -*since);
        SetLastClaim(0);
    } else if (*since >= 2 * kDaySeconds) {
        log::Infof("DailyBonus: {:.1f} days since the last claim: a new streak starts", *since / kDaySeconds);
        GenerateAllDays();
        SetLastClaim(kDaySeconds);
    }
}

// If the date cannot be read, timeLeft_ keeps its earlier value.
void DailyBonusManager::CheckDailyRewardBtn() {
    if (const std::optional<double> since = SecondsSinceLastClaim())
        timeLeft_ = static_cast<float>(kDaySeconds - *since);
    SetupMenuBtn(IsClaimable());
}

void DailyBonusManager::SetupMenuBtn(bool isActive) {
    if (!w_.menuButton) return;
    w_.menuButton->GetImage()->SetTint(isActive ? kOrange : kPanelLight);
    w_.menuText->SetText(isActive ? L::Localize("DailyBonus.Collect")
                                  : Localized("DailyBonus.Streak", hub_.coreDataValues.dailyBonusHolder.currDayCount));
    // Timer stops pulsing once the reward is claimed, which could leave the button at any size
    // between 0.94 and 1.06.
    if (!isActive) w_.menuButton->SetScale(1);
}

// Expected once per frame with the seconds since the last one. The automatic close and the pulse
// come before the early return, because they must also run when no countdown is left.
void DailyBonusManager::Timer(float deltaTime) {
    if (w_.menuButton && !w_.menuButton->IsActiveSelf() && links.increaseBoxesDone && links.increaseBoxesDone())
        w_.menuButton->SetActive(true);  // after the first lessons, never before
    // A negative closeIn_ means no automatic close is pending.
    if (closeIn_ >= 0) {
        closeIn_ -= deltaTime;
        if (closeIn_ < 0) CloseWindow();
    }
    if (IsClaimable() && w_.menuButton) {
        pulse_ += deltaTime;
        // Swings the size by 6% either way, one full swing taking 2 pi / 5, about 1.26 seconds.
        w_.menuButton->SetScale(1.0f + 0.06f * std::sin(pulse_ * 5.0f));
    }
    if (timeLeft_ <= 0) return;
    timeLeft_ -= deltaTime;
    textTimer_ -= deltaTime;
    // The text is rewritten about once a second, not each frame.
    if (open_ && textTimer_ <= 0) {
        textTimer_ = 1;
        w_.countdown->SetText(CountdownText(timeLeft_));
    }
    if (timeLeft_ < 0.1f) {
        timeLeft_ = -1;  // due: the button and the claim agree from this frame on
        SetupMenuBtn(true);
        // An open window is closed and prepared again so that it shows the due day. This comes
        // after timeLeft_ is set, since UpdateWindow asks whether a claim is possible.
        if (open_) {
            CloseWindow();
            PrepareWindow(true, true);
        }
    }
}

// Opens the window unasked, but only after the first lessons, with a reward due and no other
// window open. An unwired increaseBoxesDone blocks it, while an unwired isAnyWindowOpen does not.
void DailyBonusManager::CheckDailyBonus() {
    if (!links.increaseBoxesDone || !links.increaseBoxesDone()) return;
    if (!IsClaimable() || open_) return;
    if (links.isAnyWindowOpen && links.isAnyWindowOpen()) return;
    PrepareWindow(true, true);
}

// ---- the window ----

void DailyBonusManager::OpenFromMenu() {
    if (open_) return;
    Play(SoundType::Click);
    PrepareWindow(true, IsClaimable());
}

void DailyBonusManager::PrepareWindow(bool /*fromMenu*/, bool /*isActive*/) {
    // The open state is announced only when it changes, so each setWindowOpen(true) is matched by
    // one false from CloseWindow.
    if (!open_) {
        open_ = true;
        if (links.setWindowOpen) links.setWindowOpen(true);
    }
    // Cancels an automatic close left from a claim, which would otherwise shut the window just
    // requested.
    closeIn_ = -1;
    w_.root->SetActive(true);
    UpdateWindow();
}

// Pictures are chosen relative to the streak's largest money day, which gets the last one. With 4
// pictures, a day worth 40% of the largest gives 0.4 x 3 = 1.2, so index 1. The list must not be
// empty, which ValidateContent requires.
std::string DailyBonusManager::MoneyPicture(double amount) const {
    double largest = 0;
    for (const DailyBonusEntity& day : hub_.coreDataValues.dailyBonusHolder.currBonuses)
        if (day.bonusType == DailyBonusType::money) largest = std::max(largest, day.amount);
    const int last = static_cast<int>(table_.moneyAmountSprites.size()) - 1;
    const float t = largest > 0 ? static_cast<float>(amount / largest) : 0.0f;
    const int index = std::clamp(static_cast<int>(std::lround(Lerp(0, static_cast<float>(last), t))), 0, last);
    return table_.moneyAmountSprites[static_cast<std::size_t>(index)];
}

void DailyBonusManager::UpdateWindow() {
    const auto& holder = hub_.coreDataValues.dailyBonusHolder;
    const bool claimable = IsClaimable();
    for (std::size_t i = 0; i < w_.days.size(); ++i) {
        DayItem& item = w_.days[i];
        // Cards come from the table but rewards from the stored streak, and the two can differ in
        // length. Spare cards are hidden, and days beyond the last card are not shown.
        const bool exists = i < holder.currBonuses.size();
        item.root->SetActive(exists);
        if (!exists) continue;
        const DailyBonusEntity& day = holder.currBonuses[i];
        const int index = static_cast<int>(i);
        item.title->SetText(Localized("DailyBonus.Day", index + 1));
        const bool passed = index < holder.currDayCount;
        item.root->SetAlpha(passed ? 0.6f : 1.0f);
        item.passed->SetActive(passed);
        // Only a day that can be claimed now is highlighted; while waiting, the next day looks
        // like the later ones.
        const bool current = index == holder.currDayCount && claimable;
        item.current->SetActive(current);
        item.root->GetImage()->SetTint(current ? Color{1.0f, 0.93f, 0.7f, 1} : kCard);
        Image* icon = item.icon->GetImage();
        switch (day.bonusType) {
            case DailyBonusType::money:
                icon->SetArtId(ArtIdOf(MoneyPicture(day.amount)));
                icon->SetTint(kGold);
                item.amount->SetText(GeneralManager::FormatPrice(day.amount));
                break;
            case DailyBonusType::crystals:
                icon->SetArtId("icon_crystal");
                icon->SetTint(kBlue);
                item.amount->SetText(fmt::format("{}", static_cast<int>(day.amount)));
                break;
            case DailyBonusType::lab:
                icon->SetArtId("icon_lab");
                icon->SetTint(kGreen);
                item.amount->SetText(fmt::format("x{}", static_cast<int>(day.amount)));
                break;
        }
    }
    w_.claimText->SetText(L::Localize(claimable ? "DailyBonus.Claim" : "DailyBonus.Claimed"));
    w_.claimButton->SetInteractable(claimable);
    w_.countdown->SetText(CountdownText(timeLeft_));
    // Gives the text just set a full second before Timer replaces it.
    textTimer_ = 1;
}

void DailyBonusManager::CloseWindow() {
    // Cleared even when the window is already closed, so that no pending close remains.
    closeIn_ = -1;
    if (!open_) return;
    open_ = false;
    w_.root->SetActive(false);
    if (links.setWindowOpen) links.setWindowOpen(false);
}

// ---- claiming ----

std::optional<Refusal> DailyBonusManager::Check(const actions::ClaimDailyBonus&) const {
    // The range test guards the indexing in Apply, which does not repeat it.
    const auto& holder = hub_.coreDataValues.dailyBonusHolder;
    if (holder.currDayCount < 0 || holder.currDayCount >= static_cast<int>(holder.currBonuses.size()))
        return Refuse(kNoStreak);
    if (!IsClaimable()) return Refuse(kNotDue);
    return std::nullopt;
}

// Requires that Check has passed. The reward is paid first, then the countdown, day and date move
// on, and the button and window are redrawn last so that they show the new state.
void DailyBonusManager::Apply(const actions::ClaimDailyBonus&) {
    log::Infof("ClaimReward");
    auto& holder = hub_.coreDataValues.dailyBonusHolder;
    const DailyBonusEntity bonus = holder.currBonuses[static_cast<std::size_t>(holder.currDayCount)];
    switch (bonus.bonusType) {
        case DailyBonusType::lab:
            if (links.giveLabPoints) links.giveLabPoints(bonus.amount);
            break;
        case DailyBonusType::crystals:
            game_.TakeCrystals(static_cast<int>(bonus.amount));
            break;
        case DailyBonusType::money:
            game_.TakeCoins(bonus.amount);
            // A whole number from 8 up to but not including 14 coins fly to the counter.
            if (links.moneyFlyOut) links.moneyFlyOut(w_.claimButton->GetNode().WorldCenter(), random_.Range(8, 14));
            break;
    }
    timeLeft_ = static_cast<float>(kDaySeconds);
    // Claiming the last day, index 6 of 7, starts a new streak. The claim date is set to now, so
    // its first day waits a full day, unlike the streaks begun in CheckDayReward. This path
    // returns before the sound and the automatic close, so the window stays open on the new
    // rewards.
    if (holder.currDayCount >= static_cast<int>(holder.currBonuses.size()) - 1) {
        GenerateAllDays();
        SetLastClaim(0);
        SetupMenuBtn(false);
        if (open_) UpdateWindow();
        return;
    }
    holder.currDayCount += 1;
    SetLastClaim(0);
    SetupMenuBtn(false);
    Play(SoundType::MoneySound);
    if (open_) {
        UpdateWindow();
        // Leaves the claimed day visible for about a second before Timer closes the window.
        closeIn_ = 1;
    }
}

void DailyBonusManager::Play(SoundType sound) {
    if (links.playSound) links.playSound(sound);
}

}  // namespace qm

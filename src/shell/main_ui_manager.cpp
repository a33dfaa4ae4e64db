/*
 * Shows the player's money, crystals, date and level, and runs the window frame, alert and effects
 * that windows share. A payment event or a direct call reaches UpdateValues, which redraws the
 * figures from the hub's records; a changed sum of coins is then counted towards its new value by
 * Update, frame by frame. Nothing follows the wallet until Start has subscribed to the events.
 * Opening and closing a window changes the shared isAnyWindowOpen flag, dragging and the town's
 * touches together. Tweens started here are tagged with this object or the level bar's node, so
 * the destructor can end them.
 */
#include "shell/main_ui_manager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "core/core_values_manager.h"
#include "core/economy_events.h"
#include "core/formatting.h"
#include "core/game_manager.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/routine/wait.h"
#include "platform/scene/bar.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/display_preferences.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/text/localization.h"
#include "platform/tween/tween_manager.h"

namespace qm {
namespace {

// Parts of the difference shown on the way; the full amount follows as a separate last step. From
// 100 to 200 the counter reads 120, 140, 160, 180, 200.
constexpr float kCounterShares[] = {0.2f, 0.4f, 0.6f, 0.8f};
constexpr float kTextPunchSeconds = 0.15f;

}  // namespace

MainUIManager::MainUIManager(Node& canvas, CoreValuesManager& hub, GameManager& gameManager,
                             EconomyEvents& events, TweenManager& tweens, RoutineScheduler& scheduler,
                             const Clock& clock, bool& isAnyWindowOpenFlag, Random& random)
    : isAnyWindowOpen(isAnyWindowOpenFlag),
      hub_(hub),
      gameManager_(gameManager),
      events_(events),
      tweens_(tweens),
      clock_(clock),
      random_(random),
      widgets_(BuildMainUiWidgets(canvas)),
      effects_(*widgets_.effects, tweens, scheduler, random),
      routines_(scheduler) {
    // There is one colour more than there are ranges: the last one serves numbers from 70 up.
    numColors = {{0.9f, 0.3f, 0.26f, 1}, {0.98f, 0.62f, 0.18f, 1}, {0.3f, 0.72f, 0.36f, 1}};
    numRanges = {30, 70};
    popularityLevelRanges = {10, 25, 50, 75, 90};
    widgets_.alertNo->onClick.Subscribe([this] { HideAlert(); });
    widgets_.alertYes->onClick.Subscribe([this] {
        // The action is moved out first because HideAlert clears alertYes_. It runs after the
        // alert is hidden so that it can open another alert without that one being closed at once.
        std::function<void()> yes = std::move(alertYes_);
        HideAlert();
        if (yes) yes();
    });
    widgets_.newLevelButton->Get<Button>()->onClick.Subscribe([this] { ShowLevelReward(); });
    preview_.elements = &hub.drinkElements;
    levelBarKey_ = &widgets_.levelBar->GetNode();
}

// Routines, event handlers and tweens refer to this object while their schedulers and events live
// outside it, so each kind is ended here. The level bar's tween has its own tag, which
// KillTarget(this) does not match.
MainUIManager::~MainUIManager() {
    routines_.StopAll();
    if (moneySubscription_ != 0) events_.moneyEarnedEvent.Unsubscribe(moneySubscription_);
    if (daySubscription_ != 0) events_.dayEndedEvent.Unsubscribe(daySubscription_);
    tweens_.KillTarget(this);
    tweens_.KillTarget(levelBarKey_);
}

void MainUIManager::Start() {
    // An id of 0 means not subscribed yet, so calling Start twice does not add a second handler.
    if (moneySubscription_ == 0)
        moneySubscription_ = events_.moneyEarnedEvent.Subscribe([this] { UpdateValues(); });
    if (daySubscription_ == 0) {
        daySubscription_ = events_.dayEndedEvent.Subscribe([this] {
            if (links.updateGeneralDayEarning) links.updateGeneralDayEarning();
        });
    }
    canvasWidth = kCanvasWidth;
    UpdateValues();
}

void MainUIManager::Update(float deltaTime) {
    clockSeconds_ += deltaTime;
    AdvanceMoneyCounter(deltaTime);
    effects_.Update(deltaTime);
}

// ---- figures ----

void MainUIManager::UpdateValues() {
    const double coins = hub_.coreDataValues.coinsCount;
    // A count still running is dropped first; otherwise its next step would overwrite the figure
    // set below.
    counter_.running = false;
    // The first call takes the current coins as the old value, so a wallet of 5000 appears at once
    // instead of counting up from 0.
    if (!counterShown_) {
        counterShown_ = true;
        oldCoinsValue = coins;
    }
    if (coins == oldCoinsValue) {
        SetMoneyText(coins);
    } else {
        // oldCoinsValue moves on when a count finishes, so a payment during a count starts again
        // from the last settled sum.
        StartMoneyCounter(oldCoinsValue, coins);
    }
    widgets_.crystalText->SetText(std::to_string(hub_.coreDataValues.crystalsCount));
    widgets_.dateText->SetText(DateText());
    SetupLvlBar();
}

void MainUIManager::SetMoneyText(double amount) {
    widgets_.moneyText->SetText(GeneralManager::FormatPrice(amount));
    ++counterSteps_;
}

void MainUIManager::StartMoneyCounter(double from, double to) {
    counter_ = {true, true, from, to, 0, kCounterStepSeconds};
    SetMoneyText(from + (to - from) * kCounterShares[0]);
}

void MainUIManager::AdvanceMoneyCounter(float deltaTime) {
    if (!counter_.running) return;
    // Without this skip the first Update after a payment would already take a whole frame off the
    // first step.
    if (counter_.fresh) {
        counter_.fresh = false;
        return;
    }
    counter_.untilNext -= deltaTime;
    // What a frame overshoots is taken off the next step, so the steps keep their pace.
    while (counter_.running && counter_.untilNext <= 1e-6f) {
        // Adding to the remainder keeps the overshoot. With 0.1 s left and a frame of 0.25 s the
        // rest goes to -0.15, then -0.05, then 0.05: two steps in one frame.
        counter_.untilNext += kCounterStepSeconds;
        if (++counter_.step < static_cast<int>(std::size(kCounterShares))) {
            SetMoneyText(counter_.from + (counter_.to - counter_.from) * kCounterShares[counter_.step]);
        } else {
            counter_.running = false;
            // The exact target is written rather than a computed share, so no rounding is left in
            // the final figure or in oldCoinsValue.
            SetMoneyText(counter_.to);
            oldCoinsValue = counter_.to;
        }
    }
}

void MainUIManager::SetupLvlBar() {
    const CoreDataValuesEntity& core = hub_.coreDataValues;
    const int maxLevel = hub_.gameProperties.maxGeneralLevel;
    widgets_.levelNumber->SetText(std::to_string(std::max(core.generalLvl, 1)));
    if (core.rewardedLvl < maxLevel) {
        const bool rewardQueued = !core.levelUpReward.empty();
        // The level-up window joins the game with its own feature; until then its button stays hidden.
        widgets_.newLevelButton->SetActive(rewardQueued && static_cast<bool>(links.showLevelReward));
        widgets_.levelNotice->SetActive(rewardQueued);
        // A level without a required amount shows an empty bar instead of dividing by zero. A
        // queued reward overrides the share and shows the bar full.
        const float share = core.fullExpLvl > 0 ? core.currExpLvl / core.fullExpLvl : 0.0f;
        widgets_.levelBar->SetValue(rewardQueued ? 1.0f : share);
        widgets_.levelText->SetText("BONUS");
        Node& bar = widgets_.levelBar->GetNode();
        const bool breathes = rewardQueued && !DisplayPreferences::Current().reducedMotion;
        // The tween can be killed at any point of its swing, so the scale has to be put back to 1
        // by hand.
        if (!breathes && barBreathing_) {
            tweens_.KillTarget(&bar);
            bar.SetScale(1);
            barBreathing_ = false;
        }
        // Each payment leads back here through UpdateValues; barBreathing_ keeps those calls from
        // stacking further endless tweens on the bar.
        if (breathes && !barBreathing_) {
            barBreathing_ = true;
            // A queued prize: the full bar breathes until it is collected.
            NodeRef ref = bar.Ref();
            // The height swings between 1 and 1.15 while the width stays 1. The callbacks go
            // through a NodeRef, so they do nothing once the node is gone.
            tweens_
                .To<float>([ref] { return ref ? ref.Get()->Scale().y : 1.0f; },
                           [ref](float s) {
                               if (Node* n = ref.Get()) n->SetScale({1, s});
                           },
                           1.15f, 0.45f)
                .SetLoops(-1, LoopType::Yoyo)
                .SetEase(Ease::InOutSine)
                .SetTarget(&bar);
        }
    } else {
        // At the top level a breathing tween may remain from the last queued reward, so it is
        // ended here before the bar is drawn full and still.
        tweens_.KillTarget(&widgets_.levelBar->GetNode());
        widgets_.levelBar->GetNode().SetScale(1);
        barBreathing_ = false;
        widgets_.levelBar->SetValue(1);
        widgets_.levelText->SetText("max lvl");
        widgets_.newLevelButton->SetActive(false);
        widgets_.levelNotice->SetActive(false);
    }
}

void MainUIManager::ShowLevelReward() {
    if (links.showLevelReward) links.showLevelReward();
}

std::string MainUIManager::DateText() const {
    const std::optional<DateTime> parsed = ParseDateTime(hub_.generalEntity.firstGameDate);
    // Without a readable first date the calendar starts from the current time.
    const DateTime first = parsed ? *parsed : clock_.Now();
    const float secondsPerDay = hub_.gameProperties.secsInOneGameDay;
    // Game time becomes calendar days: with 60 s to a game day, 150 s played are 2.5 days, added
    // below as 216000 seconds. A day length of 0 leaves the date at its start.
    const double days = secondsPerDay > 0 ? hub_.generalEntity.totalGameTime / secondsPerDay : 0.0;
    const CivilTime day = first.AddSeconds(days * 86400.0).Local();
    // GetMonth takes a zero-based index, so month 3 is passed as 2.
    return std::to_string(day.day) + " " + GeneralManager::GetMonth(day.month - 1);
}

// ---- the window protocol ----

void MainUIManager::SetupWindowLabel(const std::string& text) {
    gameManager_.SafeEnvironmentDisable();
    isAnyWindowOpen = true;
    gameManager_.canDrag = false;
    if (links.setTownBlocked) links.setTownBlocked(true);
    widgets_.bottomBar->SetActive(false);
    widgets_.earnings->SetActive(false);
    widgets_.windowLabel->SetActive(true);
    widgets_.windowLabelText->SetText(text);
}

void MainUIManager::CloseWindowLabel(bool enableEnvironment) {
    // These links run before the flag below changes, so a handler that reads isAnyWindowOpen still
    // finds the state of the open window.
    if (links.checkForNotifs) links.checkForNotifs();
    if (links.updateGeneralDayEarning) links.updateGeneralDayEarning();
    if (links.changeParkedCars) links.changeParkedCars();
    widgets_.bottomBar->SetActive(true);
    widgets_.earnings->SetActive(true);
    widgets_.windowLabel->SetActive(false);
    // With enableEnvironment false the title goes away but the flag, the drag lock and the town
    // block stay on, as when another window follows directly.
    isAnyWindowOpen = !enableEnvironment;
    gameManager_.canDrag = enableEnvironment;
    if (links.setTownBlocked) links.setTownBlocked(!enableEnvironment);
    if (enableEnvironment) gameManager_.SafeEnvironmentEnable();
    if (links.updateFactoriesPart) links.updateFactoriesPart();
}

// ---- colours ----

Color MainUIManager::ConvertNumToColor(int n) const {
    // The limits are exclusive: 29 gives the first colour, 30 the second and 70 the last.
    // numRanges must ascend for this search to work.
    for (std::size_t i = 0; i < numRanges.size() && i < numColors.size(); ++i) {
        if (numRanges[i] > n) return numColors[i];
    }
    return numColors.empty() ? Color::White() : numColors.back();
}

Color MainUIManager::GetColorInRange(float value, const std::vector<int>& ranges,
                                     const std::vector<Color>& colors) {
    if (colors.empty()) return Color::White();
    std::size_t k = 0;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        // A value has to exceed a limit to pass it, and the search ends at the first one not
        // passed, so ranges must ascend. With {10, 20}, 10 gives index 0, 10.5 gives 1 and 25
        // gives 2.
        if (!(value > static_cast<float>(ranges[i]))) break;
        k = i + 1;
    }
    // A value below zero takes the second colour, whatever the ranges are.
    const std::size_t index = value >= 0 ? k : 1;
    // A scale with fewer colours than steps shows its last colour rather than reading past it.
    return colors[std::min(index, colors.size() - 1)];
}

int MainUIManager::GetPopularityLevel(float value) const {
    int level = 0;
    for (std::size_t i = 0; i < popularityLevelRanges.size(); ++i) {
        // With the limits set in the constructor, 10 is level 0, 50 is level 2, 50.5 is level 3
        // and 95 is level 5, the highest.
        if (!(value > static_cast<float>(popularityLevelRanges[i]))) break;
        level = static_cast<int>(i) + 1;
    }
    return level;
}

// ---- layout helpers ----

void MainUIManager::SetupImage(Node& image, const std::string& artId, Vec2 pictureSize, SpriteAlign align) {
    if (Image* picture = image.GetImage()) {
        picture->SetArtId(artId);
    } else {
        image.AddImage(artId);
    }
    FitPicture(image, pictureSize, align);
}

void MainUIManager::SetupTextRectSize(Node& text) {
    const Label* label = text.GetLabel();
    if (label == nullptr) return;
    // The width is an estimate from the character count, not a measurement: 10 characters at size
    // 26 give 100 units. The height is kept.
    const float characters = static_cast<float>(label->PlainText().size());
    text.SetSize({label->FontSize() * characters / 2.6f, text.Size().y});
}

void MainUIManager::SetupImageAccordingToText(Node& image, const Node& text, float add) {
    const Label* label = text.GetLabel();
    if (label == nullptr) return;
    const float characters = static_cast<float>(label->PlainText().size());
    // Estimates where right-aligned text begins, at half the font size per character, and puts the
    // image's right edge there. Text 200 wide at x 100 with 5 characters of size 40 begins at 100,
    // so an image 50 wide is centred on 75.
    const float x =
        text.Size().x / 2 + text.Position().x - label->FontSize() * characters / 2 - image.Size().x / 2 + add;
    image.SetPosition({x, image.Position().y});
}

// ---- animations ----

void MainUIManager::ShakeUiItem(Node& item, float total, float decreasePoint, float angle) {
    effects_.Shake(item, total, decreasePoint, angle);
}

void MainUIManager::ShakeMoney() {
    Node& money = *widgets_.money;
    const bool still = DisplayPreferences::Current().reducedMotion;
    // When Shake declines, the flash and swell are skipped too, so they do not pile up on each
    // other.
    if (!still && !effects_.Shake(money, 1, 0.5f, 4)) return;
    // The figure flashes green and swells a little while it shakes; with reduced motion it
    // only flashes.
    Label* text = widgets_.moneyText;
    NodeRef textNode = money.FindChild("Text")->Ref();
    text->SetColor(ui_style::kGreen);
    tweens_
        .FromTo<Color>(ui_style::kGreen, Color::White(), 0.5f,
                       [textNode](Color c) {
                           if (Node* n = textNode.Get()) n->GetLabel()->SetColor(c);
                       })
        .SetTarget(this);
    if (still) return;
    // The base is fixed rather than read from the label, which could be in mid-swell. It has to
    // match the size the money label is built with; the peak is 53.76.
    const float base = 48;
    auto setSize = [textNode](float size) {
        if (Node* n = textNode.Get()) n->GetLabel()->SetFontSize(size);
    };
    SequenceHandle swell = tweens_.Sequence();
    swell.Append(tweens_.FromTo<float>(base, base * 28.0f / 25.0f, 0.25f, setSize))
        .Append(tweens_.FromTo<float>(base * 28.0f / 25.0f, base, 0.25f, setSize));
    swell.SetTarget(this);
}

void MainUIManager::MoneyAnimation(Vec2 start, Vec2 end, int count, float range, bool canAnimating) {
    if (!canAnimating) return;
    effects_.CoinBurst(start, end, count, range, [this] { ShakeMoney(); });
}

void MainUIManager::CrystalAnimation(Vec2 start, int count) {
    Node* crystals = widgets_.topBar->FindChild("Crystals");
    // Without a crystal counter to aim at, the burst ends where it began.
    const Vec2 end = crystals ? crystals->WorldCenter() : start;
    effects_.CoinBurst(start, end, count, 90, {}, "icon_crystal");
}

float MainUIManager::RepeatDelay(int repeat) {
    // The pause shrinks evenly over the first 12 repeats: 0.19 s after the first, 0.14 s after the
    // sixth, 0.08 s from the twelfth on.
    return Lerp(0.2f, 0.08f, std::clamp(static_cast<float>(repeat) / 12.0f, 0.0f, 1.0f));
}

void MainUIManager::FastUpgrade(Node& item) {
    // The previous repeat is stopped first, so a quick second press does not leave two routines
    // buying side by side.
    fastUpgrade_.Stop();
    fastUpgrade_ = routines_.Start(FastUpgradeRoutine(item.Ref()));
}

void MainUIManager::BuyOnceHeld(const NodeRef& item) {
    upgradeEvent.Raise();
    PlaySound(SoundType::Update);
    // The node is looked up after the event, since a handler may have removed the button.
    if (Node* node = item.Get()) BtnEffectSpawn(node->WorldCenter());
}

// The NodeRef is taken by value because the coroutine outlives the call that starts it; a
// reference could dangle after the first wait.
Routine MainUIManager::FastUpgradeRoutine(NodeRef item) {
    // The first purchase does not look at canFastUpgrading, so a short tap still buys once.
    BuyOnceHeld(item);
    co_await WaitSeconds(kFirstRepeatDelay);
    for (int repeat = 1; canFastUpgrading; ++repeat) {
        BuyOnceHeld(item);
        co_await WaitSeconds(RepeatDelay(repeat));
    }
}

void MainUIManager::UpgradeButtonPressed(Node& item, const UpgradeEntity& upgrade, bool enabled) {
    if (!enabled) {
        PlaySound(SoundType::CantUpdate);
        return;
    }
    // Only the address is kept, so the record must outlive the hold. The flag has to be set before
    // the routine reaches its loop, which would otherwise end without a repeat.
    upgradingEntity = &upgrade;
    canFastUpgrading = true;
    FastUpgrade(item);
}

void MainUIManager::UpgradeButtonReleased(bool enabled) {
    (void)enabled;  // a button disabled while held has nothing left to repeat either
    upgradingEntity = nullptr;
    // The routine is not stopped here: its current wait runs out, the loop sees the flag and ends
    // without buying.
    canFastUpgrading = false;
}

void MainUIManager::BtnEffectSpawn(Vec2 position) {
    effects_.ButtonEffect(position);
}

void MainUIManager::UpgradeProgressTextAnim(Node& text) {
    // One time limit serves all texts, so a call within 0.15 s of the last punch is dropped, even
    // for another label.
    if (clockSeconds_ < textAnimUntil_ || DisplayPreferences::Current().reducedMotion) return;
    textAnimUntil_ = clockSeconds_ + kTextPunchSeconds;
    NodeRef ref = text.Ref();
    text.SetScale(1);
    tweens_
        .Punch<Vec2>(
            [ref] {
                return ref ? ref.Get()->Scale() : Vec2{1, 1};
            },
            [ref](Vec2 s) {
                if (Node* n = ref.Get()) n->SetScale(s);
            },
            Vec2{0.1f, 0.1f}, kTextPunchSeconds, 10, 1)
        .SetTarget(this);
}

// ---- the alert window ----

void MainUIManager::ShowAlert(const std::string& text, std::function<void()> onYes) {
    // A new question replaces the action of one still showing. An empty action is allowed: Yes
    // then just closes the alert.
    alertYes_ = std::move(onYes);
    widgets_.alertText->SetText(text);
    widgets_.alert->SetActive(true);
}

void MainUIManager::OpenCloseDrinkWindow(std::function<void()> onDiscard) {
    ShowAlert(L::Localize("Creation.CloseDrinkAlert"), std::move(onDiscard));
}

void MainUIManager::HideAlert() {
    // Clearing the action also frees whatever it captured, on No as well as on Yes.
    alertYes_ = nullptr;
    widgets_.alert->SetActive(false);
}

void MainUIManager::PlaySound(SoundType type) const {
    if (links.playSound) links.playSound(type);
}

}  // namespace qm

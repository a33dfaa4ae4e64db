#pragma once
// The daily bonus: one reward a day along a streak (eight days as shipped). The streak's
// rewards are fixed when it starts, scaled by the earnings then; the next day can be claimed
// 24 hours after the last claim, and a start two days or more after it begins a new streak.
// The streak lives in the core record (DailyBonusHolder) and is saved with it.
//
// Clock rules: the last claim's date is read at every start. A date that cannot be read leaves
// the streak as it is; a date in the future (the clock was set back) counts as a claim made
// just now, so the same day is never granted twice and a wrong clock never locks the bonus
// for longer than a day.
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/player_action.h"
#include "platform/app/link_check.h"
#include "platform/audio/sound_type.h"
#include "platform/math.h"
#include "platform/scene/node.h"
#include "progression/daily_bonus_content.h"
#include "progression/progression_actions.h"

namespace qm {

class Button;
class Clock;
class CoreValuesManager;
class GameManager;
class Label;
class Random;

// Wired once by the composition root, which requires the links CheckLinks lists; unit tests
// leave them empty and every call skips an empty link.
struct DailyBonusLinks {
    std::function<void(bool open)> setWindowOpen;  // the main screen's window protocol and back key
    std::function<bool()> isAnyWindowOpen;
    std::function<bool()> increaseBoxesDone;  // the tutorial step that lets the window open by itself
    std::function<bool()> allLabResearched;
    std::function<void(double points)> giveLabPoints;
    std::function<void(Vec2 from, int coins)> moneyFlyOut;
    std::function<void(SoundType)> playSound;

    void CheckLinks(LinkCheck& check) const {
        check.Require("setWindowOpen", setWindowOpen)
            .Require("isAnyWindowOpen", isAnyWindowOpen)
            .Require("increaseBoxesDone", increaseBoxesDone)
            .Require("allLabResearched", allLabResearched)
            .Require("giveLabPoints", giveLabPoints)
            .Require("moneyFlyOut", moneyFlyOut)
            .Require("playSound", playSound);
    }
};

class DailyBonusManager {
public:
    static constexpr double kDaySeconds = 86400;

    DailyBonusManager(Node& canvas, CoreValuesManager& hub, GameManager& game, const Clock& clock,
                      Random& random, DailyBonusSO table);
    DailyBonusManager(const DailyBonusManager&) = delete;
    DailyBonusManager& operator=(const DailyBonusManager&) = delete;

    DailyBonusLinks links;

    // At start, during the data's preparation: the streak against the clock, then the button.
    void CheckDayReward();
    void CheckDailyRewardBtn();
    // Every frame (unscaled seconds: the countdown is wall time).
    void Timer(float deltaTime);
    // When the welcome-back screen closes: opens by itself when a reward is due.
    void CheckDailyBonus();
    // The main-screen button.
    void OpenFromMenu();
    void CloseWindow();

    std::optional<Refusal> Check(const actions::ClaimDailyBonus&) const;

    bool IsClaimable() const { return timeLeft_ <= 0; }
    bool IsOpen() const { return open_; }
    float TimeLeft() const { return timeLeft_; }
    const DailyBonusSO& Table() const { return table_; }

    struct DayItem {
        Node* root = nullptr;
        Label* title = nullptr;
        Node* icon = nullptr;
        Label* amount = nullptr;
        Node* current = nullptr;  // the frame of the day to claim
        Node* passed = nullptr;   // the tick of a claimed day
    };
    struct Widgets {
        Node* menuButton = nullptr;  // under the main screen's bottom bar
        Label* menuText = nullptr;
        Node* root = nullptr;
        std::vector<DayItem> days;
        Label* countdown = nullptr;
        Button* claimButton = nullptr;
        Label* claimText = nullptr;
        Button* closeButton = nullptr;
    };
    const Widgets& GetWidgets() const { return w_; }
    // Puts the main-screen button on `bar` (the main screen's bottom bar).
    void BuildMenuButton(Node& bar);

private:
    friend struct ActionRunner;
    void Apply(const actions::ClaimDailyBonus&);

    void Build(Node& canvas);
    void GenerateAllDays();
    void PrepareWindow(bool fromMenu, bool isActive);
    void UpdateWindow();
    void SetupMenuBtn(bool isActive);
    std::optional<double> SecondsSinceLastClaim() const;
    void SetLastClaim(double secondsAgo);
    std::string MoneyPicture(double amount) const;
    void Play(SoundType sound);

    CoreValuesManager& hub_;
    GameManager& game_;
    const Clock& clock_;
    Random& random_;
    DailyBonusSO table_;
    Widgets w_;
    float timeLeft_ = 0;
    float textTimer_ = 0;
    float closeIn_ = -1;  // after a claim, the window closes by itself
    bool open_ = false;
    float pulse_ = 0;
};

}  // namespace qm

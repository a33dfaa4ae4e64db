#pragma once
// The level-up window, opened from the main screen's level button: congratulation, three
// hidden prize cards, the player turns one (a video turns all), and taking it completes the
// oldest waiting level, which is what opens the features gated by level.
//
// Only the queue of waiting levels is saved. The cards on the table are not: quitting with
// the window open grants nothing, and the same level waits at the next start.
#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/player_action.h"
#include "platform/app/link_check.h"
#include "platform/audio/sound_type.h"
#include "platform/scene/node.h"
#include "progression/level_reward_content.h"
#include "progression/level_rewards.h"
#include "progression/prize_content.h"
#include "progression/progression_actions.h"

namespace qm {

class Button;
class CoreValuesManager;
class GameManager;
class Label;
class Random;

// The rewarded video that turns every card.
inline constexpr std::string_view kLevelUpPrizesAd = "levelUpPrizes";

// What the window asks of the rest of the game; wired once by the composition root, which
// requires the links CheckLinks lists. Unit tests leave them empty: every call skips an empty
// link (an unwired tutorial check never blocks).
struct LevelUpLinks {
    std::function<bool()> isTutorialShown;           // a tutorial step is on screen
    std::function<void(bool open)> setWindowOpen;    // the main screen's window protocol
    std::function<void(bool visible)> showCounters;  // level bar, money and crystals
    std::function<void(std::string_view ad)> showRewardedAd;
    std::function<void(SoundType)> playSound;
    std::function<bool()> labPrizesOpen;  // research left and its description seen
    std::function<void(double points)> giveLabPoints;
    // Coins or crystals fly from `from` (canvas units) to their counter.
    std::function<void(RewardType kind, Vec2 from)> flyOut;
    std::function<void()> levelCompleted;  // refresh everything gated by level

    void CheckLinks(LinkCheck& check) const {
        check.Require("isTutorialShown", isTutorialShown)
            .Require("setWindowOpen", setWindowOpen)
            .Require("showCounters", showCounters)
            .Require("showRewardedAd", showRewardedAd)
            .Require("flyOut", flyOut)
            .Require("labPrizesOpen", labPrizesOpen)
            .Require("giveLabPoints", giveLabPoints)
            .Require("playSound", playSound)
            .Require("levelCompleted", levelCompleted);
    }
};

class LevelUpManager {
public:
    enum class Phase { Closed, Congrat, Choosing, Turning, Turned, Closing };

    LevelUpManager(Node& canvas, CoreValuesManager& hub, GameManager& game, Random& random,
                   LevelPrizesSO table, LevelUpRewardsSO rewards = {});
    LevelUpManager(const LevelUpManager&) = delete;
    LevelUpManager& operator=(const LevelUpManager&) = delete;

    LevelUpLinks links;

    // Every frame (unscaled seconds: a paused game still shows its prize).
    void Update(float deltaTime);

    // The main screen's level button; a refused opening (a hint on screen) changes nothing.
    void OpenWindow();
    // The ad button: asks for the video; its reward turns every card (RevealAllCards).
    void RevealAllAdBtn();
    void RevealAllCards();
    // The video could not be shown or was skipped: the button is offered again.
    void AdNotShown();

    std::optional<Refusal> Check(const actions::OpenLevelUp&) const;
    std::optional<Refusal> Check(const actions::TurnPrizeCard& a) const;
    std::optional<Refusal> Check(const actions::TakeLevelPrizes&) const;
    std::optional<Refusal> Check(const actions::TakeLevelReward&) const;

    Phase CurrentPhase() const { return phase_; }
    bool IsOpen() const { return phase_ != Phase::Closed; }
    const std::vector<PrizeClass>& Prizes() const { return prizes_; }
    // The fixed rewards of the level being completed (money, crystals, laboratory points).
    struct FixedReward {
        double money = 0;
        int crystals = 0;
        int labPoints = 0;
    };
    FixedReward RewardOfLevel(int level) const;

    struct Card {
        Node* root = nullptr;
        Button* button = nullptr;
        Node* back = nullptr;
        Node* icon = nullptr;
        Node* amount = nullptr;  // a label
        Node* grey = nullptr;
    };
    struct Widgets {
        Node* root = nullptr;
        Node* congrat = nullptr;
        Node* congratLevel = nullptr;  // a label
        std::vector<Node*> effects;
        Node* prizes = nullptr;
        Node* prompt = nullptr;  // a label
        std::array<Card, 3> cards{};
        Node* best = nullptr;
        Button* adButton = nullptr;
        Button* takeButton = nullptr;
        // The level's fixed rewards, taken instead of a card.
        Node* rewards = nullptr;
        std::array<Node*, 3> rewardItems{};  // each: Icon, Text
        Button* collectButton = nullptr;
    };
    const Widgets& GetWidgets() const { return w_; }

    // Timings of the window, seconds.
    static constexpr float kCongratSeconds = 1.6f;
    static constexpr float kLevelTextSwap = 0.6f;  // the old level shrinks away, the new one grows
    static constexpr float kTurnSeconds = 0.4f;
    static constexpr float kGreyedSeconds = 1.5f;

private:
    friend struct ActionRunner;
    void Apply(const actions::OpenLevelUp&);
    void Apply(const actions::TurnPrizeCard& a);
    void Apply(const actions::TakeLevelPrizes&);
    void Apply(const actions::TakeLevelReward&);

    void Build(Node& canvas);
    void PickEffectPictures();
    void SpawnPrizes();
    void SpawnRewards();
    void BuildRewards(Node& prizes);
    void TakeReward();
    void ShowPrize(int card, bool greyed);
    void SetCardsTappable(bool on);
    void GetNeedPrizes();
    void FinishClosing();
    void CompleteLevel();
    void Play(SoundType sound);

    CoreValuesManager& hub_;
    GameManager& game_;
    Random& random_;
    LevelPrizesSO table_;
    LevelUpRewardsSO rewardsTable_;
    Widgets w_;
    Phase phase_ = Phase::Closed;
    float phaseTime_ = 0;
    float shakeTime_ = 0;
    std::vector<int> turning_;  // cards narrowing or widening now
    std::vector<PrizeClass> prizes_;
};

}  // namespace qm

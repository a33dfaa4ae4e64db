#pragma once
// The main screen (wallet, date, level bar) and the frame every window sits in, with the small
// presentation helpers the windows share. It saves nothing.
//
// Every window opens and closes the same way, and the town takes no touches in between:
//     open:  mainUi.SetupWindowLabel(L::Localize("Factory.Label"));   // town stops, title shows
//     close: mainUi.CloseWindowLabel(/*enableEnvironment=*/true);      // town comes back
// Automatic pop-ups check `isAnyWindowOpen` before opening.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/sound_type.h"
#include "platform/app/link_check.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/routine/routine.h"
#include "platform/routine/routine_group.h"
#include "platform/scene/node.h"
#include "shell/main_ui_widgets.h"
#include "shell/packaging_preview.h"
#include "shell/ui_effects.h"

namespace qm {

class Clock;
class CoreValuesManager;
class GameManager;
class TweenManager;
struct DrinkEntity;
struct EconomyEvents;
struct UpgradeEntity;

// What the main screen asks of the rest of the game, wired once by the composition root.
struct MainUiLinks {
    std::function<void(bool blocked)> setTownBlocked;  // the input system's world touches
    std::function<void()> checkForNotifs;              // the event notices, when a window title closes
    std::function<void()> updateGeneralDayEarning;     // the "/min" income figure
    std::function<void()> changeParkedCars;  // optional: parked cars whose pause has passed (none yet)
    std::function<void()> updateFactoriesPart;  // the factories' town view
    std::function<void(SoundType)> playSound;   // the app's sound player
    std::function<void()> showLevelReward;      // the level-up window; unwired: its button stays hidden

    void CheckLinks(LinkCheck& check) const {
        check.Require("setTownBlocked", setTownBlocked)
            .Require("updateGeneralDayEarning", updateGeneralDayEarning)
            .Require("updateFactoriesPart", updateFactoriesPart)
            .Require("playSound", playSound)
            .Require("checkForNotifs", checkForNotifs)
            .Require("showLevelReward", showLevelReward);
    }
};

class MainUIManager {
public:
    // Builds the main screen's widgets under `canvas`. `isAnyWindowOpen` is the scene's one
    // flag, shared with the quit panel and the welcome-back screen.
    MainUIManager(Node& canvas, CoreValuesManager& hub, GameManager& gameManager, EconomyEvents& events,
                  TweenManager& tweens, RoutineScheduler& scheduler, const Clock& clock,
                  bool& isAnyWindowOpen, Random& random);
    ~MainUIManager();
    MainUIManager(const MainUIManager&) = delete;
    MainUIManager& operator=(const MainUIManager&) = delete;

    // ---- wiring and state ----
    MainUiLinks links;
    bool& isAnyWindowOpen;  // some window covers the town
    bool isOfficeOpen = false;
    bool isFactoryOpen = false;
    // A held upgrade button's repeat: the level it keeps buying, the purchase it repeats, and
    // whether it may go on (its window stops it once the next level is out of reach).
    const UpgradeEntity* upgradingEntity = nullptr;
    Event<> upgradeEvent;
    bool canFastUpgrading = false;
    double oldCoinsValue = 0;
    // Colour scales for numbers: numColors[i] up to numRanges[i]; popularity steps.
    std::vector<Color> numColors;
    std::vector<int> numRanges;
    std::vector<int> popularityLevelRanges;
    float uiUpdateDelay = 0.25f;  // seconds between two throttled refreshes of a window
    float canvasWidth = 0;

    // Once the records are ready: the figures start following the wallet and the day tick,
    // and everything on the screen is drawn once.
    void Start();
    // Every frame (scaled seconds): shakes in progress.
    void Update(float deltaTime);

    // ---- figures ----
    // Money counter (animated), crystals, date and level bar.
    void UpdateValues();
    void SetupLvlBar();
    void ShowLevelReward();
    // "{day} {month}" of the game calendar.
    std::string DateText() const;

    // ---- the window protocol ----
    void SetupWindowLabel(const std::string& text);
    void CloseWindowLabel(bool enableEnvironment);
    // Whether the factory window is open (the flag for "any window" is isAnyWindowOpen).
    bool IsAnyWindowOpen() const { return isFactoryOpen; }

    // ---- colours ----
    Color ConvertNumToColor(int n) const;
    static Color GetColorInRange(float value, const std::vector<int>& ranges,
                                 const std::vector<Color>& colors);
    int GetPopularityLevel(float value) const;

    // ---- layout helpers ----
    // Fits a picture of natural size `pictureSize` into the image node's box (see ui_effects.h).
    static void SetupImage(Node& image, const std::string& artId, Vec2 pictureSize, SpriteAlign align);
    static void SetupTextRectSize(Node& text);
    static void SetupImageAccordingToText(Node& image, const Node& text, float add);

    // ---- animations ----
    void ShakeUiItem(Node& item, float total, float decreasePoint, float angle);
    void ShakeMoney();
    void MoneyAnimation(Vec2 start, Vec2 end, int count, float range, bool canAnimating);
    // Crystals burst at `start` and fly to the crystal counter.
    void CrystalAnimation(Vec2 start, int count);
    // One purchase now; while the button stays held, again after 0.3 s and then faster.
    void FastUpgrade(Node& item);
    // The upgrade button's press and release (`enabled`: the button could buy).
    void UpgradeButtonPressed(Node& item, const UpgradeEntity& upgrade, bool enabled);
    void UpgradeButtonReleased(bool enabled);
    void BtnEffectSpawn(Vec2 position);
    void UpgradeProgressTextAnim(Node& text);

    // ---- the alert window ----
    // A yes/no question; "Yes" runs onYes.
    void ShowAlert(const std::string& text, std::function<void()> onYes);
    // Asks whether to discard the drink being composed; "Yes" runs onDiscard.
    void OpenCloseDrinkWindow(std::function<void()> onDiscard);
    void HideAlert();

    // ---- the packaging preview (shared with the drink creator) ----
    PackagingPreview& Preview() { return preview_; }

    MainUiWidgets& Widgets() { return widgets_; }
    Node& Root() const { return *widgets_.root; }
    int CounterSteps() const { return counterSteps_; }

    static constexpr float kCounterStepSeconds = 0.1f;
    static constexpr float kFirstRepeatDelay = 0.3f;
    // Seconds after the n-th repeated purchase of a held upgrade.
    static float RepeatDelay(int repeat);

private:
    // The money counter steps through the difference as plain state advanced by Update:
    // payments come many times a second, and a routine per payment would allocate each time.
    void StartMoneyCounter(double from, double to);
    void AdvanceMoneyCounter(float deltaTime);
    Routine FastUpgradeRoutine(NodeRef item);
    void BuyOnceHeld(const NodeRef& item);
    void SetMoneyText(double amount);
    void PlaySound(SoundType type) const;

    CoreValuesManager& hub_;
    GameManager& gameManager_;
    EconomyEvents& events_;
    TweenManager& tweens_;
    const Clock& clock_;
    Random& random_;
    MainUiWidgets widgets_;
    PackagingPreview preview_;
    UiEffects effects_;
    bool counterShown_ = false;
    bool barBreathing_ = false;
    const void* levelBarKey_ = nullptr;  // tag of the breathing tween
    int counterSteps_ = 0;
    float textAnimUntil_ = -1;
    float clockSeconds_ = 0;
    std::function<void()> alertYes_;
    SubscriptionId moneySubscription_ = 0;
    SubscriptionId daySubscription_ = 0;
    struct MoneyCount {
        bool running = false;
        bool fresh = false;  // started this frame: counts from the next one, as a routine's wait
        double from = 0, to = 0;
        int step = 0;         // the share shown now
        float untilNext = 0;  // seconds to the next share
    } counter_;
    RoutineHandle fastUpgrade_;
    RoutineGroup routines_;  // last: stopped first
};

}  // namespace qm

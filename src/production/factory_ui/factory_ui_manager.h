#pragma once
// The factory window, for one factory at a time: producing, for sale or under construction.
// Purchases go through production; this class decides what shows and when it refreshes, and
// the first factory's tutorial prices. Production awaits the bottle-change animation, which is
// timed by a routine rather than its tweens, so a change takes as long with the window closed.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/factory_sites.h"
#include "core/number_notation.h"
#include "platform/app/link_check.h"
#include "platform/audio/sound_type.h"
#include "platform/event.h"
#include "platform/routine/routine.h"
#include "platform/routine/routine_group.h"
#include "production/factory_ui/factory_ui_widgets.h"
#include "production/factory_view.h"

namespace qm {

class CoreValuesManager;
class EventAnalytics;
class FactoriesManager;
class FactoryScript;
class GameManager;
class InputManager;
class MainUIManager;
class MissionReports;
class TutorManager;
class TweenManager;
class UpgradesManager;
struct EconomyEvents;
struct UpgradeSO;

// What the window asks of features outside production. The sound, the logistics button and the
// mission row are required; the others are optional while their feature (the missions, the office, the
// trends, the reviews, …) is not in the game: an unwired hook is skipped and the controls that
// need it stay hidden.
struct FactoryUiLinks {
    std::function<void(SoundType)> playSound;
    std::function<void(bool shown)> showMissionList;
    std::function<void(std::string_view factoryId)> setHiringTarget;
    std::function<void()> closeTrendsWindow;
    std::function<void()> askRatePrompt;   // the review component's rating prompt
    std::function<void()> askInAppReview;  // the store's in-app review
    std::function<void()> handOutFirstEmployee;
    std::function<void()> checkForNotifs;
    std::function<void()> spawnTutorialMoneyCar;
    std::function<void()> showOffice;  // the office was open underneath: show it again
    std::function<void()> closeOffice;
    std::function<void()> showInterstitialIfDue;
    std::function<void(std::string_view factoryId)> startDrinkCreation;  // unwired: no create button
    std::function<void(std::string_view factoryId)> openMiniGame;
    std::function<void()> showLogisticsButton;

    void CheckLinks(LinkCheck& check) const {
        check.Require("links.playSound", playSound)
            .Require("links.showLogisticsButton", showLogisticsButton)
            .Require("links.showMissionList", showMissionList)
            .Require("links.checkForNotifs", checkForNotifs);
    }
};

class FactoryUIManager final : public IFactoryView {
public:
    FactoryUIManager(Node& canvas, CoreValuesManager& hub, GameManager& gameManager, EconomyEvents& events,
                     FactoriesManager& factories, UpgradesManager& upgrades, MainUIManager& mainUi,
                     InputManager& input, TweenManager& tweens, RoutineScheduler& scheduler);
    ~FactoryUIManager() override;
    FactoryUIManager(const FactoryUIManager&) = delete;
    FactoryUIManager& operator=(const FactoryUIManager&) = delete;

    // ---- wiring ----
    TutorManager* tutorManager = nullptr;
    MissionReports* missionController = nullptr;
    EventAnalytics* analytics = nullptr;          // unwired (unit tests): no events
    FactoryUiLinks links;
    void CheckLinks(LinkCheck& check) const {
        check.Require("tutorManager", tutorManager)
            .Require("analytics", analytics)
            .Require("missionController", missionController);
        links.CheckLinks(check);
    }

    // ---- window state ----
    FactoryEntity* curFactoryEntity = nullptr;  // the factory shown; nullptr while closed
    const FactoryDrinkTypeSO* curFactoryDrinkType = nullptr;
    std::string curFacName;
    bool isWindowOpen = false;
    bool canUpdateUI = false;
    bool isTapsSetuped = false;
    bool m = false;  // every tap the player can afford is already bought
    bool canShowTrigger = false;
    float timer = 2;  // countdown of the production-speed readout
    float boxInMinutes = 0;

    // ---- IFactoryView: what production asks of the window ----
    const FactoryEntity* CurFactoryEntity() const override { return curFactoryEntity; }
    Routine SwitchBottle(TapEntity* tap, float switchingBottleTime) override;
    void MoveBoxToStorage(bool addWaiting) override;
    void UpdateTapsFilling() override;
    void UpdateTaps() override;
    void ClearRepairMarkers() override;
    void UpdateTapBox() override;
    void UpdateStoragePart() override;
    void UpdateBuildingPart() override { UpdateBuildingPart(false); }
    void UpdateUpgradesValues() override;
    void UpdateDrinkTypeValues() override;
    void OpenFactoryWindow(std::string_view factoryId) override;
    void CloseFactoryWindow(bool enableEnv) override;

    // ---- the window's actions ----
    void BuyTap(int tapIndex);
    // Buys one level of the upgrade shown by item `index` (the upgrade button, once).
    void Upgrade(int index);
    // One purchase of the held upgrade (the main screen's hold-to-repeat calls it).
    void UpgradeUpgrade();
    void CloseDrinkButtonPressed();
    void CloseDrinkAlertPressed();
    void CloseStorageTutor();
    void OpenMiniGame(FactoryEntity& factory);

    // ---- refreshers ----
    void UpdateInfoBars();
    void UpdateTextMetrics();
    // Throttled to the main screen's refresh delay; redraws the build panel of a factory not bought.
    void UpdateFactoryValues();
    void UpdateBuildingPart(bool immediately);
    void UpdateHints();
    // Shows the box or storage lesson when the factory shown has reached it.
    void ShowDueLessons();

    // Every frame (scaled seconds) and every fixed step.
    void Update(float deltaTime);
    void FixedUpdate(float fixedDeltaTime);

    // ---- for the main screen, scripts and tests ----
    FactoryWindowWidgets& Widgets() { return widgets_; }
    bool IsBlinking() const { return _isBlinking; }
    bool IsClosingArmed() const { return _isClosing; }
    FactoryScript* CurFactoryScript() const { return curScript_; }

    static constexpr float kCloseDrinkArmSeconds = 2;
    static constexpr float kSpeedReadoutSeconds = 2;

private:
    // Opening, in steps.
    void SubscribeTapDisplay();
    void SetupBuiltFactory();
    void ApplyFirstTapTutorial();
    void SetupDrinkInformation();
    void ReleaseBindings();
    void ShowTutor(TutorsType type, std::vector<Node*> lifted);
    bool TutorDone(TutorsType type) const;
    void CompleteTutor(TutorsType type);
    void PlaySound(SoundType type) const;

    // Parts of the producing view.
    void SetupTaps();
    void SetupTap(int index);
    void SetupUpgradeItems();
    void SetupUpgradeItem(int index);
    void SetupIngredientSlots();
    void SetupStoragePart();
    void UpdateStageBar();
    void UpdateBuildPanel();
    void UpdateConstructionPanel();
    void UpgradeItemPressed(int index);
    void UpgradeItemReleased(int index);
    bool CanBuyUpgrade(int index) const;
    UpgradeEntity* UpgradeAt(int index) const;
    const UpgradeSO* UpgradeSoAt(int index) const;

    // The drops and flying boxes the animations take and hide again.
    void PrepareEffects();
    Routine Blink();
    Routine DisarmCloseDrink();
    Routine MoveBoxRoutine(bool addWaiting);
    Routine DelayedReview(bool inAppReview);

    // What an upgrade item's texts were last built from.
    struct UpgradeItemShown {
        const UpgradeSO* so = nullptr;
        const UpgradeEntity* entity = nullptr;
        int level = 0;
        double value = 0;
        double cost = 0;
        NumberNotation notation = NumberNotation::suffixes;
        char decimalSeparator = '.';
        std::string language;
        bool Shows(const UpgradeSO& shownSo, const UpgradeEntity& upgrade) const;
        void Remember(const UpgradeSO& shownSo, const UpgradeEntity& upgrade);
    };

    CoreValuesManager& hub_;
    GameManager& gameManager_;
    EconomyEvents& events_;
    FactoriesManager& factories_;
    UpgradesManager& upgrades_;
    MainUIManager& mainUi_;
    InputManager& input_;
    TweenManager& tweens_;
    FactoryWindowWidgets widgets_;
    FactoryScript* curScript_ = nullptr;

    bool _isBlinking = false;
    bool _isClosing = false;
    float _updateFactoryValuesTimer = 0;
    float _updateStorageTimer = 0;
    float _updateBuildingTimer = 0;
    bool firstTapTutorial_ = false;  // the first-tap overrides are in force
    bool firstTapShown_ = false;     // the taps' tutorial step has been asked for
    float lastStageFill_ = 0;
    std::vector<SubscriptionId> moneyEarned_;
    SubscriptionId upgradeEventSubscription_ = 0;
    SubscriptionId backBinding_ = 0;
    std::array<UpgradeItemShown, FactoryWindowWidgets::kUpgrades> upgradeItemsShown_{};
    RoutineHandle disarm_;
    RoutineGroup routines_;  // last: stopped first
};

// "Factory." + name + suffix, unless the designers already wrote a whole key ("Factory.Water.Label").
std::string FactoryTextKey(const std::string& name, const char* suffix);

}  // namespace qm

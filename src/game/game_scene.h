#pragma once
// "GameScene", the main scene: the composition root. It owns exactly one instance of every
// manager and window of the main game, loads the designer content, wires everything at start
// (then checks that no required link is missing) and runs the managers' per-frame work in a
// fixed order. The scene is built afresh at every load, after a mini-game too.
#include <functional>
#include <string>

#include "core/core_values_manager.h"
#include "core/economy_events.h"
#include "core/frame_rate_readout.h"
#include "core/game_manager.h"
#include "core/input_manager.h"
#include "core/message_manager.h"
#include "core/quit_panel.h"
#include "core/rate_ui.h"
#include "core/speed_control.h"
#include "game/app_services.h"
#include "game/initializer.h"
#include "game/player_actions.h"
#include "game/wire_lab.h"
#include "game/wire_logistics.h"
#include "game/wire_main_ui.h"
#include "game/wire_production.h"
#include "game/wire_progression.h"
#include "game/wire_quests.h"
#include "game/wire_settings.h"
#include "game/wire_town.h"
#include "persistence/catalogue/lab_element_so.h"
#include "persistence/catalogue/tutor_steps.h"
#include "persistence/json_data_manager.h"
#include "persistence/welcome_screen_manager.h"
#include "platform/app/link_check.h"
#include "platform/app/scene.h"
#include "production/catalogue/production_content.h"

namespace qm {

class App;
class AudioManager;
class Clock;
class FileStore;
class PreferenceStore;
class Random;

class GameScene final : public Scene {
public:
    static constexpr const char* kName = "GameScene";
    // Exit code of an app whose content cannot be loaded.
    static constexpr int kExitBadContent = 5;
    // Exit code of an app whose scene was wired with a required link missing.
    static constexpr int kExitMissingLinks = 6;

    GameScene(App& app, const Clock& clock, FileStore& files, PreferenceStore& prefs, Random& random,
              std::string contentDir);
    ~GameScene() override;

    void Start() override;
    void Update(const GameTime& time) override;
    void FixedUpdate(const GameTime& time) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    bool IsStarted() const { return started_; }
    // Why Start stopped short ("" after a good start or before it).
    const std::string& StartError() const { return startError_; }
    // Every required link of the scene that is empty now (named "<owner>.<link>").
    MissingLinks CheckLinks() const;

    // Runs after the wiring and before the links are checked: a test removes a link here.
    std::function<void(GameScene&)> onWired;

    // For scripts, tests and the managers added later.
    CoreValuesManager& Hub() { return hub_; }
    GameManager& Game() { return gameManager_; }
    EconomyEvents& Events() { return events_; }
    InputManager& Input() { return inputManager_; }
    QuitPanel& Quit() { return quitPanel_; }
    MessageManager& Messages() { return messageManager_; }
    RateUI& Rate() { return rateUI_; }
    JsonDataManager& Data() { return jsonDataManager_; }
    WelcomeScreenManager& Welcome() { return welcomeScreen_; }
    SpeedControl& Speed() { return speedControl_; }
    TownWiring& Town() { return town_; }
    MainUiWiring& MainScreen() { return mainUi_; }
    ProductionWiring& Production() { return production_; }
    LogisticsWiring& Logistics() { return logistics_; }
    ProgressionWiring& Progression() { return progression_; }
    LabWiring& Lab() { return lab_; }
    QuestsWiring& Quests() { return quests_; }
    SettingsWiring& Settings() { return settings_; }
    // The app's services as this start found them.
    const AppServices& Services() const { return services_; }
    Initializer& Initialize() { return initializer_; }
    // The app's sound player, linked to this scene's switches from the start on.
    AudioManager* Sound() const { return services_.sound; }
    // What scripts and the simulator issue: the player's actions, checked by their owners.
    PlayerActions& Actions() { return actions_; }
    // The main screen's "a window is open" flag, shared with the quit panel and the welcome screen.
    bool& IsAnyWindowOpen() { return isAnyWindowOpen_; }

private:
    bool LoadContent();
    void WireCore();
    void WirePersistence();
    void WireSound();
    // Logs every missing link and stops the start; true when none is missing.
    bool LinksComplete();

    App& app_;
    std::string contentDir_;
    bool started_ = false;
    std::string startError_;
    AppServices services_;  // found again at every start: they outlive the scene
    bool isAnyWindowOpen_ = false;

    // The hub first: everything below points into it, so it goes last. Content bound into the
    // hub's catalogues (sites, lab elements) holds pointers into it and is never copied.
    CoreValuesManager hub_;
    ProductionContent productionContent_;
    std::vector<LabElementSO> labElements_;
    std::vector<TutorStepSO> tutorSteps_;
    EconomyEvents events_;
    GameManager gameManager_;
    InputManager inputManager_;
    RateUI rateUI_;
    QuitPanel quitPanel_;
    MessageManager messageManager_;
    FrameRateReadout frameRate_;
    SpeedControl speedControl_;
    JsonDataManager jsonDataManager_;
    WelcomeScreenManager welcomeScreen_;
    SubscriptionId welcomeBackBinding_ = 0;
    TownWiring town_;                // the town, its camera and the tutorial
    MainUiWiring mainUi_;            // the main screen and the window protocol
    ProductionWiring production_;    // factories, drinks (and the day tick), upgrades, the factory window
    LogisticsWiring logistics_;      // physics world, roads, vehicles, the truck fleet and its window
    ProgressionWiring progression_;  // the level-up window and its prize cards, the daily bonus
    LabWiring lab_;                  // the laboratory's research, window and button
    QuestsWiring quests_;            // quests, the quest board, the missions and their row
    SettingsWiring settings_;        // the player's settings, their window and the navigation bar
    Initializer initializer_;
    PlayerActions actions_{production_.Factories(), production_.Upgrades(), progression_, lab_, quests_,
                           services_.sound, settings_.Settings()};
};

}  // namespace qm

/*
 * Joins the stored settings, their window and the factory navigation bar to the app, the main
 * screen, production and the town. The settings object exists from construction, so Load can run
 * long before Setup creates the window and the bar. The bar knows factories by id; its callbacks
 * turn an id into a tap, a build check or a camera flight. They hold references to Setup's
 * arguments, which must outlive them.
 */
#include "game/wire_settings.h"

#include "core/core_values_manager.h"
#include "game/wire_production.h"
#include "game/wire_town.h"
#include "platform/app/app.h"
#include "platform/app/game_time.h"
#include "platform/app/link_check.h"
#include "production/factories_manager.h"
#include "production/factory_script.h"
#include "production/production_actions.h"
#include "shell/main_ui_manager.h"

namespace qm {
namespace {

// Navigation to a factory: 0.1 s, then the flight, then half a second following its plot.
constexpr float kFocusDelay = 0.1f;
constexpr float kFocusSeconds = 0.5f;

}  // namespace

SettingsWiring::SettingsWiring(App& app, CoreValuesManager& hub, PreferenceStore& prefs,
                               bool& isAnyWindowOpen)
    : app_(app), hub_(hub), isAnyWindowOpen_(isAnyWindowOpen), settings_(prefs) {}

SettingsWiring::~SettingsWiring() = default;

void SettingsWiring::Load() {
    settings_.Load();
}

void SettingsWiring::Setup(MainUIManager& mainUi, ProductionWiring& production, TownWiring& town,
                           InputManager& input, AudioManager* sound) {
    settings_.links.quitApp = [this] { app_.RequestQuit(); };
    settings_.links.refreshFigures = [&mainUi] { mainUi.UpdateValues(); };

    window_ = std::make_unique<SettingsUIManager>(app_.SceneCanvas(), settings_, mainUi, input);
    window_->links.sound = sound;
    window_->links.setTimeScale = [this](float t) { app_.SetTimeScale(t); };

    // The number of factories is read once, here, so the hub's game properties must be filled
    // before Setup.
    navigation_ = std::make_unique<NavigationBar>(mainUi.Root(), hub_, hub_.gameProperties.factoriesCount,
                                                  isAnyWindowOpen_);
    // The window is made above, before the bar that opens it, so window_ is set whenever this
    // runs.
    navigation_->openSettings = [this] { window_->OpenSettings(); };
    navigation_->isHintShown = [&town] { return town.Tutor().ShownStep().has_value(); };
    FactoriesManager& factories = production.Factories();
    NavigationLinks& links = navigation_->links;
    // As a tap on the site: the next site to unlock has no window and only shows its level.
    links.openFactoryWindow = [&factories](std::string_view id) {
        // An id without a factory script is ignored.
        if (FactoryScript* site = factories.FindFactory(id)) site->Tap();
    };
    links.canBuild = [&factories](std::string_view id) {
        // Check answers with a value when building is refused, so an empty result means the
        // factory can be built.
        return !factories.Check(actions::StartBuilding{std::string(id)}).has_value();
    };
    links.focusCamera = [&town](std::string_view id) {
        const FactorySiteLayoutSO* site = town.Layout().FindFactory(id);
        if (!site) return;
        // The position is copied into the target's callback. The follower calls it after this
        // function has returned, when a reference to a local would be dead.
        const Vec3 at = site->position.World(0);
        town.Follower().PlaceCameraTarget(CameraTarget{[at] { return std::optional<Vec3>(at); }, nullptr},
                                          kFocusDelay, kFocusSeconds);
    };
}

void SettingsWiring::CheckLinks(MissingLinks& missing) const {
    CheckLinksOf(missing, "SettingsManager", settings_.links);
    // Before Setup the settings' links are the only ones examined, since the window and the bar do
    // not exist yet.
    if (window_) CheckLinksOf(missing, "SettingsUIManager", window_->links);
    if (navigation_) CheckLinksOf(missing, "NavigationBar", *navigation_);
}

void SettingsWiring::Update(const GameTime& time) {
    // The bar runs on scaled time, so its pace follows the time scale, unlike the windows that use
    // unscaled time.
    if (navigation_) navigation_->Update(time.deltaTime);
}

}  // namespace qm

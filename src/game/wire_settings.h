#pragma once
// The settings and the factory navigation bar in the running game. GameScene owns one
// SettingsWiring and calls it at fixed moments:
//
//   Load     first of the start, before anything is formatted or drawn: the stored settings
//   Setup    after the main screen, production and the town: the window and the bar, wired
//   Update   every frame
#include <memory>

#include "shell/navigation/navigation_bar.h"
#include "shell/settings/settings_manager.h"
#include "shell/settings/settings_ui_manager.h"

namespace qm {

class App;
class AudioManager;
class CoreValuesManager;
class InputManager;
class MissingLinks;
class MainUIManager;
class PreferenceStore;
class ProductionWiring;
class TownWiring;
struct GameTime;

class SettingsWiring {
public:
    SettingsWiring(App& app, CoreValuesManager& hub, PreferenceStore& prefs, bool& isAnyWindowOpen);
    ~SettingsWiring();
    SettingsWiring(const SettingsWiring&) = delete;
    SettingsWiring& operator=(const SettingsWiring&) = delete;

    void Load();
    void Setup(MainUIManager& mainUi, ProductionWiring& production, TownWiring& town, InputManager& input,
               AudioManager* sound);
    void CheckLinks(MissingLinks& missing) const;
    void Update(const GameTime& time);

    SettingsManager& Settings() { return settings_; }
    // Null before Setup.
    SettingsUIManager* Window() const { return window_.get(); }
    NavigationBar* Navigation() const { return navigation_.get(); }

private:
    App& app_;
    CoreValuesManager& hub_;
    bool& isAnyWindowOpen_;
    SettingsManager settings_;
    std::unique_ptr<SettingsUIManager> window_;
    std::unique_ptr<NavigationBar> navigation_;
};

}  // namespace qm

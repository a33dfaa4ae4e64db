#pragma once
// The main screen in the running game: the main screen manager with its widgets, the shared
// packaging pictures, the localization tables, and the core's small utilities placed on the
// screen (quit panel, toasts, and with --dev the frame-rate readout and speed slider). GameScene owns one
// MainUiWiring and calls it at fixed moments:
//
//   LoadContent  inside the scene's content loading (localization, content/art/packagings.json,
//                content/ui/fly_effects.json)
//   Setup        before the data is prepared: builds the widgets and wires the links
//   Start        the records are read: the first refresh of every figure
//   Update       every frame
//   FixedUpdate  every fixed step: the fly effects
#include <memory>
#include <vector>

#include "shell/effects/effect_manager.h"
#include "shell/main_ui_manager.h"
#include "shell/packaging_preview.h"

namespace qm {

class App;
class Clock;
class ContentFolder;
class CoreValuesManager;
class FrameRateReadout;
class GameManager;
class MessageManager;
class MissingLinks;
class Random;
class SpeedControl;
struct EconomyEvents;
struct GameTime;

// The core's developer tools the main screen places in its corner.
struct CoreUtilities {
    FrameRateReadout& frameRate;
    SpeedControl& speedControl;
};

class MainUiWiring {
public:
    MainUiWiring(App& app, CoreValuesManager& hub, GameManager& gameManager, EconomyEvents& events,
                 const Clock& clock, Random& random, bool& isAnyWindowOpen);
    ~MainUiWiring();
    MainUiWiring(const MainUiWiring&) = delete;
    MainUiWiring& operator=(const MainUiWiring&) = delete;

    // The required links of what this wiring owns, after Setup.
    void CheckLinks(MissingLinks& missing) const;
    void LoadContent(const ContentFolder& folder);
    void Setup(const CoreUtilities& utilities);
    void Start();
    void Update(const GameTime& time);
    void FixedUpdate(const GameTime& time);

    // Null before Setup.
    MainUIManager* MainUi() const { return mainUi_.get(); }
    // The money and crystal effects flying to the counters; null before Setup.
    EffectManager* Effects() const { return effects_.get(); }

private:
    void PlaceUtilities(const CoreUtilities& utilities);

    App& app_;
    CoreValuesManager& hub_;
    GameManager& gameManager_;
    EconomyEvents& events_;
    const Clock& clock_;
    Random& random_;
    bool& isAnyWindowOpen_;
    std::vector<PackagingArtSO> packagingArt_;
    std::unique_ptr<MainUIManager> mainUi_;
    FlyEffectsSO flyLooks_;
    std::unique_ptr<EffectManager> effects_;  // flies on the main screen: goes first
    Node* speedControl_ = nullptr;            // hidden while a window covers the screen
    bool devTools_ = false;                   // --dev: the speed slider and the frame counter show
};

}  // namespace qm

#pragma once
// Production in the running game: the factories, drinks and upgrades managers, the factory
// window, the icons over the sites, the event notices that point at factories, and the outside services production leans on (remote
// configuration, analytics, the play-minute counter). GameScene owns one ProductionWiring
// and calls it at fixed moments:
//
//   LoadContent       inside the scene's content loading (content/ui/factory_icons.json,
//                     content/notices/notices.json)
//   Setup             before the data is prepared: sites, catalogues, the window, and the
//                     preparation steps production runs (factories, prices, upgrades)
//   AfterPreparation  the records are read: managers and services start, icons show the boxes
//   Update / FixedUpdate  every frame / fixed step
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/services/desktop_remote_config.h"
#include "platform/services/file_analytics.h"
#include "platform/services/reachability.h"
#include "production/factories_manager.h"
#include "production/factory_ui/factor_env_icon_script.h"
#include "production/factory_ui/factory_icons_so.h"
#include "production/factory_ui/factory_ui_manager.h"
#include "production/notices/notifs_manager.h"
#include "production/pricing/drinks_manager.h"
#include "production/upgrades/upgrades_manager.h"
#include "services/appmetrica_time_tracking.h"
#include "services/firebase_init.h"

namespace qm {

class App;
class Clock;
class ContentFolder;
class CoreValuesManager;
class GameManager;
class InputManager;
class JsonDataManager;
class MainUIManager;
class MissingLinks;
class PreferenceStore;
class Random;
class TownWiring;
struct EconomyEvents;
struct GameTime;
struct ProductionContent;

class ProductionWiring {
public:
    ProductionWiring(App& app, CoreValuesManager& hub, GameManager& gameManager, EconomyEvents& events,
                     PreferenceStore& prefs, const Clock& clock, Random& random, bool& isAnyWindowOpen);
    ~ProductionWiring();
    ProductionWiring(const ProductionWiring&) = delete;
    ProductionWiring& operator=(const ProductionWiring&) = delete;

    // The required links of what this wiring owns, after Setup.
    void CheckLinks(MissingLinks& missing) const;
    void LoadContent(const ContentFolder& folder);
    // The town is set up after this (its sites read the factories), so only its tutorial and
    // its links are used here.
    void Setup(const ProductionContent& content, MainUIManager& mainUi, InputManager& input,
               JsonDataManager& data, TownWiring& town);
    void AfterPreparation();
    void Update(const GameTime& time);
    void FixedUpdate(const GameTime& time);

    FactoriesManager& Factories() { return factories_; }
    DrinksManager& Drinks() { return drinks_; }
    UpgradesManager& Upgrades() { return upgrades_; }
    FirebaseInit& Firebase() { return firebase_; }
    // Null before Setup.
    FactoryUIManager* Window() const { return window_.get(); }
    NotifsManager* Notices() const { return notifs_.get(); }
    FactorEnvIconScript* Icon(std::size_t site) const {
        return site < icons_.size() ? icons_[site].get() : nullptr;
    }

private:
    void Simulate(const GameTime& time);
    void WireTutor(TutorManager& tutor);
    void WireNotices(MainUIManager& mainUi);
    void WirePreparation(JsonDataManager& data);
    void WireServices(JsonDataManager& data);

    App& app_;
    CoreValuesManager& hub_;
    GameManager& gameManager_;
    EconomyEvents& events_;
    Random& random_;
    bool& isAnyWindowOpen_;
    TownWiring* town_ = nullptr;     // set by Setup
    MainUIManager* mainUi_ = nullptr;  // set by Setup
    FactoryIconsSO iconLooks_;
    NotifsSO notifsContent_;

    DesktopReachability reachability_;
    DesktopRemoteConfig remoteConfig_;
    std::unique_ptr<FileAnalytics> analytics_;
    FirebaseInit firebase_;
    AppmetricaTimeTracking timeTracking_;

    FactoriesManager factories_;
    UpgradesManager upgrades_;
    DrinksManager drinks_;
    std::unique_ptr<FactoryUIManager> window_;
    std::unique_ptr<NotifsManager> notifs_;  // opens the window: goes first
    std::vector<std::unique_ptr<FactorEnvIconScript>> icons_;
};

}  // namespace qm

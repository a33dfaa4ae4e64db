#include "game/wire_logistics.h"

#include <string_view>

#include "catalogue/factory_sites.h"
#include "core/core_values_manager.h"
#include "game/wire_production.h"
#include "game/wire_town.h"
#include "logistics/trucks/truck_script.h"
#include "platform/app/app.h"
#include "platform/app/game_time.h"
#include "platform/content/content_folder.h"
#include "platform/log.h"
#include "services/appmetrica_init.h"
#include "shell/main_ui_manager.h"

namespace qm {

LogisticsWiring::LogisticsWiring(App& app, CoreValuesManager& hub, EconomyEvents& events, Random& random)
    : app_(app), hub_(hub), events_(events), random_(random) {}

LogisticsWiring::~LogisticsWiring() {
    window_.reset();
    logistics_.reset();  // its vehicles and triggers leave the world before the world goes
}

void LogisticsWiring::LoadContent(const ContentFolder& folder, const FactorySitesCatalogue& sites) {
    std::vector<std::string> ids;
    for (const FactorySiteSO& site : sites.sites)
        ids.push_back(site.mId);
    graph_ = LoadRoadGraph(folder, ids);
    models_ = LoadVehicleModels(folder);
    settings_ = LoadLogisticsSettings(folder);
}

void LogisticsWiring::Setup(ProductionWiring& production, TownWiring& town, MainUIManager& mainUi,
                            InputManager& input) {
    town_ = &town;
    logistics_ = std::make_unique<TownLogistics>(world_, &town.World().town, hub_, production.Factories(),
                                                 events_, app_.Routines(), random_);
    logistics_->Build(graph_, models_, settings_);
    TransportManager& transport = logistics_->Transport();
    logistics_->Loading().links.isStorAd = [&transport] { return transport.IsTruckAdOn(); };

    window_ =
        std::make_unique<TransportUIManager>(app_.SceneCanvas(), hub_, events_, transport,
                                             production.Upgrades(), settings_.infoBars, &mainUi, &input);
    window_->tutorManager = &town.Tutor();
    window_->analytics = &AppmetricaInit::Port();
    MainUIManager* screen = &mainUi;
    window_->links.playSound = [screen](SoundType type) {
        if (screen->links.playSound) screen->links.playSound(type);
    };
    transport.links.fleetChanged = [this] { window_->Refresh(); };
    WireFleetUpgrades(production);
    WireTutorialTruck(town);

    // The logistics building opens the window; other buildings keep whatever opened them.
    auto previous = town.openBuilding;
    town.openBuilding = [this, previous](std::string_view id) {
        if (id == kLogisticsBuildingId) {
            window_->OpenWindow();
        } else if (previous) {
            previous(id);
        }
    };
    if (FactoryUIManager* factoryWindow = production.Window())
        factoryWindow->links.showLogisticsButton = [this] { window_->ShowLogisticsButton(); };
}

// The fleet upgrades change the fleet, the trucks on the map and the pools.
void LogisticsWiring::WireFleetUpgrades(ProductionWiring& production) {
    TransportManager& transport = logistics_->Transport();
    TransportUpgradeLinks& links = production.Upgrades().transportLinks;
    links.refreshFreeTrucks = [&transport] { transport.RefreshFreeTrucks(); };
    links.growVehiclePool = [&transport](int trucks) { transport.GrowFleetPool(trucks); };
    links.applyTruckSpeed = [&transport](float speed) { transport.ApplyTruckSpeed(speed); };
    links.applyTruckCapacity = [&transport](int capacity) { transport.ApplyTruckCapacity(capacity); };
    // Until the ad offers join the game, the storage boost is the fleet's own flag.
    links.isStorAd = [&transport] { return transport.IsTruckAdOn(); };
    links.refreshTransportWindow = [this] { window_->Refresh(); };
}

// The truck lesson: the camera follows the first truck and the step ends after a few seconds.
void LogisticsWiring::WireTutorialTruck(TownWiring& town) {
    TransportManager& transport = logistics_->Transport();
    CameraFollower* follower = &town.Follower();
    transport.links.followCab = [this, follower](Vehicle& cab) {
        tutorialCab_ = &cab;
        CameraTarget target;
        Vehicle* followed = &cab;
        target.position = [followed]() -> std::optional<Vec3> {
            if (!followed->IsActive()) return std::nullopt;
            return FromGround(followed->Position());
        };
        follower->PlaceCameraTarget(std::move(target), 0, TutorsType::truck);
    };
    TutorManager* tutor = &town.Tutor();
    transport.links.getTutorState = [tutor](TutorsType type) { return tutor->GetTutorState(type); };
    transport.links.closeTutorViewed = [tutor] {
        if (tutor->ShownStep() == TutorsType::truck) tutor->CloseTutorViewed();
    };
    transport.links.releaseCamera = [follower] { follower->StopFocusing(); };
}

// The lesson's step is closed by the camera once it has shown the truck. Should the step never
// have come on screen (another hint was up), the fleet would wait for it for ever; once the
// lesson's truck is back the step counts as done.
void LogisticsWiring::EndTutorialTruckIfLost() {
    if (!tutorialCab_ || tutorialCab_->IsActive()) return;
    tutorialCab_ = nullptr;
    TutorManager& tutor = town_->Tutor();
    if (!tutor.GetTutorState(TutorsType::truck)) {
        log::Info("The truck lesson's truck is back without its hint: the lesson counts as done");
        tutor.ChangeTutorStatus(TutorsType::truck, true);
    }
}

void LogisticsWiring::AfterPreparation() {
    if (!logistics_) return;
    logistics_->Start();
    window_->Start();
}

void LogisticsWiring::Update(const GameTime& time) {
    if (!logistics_) return;
    logistics_->Update(time.deltaTime);
    EndTutorialTruckIfLost();
}

void LogisticsWiring::FixedUpdate(const GameTime& time) {
    if (!logistics_) return;
    logistics_->FixedUpdate(time.fixedDeltaTime);
    window_->FixedUpdate();
}

}  // namespace qm

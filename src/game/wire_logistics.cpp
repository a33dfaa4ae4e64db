/*
 * Builds the truck fleet and its window and joins them by callbacks to production, the town, the
 * tutorial and the main screen. Loaded content waits in members until Setup hands it to the fleet,
 * and the frame calls then drive fleet and window together. Setup needs production's factories,
 * notices and window, and the town's tutor and camera follower, to exist already. The links
 * capture raw pointers and references, so each one is good only while its target lives.
 */
#include "game/wire_logistics.h"

#include <string_view>

#include "catalogue/factory_sites.h"
#include "core/core_values_manager.h"
#include "game/wire_production.h"
#include "game/wire_town.h"
#include "logistics/trucks/truck_script.h"
#include "platform/app/app.h"
#include "platform/app/game_time.h"
#include "platform/app/link_check.h"
#include "platform/content/content_folder.h"
#include "services/appmetrica_init.h"
#include "shell/main_ui_manager.h"

namespace qm {

LogisticsWiring::LogisticsWiring(App& app, CoreValuesManager& hub, EconomyEvents& events, Random& random)
    : app_(app), hub_(hub), events_(events), random_(random) {}

LogisticsWiring::~LogisticsWiring() {
    // The window holds a reference to the transport manager inside logistics_, so it has to go
    // before its owner.
    window_.reset();
    logistics_.reset();  // its vehicles and triggers leave the world before the world goes
}

void LogisticsWiring::CheckLinks(MissingLinks& missing) const {
    CheckLinksOf(missing, "TutorialTruckWatch", tutorialTruck_);
    // The tutorial watch is a plain member and can be checked at any time; the two pointers are
    // dereferenced below, hence the early return.
    if (!logistics_ || !window_) return missing.Add("LogisticsWiring", "logistics");  // Setup did not run
    CheckLinksOf(missing, "TransportManager", logistics_->Transport().links);
    CheckLinksOf(missing, "FactoryTruckLoading", logistics_->Loading().links);
    CheckLinksOf(missing, "TransportUIManager", *window_);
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
    // world_ is passed on while the fleet puts bodies into it; as a member declared earlier, it
    // outlives logistics_.
    logistics_ = std::make_unique<TownLogistics>(world_, &town.World().town, hub_, production.Factories(),
                                                 events_, app_.Routines(), random_);
    logistics_->Build(graph_, models_, settings_);
    TransportManager& transport = logistics_->Transport();
    // Asked at every call, so the loading at the gates and the upgrades in WireFleetUpgrades
    // follow one flag.
    logistics_->Loading().links.isStorAd = [&transport] { return transport.IsTruckAdOn(); };
    NotifsManager* notifs = production.Notices();
    logistics_->Loading().links.checkNotifs = [notifs] { notifs->CheckForNotifs(); };

    window_ =
        std::make_unique<TransportUIManager>(app_.SceneCanvas(), hub_, events_, transport,
                                             production.Upgrades(), settings_.infoBars, &mainUi, &input);
    window_->tutorManager = &town.Tutor();
    window_->analytics = &AppmetricaInit::Port();
    MainUIManager* screen = &mainUi;
    // The screen's sound link is looked up at each play instead of being copied here, so one
    // assigned after Setup still works, and an empty one means silence.
    window_->links.playSound = [screen](SoundType type) {
        if (screen->links.playSound) screen->links.playSound(type);
    };
    // Refresh is called on window_ without a null check, so this link is set only once the window
    // exists.
    transport.links.fleetChanged = [this] { window_->Refresh(); };
    WireFleetUpgrades(production);
    WireTutorialTruck(town);

    // The logistics building opens the window (the laboratory and the office have none yet).
    town.links.openBuilding = [this](std::string_view id) {
        // Other ids do nothing here. The assignment replaces any earlier handler, so
        // OfficeWiring::Setup, which wraps this one and passes foreign ids on to it, has to run
        // later.
        if (id == kLogisticsBuildingId) window_->OpenWindow();
    };
    production.Window()->links.showLogisticsButton = [this] { window_->ShowLogisticsButton(); };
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
        tutorialTruck_.Follow(cab);
        CameraTarget target;
        Vehicle* followed = &cab;
        // The camera asks for the position anew each time. Once the vehicle is inactive the answer
        // is empty, so the camera is not given the place of a truck that has left the map.
        target.position = [followed]() -> std::optional<Vec3> {
            if (!followed->IsActive()) return std::nullopt;
            return FromGround(followed->Position());
        };
        follower->PlaceCameraTarget(std::move(target), 0, TutorsType::truck);
    };
    TutorManager* tutor = &town.Tutor();
    transport.links.getTutorState = [tutor](TutorsType type) { return tutor->GetTutorState(type); };
    transport.links.closeTutorViewed = [tutor] {
        // Only the truck hint is closed. With another step on screen, or none, the call leaves the
        // tutorial alone.
        if (tutor->ShownStep() == TutorsType::truck) tutor->CloseTutorViewed();
    };
    transport.links.releaseCamera = [follower] { follower->StopFocusing(); };
    tutorialTruck_.links.getTutorState = transport.links.getTutorState;
    tutorialTruck_.links.completeTutor = [tutor](TutorsType type) { tutor->ChangeTutorStatus(type, true); };
}

void LogisticsWiring::AfterPreparation() {
    // Setup creates logistics_ and window_ together, so this one test covers both.
    if (!logistics_) return;
    logistics_->Start();
    window_->Start();
}

void LogisticsWiring::Update(const GameTime& time) {
    if (!logistics_) return;
    logistics_->Update(time.deltaTime);
    // Runs after the fleet's update, so the watch sees the truck as this frame left it.
    tutorialTruck_.Update();
}

void LogisticsWiring::FixedUpdate(const GameTime& time) {
    if (!logistics_) return;
    logistics_->FixedUpdate(time.fixedDeltaTime, time.frameDeltaTime);
    window_->FixedUpdate();
}

}  // namespace qm

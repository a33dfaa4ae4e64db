#pragma once
// Logistics in the running game: the scene's physics world, the town's road graph with its
// triggers, the vehicle pools, the truck fleet with the loading at the gates, and the
// logistics window. GameScene owns one LogisticsWiring and calls it at fixed moments:
//
//   LoadContent       inside the scene's content loading (content/town/road_graph.json,
//                     vehicles.json, logistics.json), checked against the factory sites
//   Setup             before the data is prepared (preparation grows the truck pools), after
//                     production's Setup (the factory sites exist)
//   AfterPreparation  the records are read: pools filled to the fleet, the fleet starts
//   Update / FixedUpdate  every frame / fixed step (vehicles move, then the world steps)
#include <memory>
#include <string>
#include <vector>

#include "logistics/road/road_graph_so.h"
#include "logistics/town_logistics.h"
#include "logistics/trucks/logistics_settings.h"
#include "logistics/trucks/transport_ui_manager.h"
#include "logistics/trucks/tutorial_truck_watch.h"
#include "logistics/vehicles/vehicle_model.h"
#include "platform/physics/physics_world.h"

namespace qm {

class App;
class ContentFolder;
class CoreValuesManager;
class InputManager;
class MainUIManager;
class MissingLinks;
class ProductionWiring;
class Random;
class TownWiring;
struct EconomyEvents;
struct FactorySitesCatalogue;
struct GameTime;

class LogisticsWiring {
public:
    LogisticsWiring(App& app, CoreValuesManager& hub, EconomyEvents& events, Random& random);
    ~LogisticsWiring();
    LogisticsWiring(const LogisticsWiring&) = delete;
    LogisticsWiring& operator=(const LogisticsWiring&) = delete;

    // The required links of what this wiring owns, after Setup.
    void CheckLinks(MissingLinks& missing) const;
    void LoadContent(const ContentFolder& folder, const FactorySitesCatalogue& sites);
    void Setup(ProductionWiring& production, TownWiring& town, MainUIManager& mainUi, InputManager& input);
    void AfterPreparation();
    void Update(const GameTime& time);
    void FixedUpdate(const GameTime& time);

    PhysicsWorld& World() { return world_; }
    // Null before Setup.
    TownLogistics* Logistics() const { return logistics_.get(); }
    TransportUIManager* Window() const { return window_.get(); }

private:
    void WireFleetUpgrades(ProductionWiring& production);
    void WireTutorialTruck(TownWiring& town);

    App& app_;
    CoreValuesManager& hub_;
    EconomyEvents& events_;
    Random& random_;
    RoadGraphSO graph_;
    VehicleModelsSO models_;
    LogisticsSO settings_;
    PhysicsWorld world_;  // before everything that has bodies in it
    std::unique_ptr<TownLogistics> logistics_;
    std::unique_ptr<TransportUIManager> window_;
    TutorialTruckWatch tutorialTruck_;
};

}  // namespace qm

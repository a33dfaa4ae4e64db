#pragma once
// The logistics of the town as one piece: the live road graph with its triggers, the path
// objects at its ends (factories, exits, the truck manager), the vehicle pools, the truck
// fleet and the loading at the factories' gates, built from the designer data. The game owns
// one (with the scene's physics world) and drives it each frame and each fixed step; the
// headless tools and tests drive it the same way.
#include <memory>
#include <string_view>
#include <vector>

#include "logistics/road/path_finder.h"
#include "logistics/road/road_graph.h"
#include "logistics/road/road_graph_so.h"
#include "logistics/road/route_records.h"
#include "logistics/trucks/factory_path_object.h"
#include "logistics/trucks/game_zone_exit_script.h"
#include "logistics/trucks/logistics_settings.h"
#include "logistics/trucks/transport_manager.h"
#include "logistics/vehicles/vehicle_model.h"
#include "logistics/vehicles/vehicles_pool.h"
#include "platform/app/game_time.h"
#include "production/factory_truck_loading.h"

namespace qm {

class CoreValuesManager;
class FactoriesManager;
class PhysicsWorld;
class TownModel;
struct EconomyEvents;

// Pool tags of the town cars (their manager comes with the traffic).
inline constexpr std::string_view kCarPoolTag = "car";
inline constexpr std::string_view kMoneyCarPoolTag = "money_car";

class TownLogistics {
public:
    TownLogistics(PhysicsWorld& world, TownModel* town, CoreValuesManager& hub, FactoriesManager& factories,
                  EconomyEvents& events, RoutineScheduler& scheduler, Random& random);
    ~TownLogistics();
    TownLogistics(const TownLogistics&) = delete;
    TownLogistics& operator=(const TownLogistics&) = delete;

    // Builds everything from the designer data (already validated). The factories' sites must
    // exist; the pools are described but not filled until Start.
    void Build(const RoadGraphSO& graph, const VehicleModelsSO& models, const LogisticsSO& settings);
    // After the data is prepared: fills the pools (trucks to the fleet size) and starts the fleet.
    void Start();
    void Stop();

    // Every frame: the vehicles' speed changes and look ahead, the loadings, the vehicles' looks.
    void Update(float deltaTime);
    // Every fixed step: the vehicles move, then the world steps (its triggers fire after it).
    // When the step's frame spans several steps (a high time scale), the speed changes, look
    // ahead and loadings run before every step instead of once a frame, so vehicles brake,
    // queue and load in the same game time at any speed.
    void FixedUpdate(float fixedDeltaTime, float frameDeltaTime = 0);

    PhysicsWorld& World() { return world_; }
    RoadGraph& Graph() { return graph_; }
    PathFinder& Paths() { return paths_; }
    VehiclesPool& Pool() { return pool_; }
    FactoryTruckLoading& Loading() { return loading_; }
    TransportManager& Transport() { return transport_; }
    const std::vector<std::unique_ptr<FactoryPathObject>>& Factories() const { return factories_; }
    const std::vector<std::unique_ptr<GameZoneExitScript>>& Exits() const { return exits_; }
    const std::vector<CarsSpawnPoint>& CarSpawnPoints() const { return carSpawnPoints_; }
    const std::vector<WayPoint*>& CarsWayPoints() const { return carsWayPoints_; }
    FactoryPathObject* FindFactory(std::string_view id) const;
    GameZoneExitScript* FindExit(std::string_view id) const;
    const VehicleModel* FindModel(std::string_view name) const { return models_.Find(name); }

    // Adds a pool of town cars of one model (their manager sizes and drives them); a pool that
    // is already there grows to `size`.
    void AddCarPool(std::string tag, std::string_view model, int size);

private:
    PhysicsWorld& world_;
    TownModel* town_;
    CoreValuesManager& hub_;
    FactoriesManager& factoriesManager_;
    VehicleModelsSO models_;  // pooled vehicles point into it
    RoadGraph graph_;         // before the pool: the triggers outlive the vehicles leaving them
    std::vector<std::unique_ptr<GameZoneExitScript>> exits_;
    std::vector<std::unique_ptr<FactoryPathObject>> factories_;
    std::vector<CarsSpawnPoint> carSpawnPoints_;
    std::vector<WayPoint*> carsWayPoints_;
    VehiclesPool pool_;
    FactoryTruckLoading loading_;
    TransportManager transport_;
    PathFinder paths_;
    bool built_ = false;
};

// Radians of a physics body facing a heading of the town plan (degrees, 0 facing +z, 90 facing +x).
float AngleFromHeading(float headingDegrees);

}  // namespace qm

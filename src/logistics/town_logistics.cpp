/*
 * Turns the designer data into a running truck network and drives it. Build creates and links the
 * waypoints, gives them the exits, factories and truck manager as owners, and describes the
 * vehicle pools; Start sizes and fills the pools, then sets the fleet going. Update and
 * FixedUpdate share the simulation work between frames and physics steps. Waypoints, path objects
 * and vehicle models are passed around as raw pointers, so graph_, the object lists and models_
 * must stay in place while vehicles drive.
 */
#include "logistics/town_logistics.h"

#include <numbers>

#include <algorithm>

#include "core/core_values_manager.h"
#include "logistics/trucks/truck_script.h"
#include "platform/log.h"
#include "production/catalogue/cars_balance_so.h"
#include "production/factories_manager.h"

namespace qm {

float AngleFromHeading(float headingDegrees) {
    // The sign flips because headings turn from +z towards +x and body angles run the other way:
    // heading 90 gives about -1.571.
    return -headingDegrees * std::numbers::pi_v<float> / 180.0f;
}

// transport_ keeps using pool_ and loading_, so the class must declare it after them; members are
// built in declaration order, whatever the order of this list.
TownLogistics::TownLogistics(PhysicsWorld& world, TownModel* town, CoreValuesManager& hub,
                             FactoriesManager& factories, EconomyEvents& events, RoutineScheduler& scheduler,
                             Random& random)
    : world_(world),
      town_(town),
      hub_(hub),
      factoriesManager_(factories),
      loading_(hub, factories),
      transport_(hub, pool_, loading_, events, scheduler, random),
      paths_(scheduler) {}

// Stops everything while all members are alive: callbacks given to loading_ capture transport_,
// which is destroyed before it.
TownLogistics::~TownLogistics() {
    Stop();
}

FactoryPathObject* TownLogistics::FindFactory(std::string_view id) const {
    for (const auto& factory : factories_) {
        if (factory->Id() == id) return factory.get();
    }
    return nullptr;
}

GameZoneExitScript* TownLogistics::FindExit(std::string_view id) const {
    for (const auto& exit : exits_) {
        if (exit->id == id) return exit.get();
    }
    return nullptr;
}

void TownLogistics::Build(const RoadGraphSO& graph, const VehicleModelsSO& models,
                          const LogisticsSO& settings) {
    models_ = models;
    for (const WayPointSO& point : graph.wayPoints)
        graph_.Add(point.name, {point.x, 0, point.z}, point.radius);
    // Links need a second pass, because a waypoint may name one that comes later in the list.
    // Names the graph cannot find are skipped.
    for (const WayPointSO& point : graph.wayPoints) {
        WayPoint* from = graph_.Find(point.name);
        for (const std::string& to : point.to) {
            if (WayPoint* target = graph_.Find(to)) graph_.Connect(*from, *target);
        }
    }
    // Resolves the names and makes owner the object that vehicles ending there are handed to. A
    // waypoint in several lists keeps the latest owner: exits are applied first, then the truck
    // manager, then the factories.
    auto own = [this](const std::vector<std::string>& names, IPathObject* owner) {
        Route points = graph_.RouteOf(names);
        for (WayPoint* point : points)
            point->pathObject = owner;
        return points;
    };

    // Exits must exist before the factories, whose routes out look them up with FindExit.
    for (const ExitSO& so : graph.exits) {
        auto exit = std::make_unique<GameZoneExitScript>(so.id, transport_);
        exit->mWayPoints = own(so.wayPoints, exit.get());
        exits_.push_back(std::move(exit));
    }

    transport_.wayPoints = own(graph.transportWayPoints, &transport_);
    for (const FactoryRoadsSO& so : graph.factories) {
        FactoryScript* site = factoriesManager_.FindFactory(so.id);
        if (!site) {
            log::Warningf("The road graph names factory {}, which the town does not have", so.id);
            continue;
        }
        auto factory = std::make_unique<FactoryPathObject>(*site, transport_);
        factory->wayPoints = own(so.wayPoints, factory.get());
        factory->acceptWayPoints = graph_.RouteOf(so.acceptWayPoints);
        factory->exitTruckWayPoint = graph_.Find(so.exitTruckWayPoint);
        for (const RouteOutSO& out : so.routesOut)
            factory->pathsToExit.push_back({FindExit(out.exit), graph_.RouteOf(out.route)});
        for (const auto& in : so.routesIn)
            transport_.allPaths.push_back({factory.get(), graph_.RouteOf(in)});
        factories_.push_back(std::move(factory));
    }
    // The fleet looks at the factories in scene order.
    for (FactoryScript& site : factoriesManager_.localFactories) {
        if (FactoryPathObject* factory = FindFactory(site.mId)) transport_.factories.push_back(factory);
    }

    // Both lists get one slot per garage so that a garage number indexes them directly. Garages
    // absent from the data keep a default spot and an empty route.
    transport_.spawnPoints.assign(kGaragesCount, GarageSpot{});
    transport_.logisticPaths.assign(kGaragesCount, LogisticPath{});
    for (const GarageSO& garage : graph.garages) {
        if (garage.index < 0 || garage.index >= kGaragesCount) continue;
        transport_.spawnPoints[garage.index] = {{garage.x, garage.z}, AngleFromHeading(garage.heading)};
        transport_.logisticPaths[garage.index] = {garage.index, graph_.RouteOf(garage.route)};
    }

    carsWayPoints_ = graph_.RouteOf(graph.carsWayPoints);
    for (const CarSpawnPointSO& so : graph.carSpawnPoints) {
        CarsSpawnPoint spawn{{so.x, so.z}, AngleFromHeading(so.heading), {}};
        for (const auto& route : so.routes)
            spawn.pathsToEnd.push_back({graph_.RouteOf(route)});
        carSpawnPoints_.push_back(std::move(spawn));
    }
    graph_.CreateTriggers(world_);

    transport_.truckPoolTag = settings.truckPoolTag;
    transport_.backPoolTag = settings.backPoolTag;
    transport_.secondsForNextGarage = settings.secondsForNextGarage;
    transport_.vehicleMaterials = settings.vehicleMaterials;
    // These pointers lead into models_, the member copy, and the pool lambdas below keep them, so
    // models_ must not be replaced while the pools exist.
    const VehicleModel* cab = models_.Find(settings.truckModel);
    const VehicleModel* trailer = models_.Find(settings.trailerModel);
    if (!cab || !trailer) {
        log::Errorf("Vehicle models {} and {} are needed for the trucks; no truck can drive",
                    settings.truckModel, settings.trailerModel);
    } else {
        PhysicsWorld* world = &world_;
        TownModel* town = town_;
        pool_.pools.push_back({settings.truckPoolTag, [world, town, cab] {
                                   return std::make_unique<TruckScript>(*world, *cab, town);
                               }});
        pool_.pools.push_back({settings.backPoolTag, [world, town, trailer] {
                                   return std::make_unique<Vehicle>(*world, *trailer, town);
                               }});
    }
    // The town cars' pools, sized as the cars balance says: as many ordinary cars as may drive
    // at once, and the money cars' own pool. (Their manager comes with the traffic.)
    if (const CarsBalanceSO* cars = hub_.carsBalance.get()) {
        if (!cars->carProperties.empty())
            AddCarPool(std::string(kCarPoolTag), cars->carProperties.front().mesh, cars->maxCarsAtMap);
        AddCarPool(std::string(kMoneyCarPoolTag), cars->moneyCarProp.mesh, cars->moneyCarsInPool);
    }
    built_ = true;
}

void TownLogistics::AddCarPool(std::string tag, std::string_view model, int size) {
    // A tag already present keeps its model and its way of making vehicles. With size 5 in place,
    // asking for 3 leaves 5 and asking for 8 gives 8.
    for (VehiclesPool::Pool& pool : pool_.pools) {
        if (pool.tag != tag) continue;
        pool.size = std::max(pool.size, size);  // already there: it only grows
        pool_.CheckObjsInPoolCount(tag, pool.size);
        return;
    }
    const VehicleModel* found = models_.Find(model);
    if (!found) {
        log::Errorf("Vehicle model {} of pool {} is missing", model, tag);
        return;
    }
    PhysicsWorld* world = &world_;
    TownModel* town = town_;
    pool_.pools.push_back({std::move(tag),
                           [world, town, found] { return std::make_unique<Vehicle>(*world, *found, town); },
                           size});
}

// Does nothing before Build has finished. The truck pools get their size before they are filled,
// and the fleet comes last because starting it can send a truck at once.
void TownLogistics::Start() {
    if (!built_) return;
    const int trucks = hub_.transportEntity.trucksCount;
    for (VehiclesPool::Pool& pool : pool_.pools) {
        if (pool.tag == transport_.truckPoolTag || pool.tag == transport_.backPoolTag) pool.size = trucks;
    }
    pool_.Start();
    transport_.Start();
}

void TownLogistics::Stop() {
    transport_.Stop();
    loading_.StopAll();
    paths_.StopAll();
}

void TownLogistics::Update(float deltaTime) {
    // FixedUpdate tests the same condition the other way round, so for a given frame time this
    // work runs in one of the two and is not done twice.
    if (!GameTime::SimulatesInSteps(deltaTime)) {
        pool_.Update(deltaTime);
        loading_.Update(deltaTime);
    }
    pool_.SyncLooks();
}

void TownLogistics::FixedUpdate(float fixedDeltaTime, float frameDeltaTime) {
    if (GameTime::SimulatesInSteps(frameDeltaTime)) {
        pool_.Update(fixedDeltaTime);
        loading_.Update(fixedDeltaTime);
    }
    pool_.FixedUpdate(fixedDeltaTime);
    world_.Step(fixedDeltaTime);
}

}  // namespace qm

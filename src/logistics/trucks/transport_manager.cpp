/*
 * Sends trucks from the garages to factories whose storage is filling up, and brings them home
 * again. CheckFactories queues ready factories and dispatches one truck per call; SetupTrack picks
 * route and garage, and SendTruck couples a cab and a trailer from the pools. TruckAtGate hands
 * the truck to the loading, ExitTruck gives it a route out, and RestoringTruck returns it to the
 * pools. The counters trucksOutWay (free) and trucksInWay (driving) and the list workingFactories
 * must change together along this path, with CancelDispatch undoing a failed start.
 */
#include "logistics/trucks/transport_manager.h"

#include <algorithm>
#include <cmath>

#include "core/core_values_manager.h"
#include "core/economy_events.h"
#include "logistics/road/route_text.h"
#include "logistics/trucks/factory_path_object.h"
#include "logistics/trucks/truck_script.h"
#include "logistics/vehicles/vehicles_pool.h"
#include "platform/log.h"
#include "platform/routine/wait.h"
#include "production/catalogue/cars_balance_so.h"
#include "production/factory_script.h"
#include "production/factory_truck_loading.h"

namespace qm {

TransportManager::TransportManager(CoreValuesManager& hub, VehiclesPool& pool, FactoryTruckLoading& loading,
                                   EconomyEvents& events, RoutineScheduler& scheduler, Random& random)
    : hub_(hub), pool_(pool), loading_(loading), events_(events), random_(random), routines_(scheduler) {
    // Room for the biggest fleet out at once: sending a truck never allocates.
    currTrucks.reserve(64);
    readyFactories.reserve(16);
    workingFactories.reserve(16);
    notAvailableGarages.reserve(64);
    garageFreeIn_.reserve(64);
}

TransportManager::~TransportManager() {
    Stop();
}

void TransportManager::Start() {
    // A second Start would subscribe twice and overwrite the first subscription handles, leaving
    // Stop unable to remove them.
    if (started_) return;
    started_ = true;
    moneySubscription_ = events_.moneyEarnedEvent.Subscribe([this] { CheckFactories(false); });
    daySubscription_ = events_.dayEndedEvent.Subscribe([this] {
        // Dispatching comes first, so a truck sent by this very event already counts in the day's
        // usage share.
        CheckFactories(false);
        UpdateTrucksUsageList();
    });
    // The free count must be set before the check, which sends nothing while trucksOutWay is 0.
    RefreshFreeTrucks();
    CheckFactories(false);
}

// The subscriptions capture this object and must be gone before it is. Calling it again is
// harmless, as the destructor does after an explicit stop. Trucks already out stay in currTrucks.
void TransportManager::Stop() {
    if (!started_) return;
    started_ = false;
    events_.moneyEarnedEvent.Unsubscribe(moneySubscription_);
    events_.dayEndedEvent.Unsubscribe(daySubscription_);
    routines_.StopAll();
}

bool TransportManager::TutorDone(TutorsType type) const {
    // A wired link decides alone; the saved list is only the fallback. A tutorial missing from
    // that list counts as not done, which holds back the normal dispatch.
    if (links.getTutorState) return links.getTutorState(type);
    for (const TutorEntity& tutor : hub_.tutorsHolder.tutorEntities) {
        if (tutor.type == type) return tutor.isViewed;
    }
    return false;
}

float TransportManager::TruckSpeed() const {
    return hub_.carsBalance ? hub_.carsBalance->truckSpeed : 0;
}

float TransportManager::FillRatio(const FactoryEntity& factory) {
    // A factory without storage counts as empty, which also avoids dividing by zero.
    if (factory.storageCapacity <= 0) return 0;
    return static_cast<float>(factory.curLotCount) / static_cast<float>(factory.storageCapacity);
}

// ---- dispatch ----

void TransportManager::CheckFactories(bool godMode) {
    // godMode skips only the tutorial condition; the fill threshold and the need for a free truck
    // still apply.
    if (!godMode && !TutorDone(TutorsType::truck)) return;
    const float threshold = hub_.gameProperties.readyForUntruckThreshold;
    for (FactoryPathObject* factory : factories) {
        const FactoryEntity* entity = factory->factory->factoryEntity;
        // The ratio must lie above the threshold: at 0.5, a storage of 40 is not ready with 20
        // lots but is with 21 (0.525).
        if (entity && entity->isBought && FillRatio(*entity) > threshold) TryToAddReadyFactory(*factory);
    }
    if (readyFactories.empty() || trucksOutWay <= 0) return;

    // The ready factory with the fewest lots is taken, by count and not by fill ratio; on a tie
    // the one queued first wins.
    auto chosen = readyFactories.begin();
    for (auto it = readyFactories.begin(); it != readyFactories.end(); ++it) {
        if ((*it)->factory->factoryEntity->curLotCount < (*chosen)->factory->factoryEntity->curLotCount)
            chosen = it;
    }
    FactoryPathObject* factory = *chosen;
    // The truck is booked before anything can fail, because SetupTrack answers each failure with
    // CancelDispatch, which reverses exactly these counters and the workingFactories entry.
    trucksOutWay -= 1;
    trucksInWay += 1;
    readyFactories.erase(chosen);
    workingFactories.push_back(factory->Id());
    SetupTrack(*factory);
}

// Keeps a factory from being queued while a truck is already assigned to it, while it is waiting,
// or after it was found to have no route. This lets CheckFactories offer the same factory on each
// call.
void TransportManager::TryToAddReadyFactory(FactoryPathObject& factory) {
    if (std::find(workingFactories.begin(), workingFactories.end(), factory.Id()) != workingFactories.end())
        return;
    if (std::find(readyFactories.begin(), readyFactories.end(), &factory) != readyFactories.end()) return;
    if (std::find(unreachable_.begin(), unreachable_.end(), &factory) != unreachable_.end()) return;
    readyFactories.push_back(&factory);
}

// The factory does not go back into readyFactories; a later CheckFactories queues it again if it
// still qualifies.
void TransportManager::CancelDispatch(FactoryPathObject& factory) {
    trucksInWay -= 1;
    trucksOutWay += 1;
    auto it = std::find(workingFactories.begin(), workingFactories.end(), factory.Id());
    if (it != workingFactories.end()) workingFactories.erase(it);
}

int TransportManager::DrawGarage() {
    int garage = random_.Range(0, kGaragesCount);
    // With at most kGaragesCount - 1 entries at least one garage is missing from the list, so the
    // redraw loop can end. Without this test it would spin forever once all garages are busy.
    if (notAvailableGarages.size() <= static_cast<std::size_t>(kGaragesCount - 1)) {
        while (std::find(notAvailableGarages.begin(), notAvailableGarages.end(), garage) !=
               notAvailableGarages.end()) {
            garage = random_.Range(0, kGaragesCount);
        }
    }
    // Every garage busy: the first draw stands.
    notAvailableGarages.push_back(garage);
    // Entry i here is the remaining wait of entry i in notAvailableGarages, so both lists must be
    // pushed and erased together.
    garageFreeIn_.push_back(secondsForNextGarage);
    return garage;
}

void TransportManager::Update(float deltaTime) {
    // The same length as the list, which others may clear or fill.
    garageFreeIn_.resize(notAvailableGarages.size(), 0.0f);
    for (std::size_t i = 0; i < garageFreeIn_.size();) {
        // A wait of 4 seconds at 0.5 per update runs out on the eighth. The small tolerance below
        // absorbs rounding left over from the repeated subtraction.
        garageFreeIn_[i] -= deltaTime;
        if (garageFreeIn_[i] > 1e-6f) {
            ++i;
            continue;
        }
        // i stays put after an erase, since the next entry has moved into its place.
        garageFreeIn_.erase(garageFreeIn_.begin() + static_cast<std::ptrdiff_t>(i));
        notAvailableGarages.erase(notAvailableGarages.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TransportManager::SetupTrack(FactoryPathObject& factory) {
    // The route first: a truck that could not reach the factory is never taken out.
    const Route* toFactory = GetPathToObj(&factory);
    if (!toFactory) {
        log::Warningf("Factory {} has no truck route; its storage is left for the player to see",
                      factory.Id());
        // Remembering the factory keeps later checks from choosing it again and repeating the
        // warning.
        unreachable_.push_back(&factory);
        CancelDispatch(factory);
        return;
    }
    const int garage = DrawGarage();
    if (!SendTruck(factory, garage, *toFactory)) {
        CancelDispatch(factory);
        return;
    }
    log::Infof("Truck leaves garage {} for {}", garage, factory.Id());
}

TruckScript* TransportManager::SendTruck(FactoryPathObject& factory, int garage, const Route& toFactory) {
    // An unknown garage number is tolerated: the truck then appears at the default spot and its
    // route starts with the way to the factory.
    const bool known = garage >= 0 && garage < static_cast<int>(spawnPoints.size());
    const GarageSpot spot = known ? spawnPoints[garage] : GarageSpot{};
    Vehicle* cab = pool_.GetObjectFromPool(truckPoolTag, spot.position, spot.angle);
    auto* truck = dynamic_cast<TruckScript*>(cab);
    if (cab && !truck) {
        log::Warningf("Pool {} holds vehicles that are not trucks", truckPoolTag);
        // The wrong vehicle goes back at once, or it would stay taken out of the pool with nobody
        // holding it.
        pool_.ReturnToPool(truckPoolTag, cab);
    }
    Vehicle* trailer = nullptr;
    if (truck) {
        // The trailer is placed relative to the cab, so the cab must be taken and positioned
        // first. If no trailer is to be had the cab goes back too, so a truck leaves complete or
        // not at all.
        trailer =
            pool_.GetObjectFromPool(backPoolTag, truck->WorldPoint(truck->Model().trailerPoint), spot.angle);
        if (!trailer) pool_.ReturnToPool(truckPoolTag, truck);
    }
    if (!truck || !trailer) return nullptr;
    currTrucks.push_back(truck);
    truck->back = trailer;
    truck->head = truck->Body();
    trailer->isTowed = true;
    trailer->Marker().vehicle = truck;  // what hits the trailer sees the truck
    trailer->Marker().isHead = false;
    HingeDesc hinge;
    hinge.anchor = truck->WorldPoint(truck->Model().hingePoint);
    truck->SetPhysical(true);
    trailer->SetPhysical(true);
    truck->hinge = truck->World().CreateHinge(truck->Body(), trailer->Body(), hinge);

    truck->lastFactory = &factory;
    truck->truckCapacity = hub_.transportEntity.trucksCapacity;
    truck->curLotCount = 0;
    truck->collectedFactories.clear();
    // The turning speed is derived from the driving speed by a fixed ratio, so both change
    // together whenever the cruise is set this way.
    const float speed = truckAdOn_ ? kTruckAdSpeed : TruckSpeed();
    truck->SetCruise(speed, speed / kSpeedPerAngularSpeed);
    truck->godMode = truckAdOn_;
    if (!vehicleMaterials.empty()) {
        // One draw serves both parts, so cab and trailer match.
        const Color paint = vehicleMaterials[random_.Range(0, static_cast<int>(vehicleMaterials.size()))];
        truck->SetPaint(paint);
        trailer->SetPaint(paint);
    }
    // Applies to a single truck, as the flag is cleared here. It must follow the normal SetCruise
    // above, whose speeds it replaces.
    if (canTutorTruck) {
        canTutorTruck = false;
        if (links.followCab) links.followCab(*truck);
        truck->SetCruise(kTutorTruckSpeed, kTutorTruckAngularSpeed);
    }

    route_.clear();
    route_.reserve(pool_.routeCapacity);  // the longest way out and in: no regrowth on a new high
    if (known && garage < static_cast<int>(logisticPaths.size())) route_ = logisticPaths[garage].waypoints;
    // The way out of the garage comes first and the way to the factory is appended, so 3 and 5
    // waypoints make one route of 8.
    route_.insert(route_.end(), toFactory.begin(), toFactory.end());
    // Pooled trucks are reused, so progress from an earlier trip is reset before the new route is
    // set.
    truck->targetWayPoint = nullptr;
    truck->currWayPoint = 0;
    truck->SetupPath(route_);
    ++trucksDispatched;
    if (links.fleetChanged) links.fleetChanged();
    return truck;
}

// Picks evenly among the routes to the target. The result points into allPaths and holds only
// until that list changes.
const Route* TransportManager::GetPathToObj(const IPathObject* target) {
    const auto leadsThere = [target](const TruckPath& path) { return path.target == target; };
    const auto found = std::count_if(allPaths.begin(), allPaths.end(), leadsThere);
    if (found == 0) {
        log::Warning("No path found to " + (target ? ListToStr(target->WayPoints()) : std::string("[]")));
        return nullptr;
    }
    auto pick = random_.Range(0, static_cast<int>(found));
    for (const TruckPath& path : allPaths) {
        // pick falls only on matching routes: with 3 matches and a draw of 1, the first lowers it
        // to 0 and the second is returned.
        if (leadsThere(path) && pick-- == 0) return &path.waypoints;
    }
    return nullptr;
}

// ---- at the factory and after ----

void TransportManager::TruckAtGate(FactoryPathObject& factory, TruckScript& truck) {
    FactoryTruckLoading::TruckRoom room{truck.truckCapacity, truck.curLotCount};
    FactoryPathObject* served = &factory;
    TruckScript* loaded = &truck;
    // The first callback frees the factory for another dispatch, the second sends the truck on.
    // Both hold raw pointers, so factory and truck must outlive the loading.
    loading_.AcceptTruck(
        *factory.factory, room,
        [this, served] {
            auto it = std::find(workingFactories.begin(), workingFactories.end(), served->Id());
            if (it != workingFactories.end()) workingFactories.erase(it);
        },
        [this, loaded] { ExitTruck(*loaded); });
}

void TransportManager::ExitTruck(TruckScript& truck) {
    FactoryPathObject* factory = truck.lastFactory;
    if (!factory || factory->pathsToExit.empty()) {
        // Left at the gate it would be lost to the fleet for good.
        log::Warningf("Factory {} has no route to an exit; the truck goes straight back to its garage",
                      factory ? factory->Id() : std::string("?"));
        RestoringTruck(truck);
        return;
    }
    const auto& paths = factory->pathsToExit;
    // Exit routes belong to the factory the truck was sent to, and one is drawn at random on each
    // departure.
    const TruckPath& path = paths[random_.Range(0, static_cast<int>(paths.size()))];
    truck.targetWayPoint = nullptr;
    truck.currWayPoint = 0;
    truck.SetupPath(path.waypoints);
}

void TransportManager::RestoringTruck(TruckScript& truck) {
    auto it = std::find(currTrucks.begin(), currTrucks.end(), &truck);
    if (it == currTrucks.end()) return;  // not out: counting it twice would grow the fleet
    currTrucks.erase(it);
    // The joint goes before cab and trailer return to their pools, so that neither is handed out
    // again still coupled to the other.
    if (truck.hinge) truck.World().DestroyJoint(truck.hinge);
    truck.hinge = {};
    Vehicle* trailer = truck.back;
    truck.back = nullptr;
    truck.lastFactory = nullptr;
    pool_.ReturnToPool(truckPoolTag, &truck);
    if (trailer) pool_.ReturnToPool(backPoolTag, trailer);
    trucksInWay -= 1;
    // The cap keeps the free count from passing the fleet size: with 4 trucks and 4 already free
    // it stays at 4.
    if (trucksOutWay < hub_.transportEntity.trucksCount) trucksOutWay += 1;
    if (links.fleetChanged) links.fleetChanged();
}

// ---- boosts, history, tutorial ----

void TransportManager::TruckAd(bool on) {
    // The flag covers trucks sent from now on, as SendTruck reads it; the loop below covers those
    // already out.
    truckAdOn_ = on;
    const float speed = on ? kTruckAdSpeed : TruckSpeed();
    for (TruckScript* truck : currTrucks) {
        truck->godMode = on;
        truck->SetCruise(speed, speed / kSpeedPerAngularSpeed);
    }
}

void TransportManager::SpawnAdMoneyCars(int count) {
    if (count > 0) routines_.Start(SpawnAdMoneyCarsRoutine(count));
}

Routine TransportManager::SpawnAdMoneyCarsRoutine(int count) {
    for (int i = 0; i < count; ++i) {
        if (links.spawnMoneyCar) links.spawnMoneyCar(true);
        // The wait follows each car, so a count of 3 spaces them at 0, 1 and 2 intervals from the
        // first.
        co_await WaitSeconds(kAdMoneyCarsInterval);
    }
}

void TransportManager::UpdateTrucksUsageList() {
    TransportEntity& transport = hub_.transportEntity;
    // Without a fleet the share is 0, never a division by zero written into the save.
    const float share = transport.trucksCount > 0
                            ? static_cast<float>(trucksInWay) / static_cast<float>(transport.trucksCount)
                            : 0.0f;
    // 3 of 4 trucks driving is stored as 0.75. The newest share goes to the end and the oldest are
    // dropped from the front.
    transport.trucksUsageList.push_back(share);
    while (transport.trucksUsageList.size() > kUsageHistoryLength)
        transport.trucksUsageList.erase(transport.trucksUsageList.begin());
}

void TransportManager::CloseTruckTutor() {
    if (links.closeTutorViewed) links.closeTutorViewed();
    if (links.releaseCamera) links.releaseCamera();
}

// ---- fleet upgrades ----

void TransportManager::RefreshFreeTrucks() {
    // Computed afresh from the fleet size: 5 trucks with 2 driving and 1 restoring leave 2 free.
    trucksOutWay = hub_.transportEntity.trucksCount - trucksInWay - trucksRestoring;
    if (links.fleetChanged) links.fleetChanged();
}

// Both pools grow alike, because SendTruck needs one cab and one trailer for each truck.
void TransportManager::GrowFleetPool(int trucks) {
    pool_.CheckObjsInPoolCount(truckPoolTag, trucks);
    pool_.CheckObjsInPoolCount(backPoolTag, trucks);
}

void TransportManager::ApplyTruckSpeed(float speed) {
    for (TruckScript* truck : currTrucks)
        truck->SetCruise(speed, speed / kSpeedPerAngularSpeed);
}

// Reaches only the trucks already out; SendTruck gives later ones the capacity held in
// transportEntity.
void TransportManager::ApplyTruckCapacity(int capacity) {
    for (TruckScript* truck : currTrucks)
        truck->truckCapacity = capacity;
}

}  // namespace qm

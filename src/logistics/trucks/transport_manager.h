#pragma once
// The truck fleet: sends free trucks to factories whose storage fills up and takes them back
// when they leave town. The counters here are not saved: every start sets them again from the
// fleet's upgrades.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "logistics/road/path_object.h"
#include "logistics/road/route_records.h"
#include "platform/app/link_check.h"
#include "platform/event.h"
#include "platform/random.h"
#include "platform/routine/routine.h"
#include "platform/routine/routine_group.h"
#include "records/records.h"

namespace qm {

class CoreValuesManager;
class FactoryPathObject;
class FactoryTruckLoading;
class TruckScript;
class Vehicle;
class VehiclesPool;
struct EconomyEvents;

// What the fleet asks of the tutorial, the camera and the traffic; wired once by the game,
// which requires all but the money car. Unit tests leave them empty: an unwired link does
// nothing (the tutorial state is then read from the hub's records).
struct TransportLinks {
    std::function<bool(TutorsType)> getTutorState;
    std::function<void()> closeTutorViewed;       // the tutorial step on screen, closed as viewed
    std::function<void(Vehicle& cab)> followCab;  // the camera follows the tutorial truck (step truck)
    std::function<void()> releaseCamera;          // stop following; dragging and clamping return
    std::function<void(bool isReduceReward)> spawnMoneyCar;  // optional: the car manager (no money cars yet)
    std::function<void()> fleetChanged;                      // the logistics window refreshes

    void CheckLinks(LinkCheck& check) const {
        check.Require("links.getTutorState", getTutorState)
            .Require("links.closeTutorViewed", closeTutorViewed)
            .Require("links.followCab", followCab)
            .Require("links.releaseCamera", releaseCamera)
            .Require("links.fleetChanged", fleetChanged);
    }
};

// Where a truck of one garage appears and which way it faces (radians, as the physics bodies').
struct GarageSpot {
    Vec2 position;
    float angle = 0;
};

class TransportManager : public IPathObject {
public:
    TransportManager(CoreValuesManager& hub, VehiclesPool& pool, FactoryTruckLoading& loading,
                     EconomyEvents& events, RoutineScheduler& scheduler, Random& random);
    ~TransportManager() override;
    TransportManager(const TransportManager&) = delete;
    TransportManager& operator=(const TransportManager&) = delete;

    // ---- the town (set up once by the game) ----
    TransportLinks links;
    std::vector<FactoryPathObject*> factories;  // every site, in scene order
    std::vector<GarageSpot> spawnPoints;        // by garage number
    std::vector<LogisticPath> logisticPaths;    // the way out of each garage, by garage number
    std::vector<TruckPath> allPaths;            // authored routes to the factories
    std::vector<WayPoint*> wayPoints;           // its own waypoints (routes end at none of them)
    std::string truckPoolTag = "truck";
    std::string backPoolTag = "truck_trailer";
    std::vector<Color> vehicleMaterials;  // paint jobs
    float secondsForNextGarage = 4;

    // ---- state ----
    int trucksOutWay = 0;     // waiting in the garages
    int trucksInWay = 0;      // on the road or loading
    int trucksRestoring = 0;  // coming back; stays 0
    std::vector<FactoryPathObject*> readyFactories;
    std::vector<std::string> workingFactories;  // a truck is on its way and loading has not started
    std::vector<TruckScript*> currTrucks;
    std::vector<int> notAvailableGarages;  // used recently; a number may appear more than once
    bool canTutorTruck = false;
    // Trucks sent out since the scene started (not saved): what the fleet did, for
    // measurements and tests.
    long trucksDispatched = 0;

    // ---- operations ----
    // Subscribes to box payments and the day tick, sets the free trucks and dispatches once.
    void Start();
    void Stop();
    // Sends at most one truck to the ready factory with the fewest lots. Without godMode,
    // nothing is sent until the tutorial step "truck" is done.
    void CheckFactories(bool godMode);
    void TryToAddReadyFactory(FactoryPathObject& factory);
    // Sends one truck to the factory (the counters are already moved by CheckFactories).
    void SetupTrack(FactoryPathObject& factory);
    // The sending itself: a truck and its trailer out of garage `garage`, along its way out
    // followed by `toFactory`. Nullptr (nothing taken) when the pools cannot give both.
    TruckScript* SendTruck(FactoryPathObject& factory, int garage, const Route& toFactory);
    // A truck has finished loading: off to an exit.
    void ExitTruck(TruckScript& truck);
    // A truck reached an exit: back to its pool and free again.
    void RestoringTruck(TruckScript& truck);
    // The storage boost: trucks drive at 50 and ignore other vehicles while it is on.
    void TruckAd(bool on);
    bool IsTruckAdOn() const { return truckAdOn_; }
    void SpawnAdMoneyCars(int count);
    void UpdateTrucksUsageList();
    void CloseTruckTutor();

    // After the fleet changes: trucks free = fleet − on the road − restoring.
    void RefreshFreeTrucks();
    void GrowFleetPool(int trucks);
    void ApplyTruckSpeed(float speed);
    void ApplyTruckCapacity(int capacity);

    // One of the authored routes to the target, at random; nullptr (with a warning) without any.
    const Route* GetPathToObj(const IPathObject* target);
    // Every frame: garages used recently become free again after secondsForNextGarage.
    void Update(float deltaTime);

    // A truck reached a factory's gate: the factory loads it.
    void TruckAtGate(FactoryPathObject& factory, TruckScript& truck);

    // Fill ratio of the storage (0 for a storage without room).
    static float FillRatio(const FactoryEntity& factory);

    const std::vector<WayPoint*>& WayPoints() const override { return wayPoints; }
    void CatchVehicle(Vehicle&) override {}

    static constexpr int kGaragesCount = 6;
    static constexpr float kTruckAdSpeed = 50;
    static constexpr float kTutorTruckSpeed = 30;
    static constexpr float kTutorTruckAngularSpeed = 10;
    static constexpr float kSpeedPerAngularSpeed = 5;  // angular speed = speed / 5
    static constexpr std::size_t kUsageHistoryLength = 12;
    static constexpr float kAdMoneyCarsInterval = 0.5f;

private:
    bool TutorDone(TutorsType type) const;
    float TruckSpeed() const;
    int DrawGarage();
    // A truck could not be sent: it counts as free again and the factory may be offered again.
    void CancelDispatch(FactoryPathObject& factory);
    Routine SpawnAdMoneyCarsRoutine(int count);

    CoreValuesManager& hub_;
    VehiclesPool& pool_;
    FactoryTruckLoading& loading_;
    EconomyEvents& events_;
    Random& random_;
    bool truckAdOn_ = false;
    // Seconds until each entry of notAvailableGarages is freed, in the same order.
    std::vector<float> garageFreeIn_;
    Route route_;  // the route a truck is sent on, built here so that sending allocates nothing
    bool started_ = false;
    SubscriptionId moneySubscription_ = 0;
    SubscriptionId daySubscription_ = 0;
    std::vector<const FactoryPathObject*> unreachable_;  // factories no authored route leads to
    RoutineGroup routines_;                              // last: stopped first
};

}  // namespace qm

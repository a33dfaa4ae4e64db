#pragma once
// Any moving vehicle of the town (trucks and trailers, cars, money cars): steers along its
// waypoints in the fixed step and keeps its distance by looking ahead with short rays.
//
// A vehicle is a dynamic physics body (so that the static waypoint triggers see it) whose
// colliders are all sensors (so that vehicles never push each other): "VehicleSide" over the
// body, "VehicleBack" over its rear strip and, when the model has one, the stop trigger in
// front. Its heading is the body's angle; the rays start just ahead of its front. Collision
// categories (vehicle_body.h) keep the sensors from meeting anything they do not react to.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "logistics/road/way_point.h"
#include "logistics/vehicles/speed_ramp.h"
#include "logistics/vehicles/vehicle_body.h"
#include "logistics/vehicles/vehicle_model.h"
#include "platform/physics/physics_world.h"

namespace qm {

class IPathObject;
class TownModel;
class VehicleStopTrigger;

class Vehicle {
public:
    Vehicle(PhysicsWorld& world, const VehicleModel& model, TownModel* town = nullptr);
    virtual ~Vehicle();
    Vehicle(const Vehicle&) = delete;
    Vehicle& operator=(const Vehicle&) = delete;

    // ---- route ----
    Route wayPoints;
    int currWayPoint = 0;
    WayPoint* targetWayPoint = nullptr;
    bool reachedTargetWayPoint = false;
    IPathObject* lastPathObject = nullptr;

    // Takes a copy of the route and starts it from its first waypoint (targeted on the next update).
    void SetupPath(const Route& route);
    // Has a route, its index is inside it and the end is not reached yet.
    bool HasRouteToDrive() const;
    // HasRouteToDrive and a target: the vehicle moves and turns.
    bool IsDriving() const { return HasRouteToDrive() && targetWayPoint != nullptr; }

    // Called by the road graph's triggers when this vehicle's body enters or leaves a waypoint.
    void OnWayPointEnter(WayPoint& point);
    void OnWayPointExit(WayPoint& point);

    // ---- driving ----
    float speed = 0;
    float initialSpeed = 0;
    float angularSpeed = 0;  // blend factor per second toward the target heading
    float checkingDelay = 0.1f;
    float rayLength = 7;
    float stopTime = 0.6f;
    bool godMode = false;  // ignore other vehicles
    bool isBreaking = false;
    bool isAccelerating = false;
    bool isStopped = false;
    // A trailer: its cab moves it through the hinge; it only loses its sideways slide.
    bool isTowed = false;

    // The speed it really drives at: 0 while it stands (arrived, or without a route or target),
    // whatever `speed` was last set to. What vehicles behind it follow.
    float CurrentSpeed() const { return IsDriving() && IsPhysical() ? speed : 0.0f; }

    // Every frame: braking / speeding up, the target, looking ahead.
    void Update(float deltaTime);
    // Every fixed step: turns toward the target and moves along the heading at `speed` (or
    // holds still), both as velocities the world step applies.
    void FixedUpdate(float fixedDeltaTime);

    void Brake(float targetSpeed);
    void SpeedUp();
    // Drives at this speed from now on: speed and initialSpeed, and the turning rate; any
    // braking or speeding up under way ends.
    void SetCruise(float cruiseSpeed, float turningRate);
    // One look ahead: the three rays and what they make the vehicle do.
    void LookAhead();

    // ---- body ----
    PhysicsWorld& World() const { return world_; }
    BodyHandle Body() const { return body_; }
    VehicleBody& Marker() { return marker_; }
    const VehicleModel& Model() const { return model_; }
    Vec2 Position() const { return world_.Position(body_); }
    float Angle() const { return world_.Angle(body_); }
    Vec2 Forward() const { return world_.Forward(body_); }
    // A point of the body's frame (x right, y forward) in the ground plane.
    Vec2 WorldPoint(Vec2 local) const;
    void Place(Vec2 position, float angle);
    // A physical body takes part in the world (triggers, rays); a pooled one does not.
    void SetPhysical(bool physical);
    bool IsPhysical() const { return world_.IsEnabled(body_); }

    // ---- pool ----
    bool IsActive() const { return active_; }
    // Deactivating forgets the route, the speeds and every running braking.
    void SetActive(bool active);

    // ---- look ----
    void SetPaint(Color paint);
    Color Paint() const { return paint_; }
    // Puts the vehicle's shapes where its body is (every frame).
    void SyncLook();

    VehicleStopTrigger* StopTrigger() const { return stopTrigger_.get(); }

    // Jams: vehicles that wait for each other round a crossing, or a queue at a factory gate
    // that reaches back over the way out of that gate, would wait for ever. A vehicle held at
    // a standstill this long drives on regardless of the others for a moment (longer when what
    // holds it is a vehicle parked at its route's end, such as a truck loading at a gate).
    static constexpr float kStuckSeconds = 6;
    static constexpr float kStuckBehindParkedSeconds = 20;
    static constexpr float kPushThroughSeconds = 2.5f;
    // Ignoring other vehicles: god mode, or pushing through a jam.
    bool IgnoresOthers() const { return godMode || pushThroughLeft_ > 0; }

    // The search's start when it leaves the factory a truck served last; none for other vehicles.
    virtual WayPoint* FactoryExitWayPoint() const { return nullptr; }

    // A ray of the look ahead: the nearest vehicle collider ("VehicleSide" or "VehicleBack") of
    // another vehicle along it, with that vehicle.
    struct VehicleHit {
        bool isBack = false;
        float distance = 0;
        Vehicle* vehicle = nullptr;
    };
    std::optional<VehicleHit> CastVehicleRay(Vec2 from, Vec2 direction) const;
    static constexpr float kRayTilts[3] = {-0.33f, 0.0f, 0.33f};

private:
    void Reached(WayPoint& point);
    bool IsInside(const WayPoint* point) const;
    // The heading the vehicle turns to over `deltaTime`, blending toward its target.
    float HeadingAfter(float deltaTime) const;
    void AdvanceRamp(float deltaTime);
    void ResetDriving();
    void WatchForJam(float deltaTime);

    PhysicsWorld& world_;
    const VehicleModel& model_;
    TownModel* town_;
    BodyHandle body_;
    VehicleBody marker_;
    std::unique_ptr<VehicleStopTrigger> stopTrigger_;
    SpeedRamp ramp_;
    float sinceLook_ = 0;
    float standingFor_ = 0;
    float pushThroughLeft_ = 0;
    const Vehicle* heldBy_ = nullptr;  // the vehicle the last braking was for
    bool active_ = false;
    Color paint_;
    std::vector<std::pair<WayPoint*, int>> inside_;  // waypoint triggers the body overlaps
    std::vector<std::uint32_t> shapes_;              // one per model part
};

}  // namespace qm

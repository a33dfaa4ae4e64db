#pragma once
// A small headless street for vehicle tests: a physics world, a road graph with its triggers
// and vehicles stepped the way the game steps them (Update each frame of 1/60 s, FixedUpdate
// and the world step each 0.02 s of game time).
#include <memory>
#include <vector>

#include "logistics/frame_stepper.h"
#include "logistics/road/path_object.h"
#include "logistics/road/road_graph.h"
#include "logistics/vehicles/vehicle.h"
#include "platform/physics/physics_world.h"

namespace qm::testing {

// A car 2 wide and 4 long that looks 8 ahead, brakes or speeds up in 0.5 s and has no stop
// trigger unless asked for.
inline VehicleModel TestCarModel(float stopTriggerLength = 0) {
    VehicleModel model;
    model.name = "test/car";
    model.halfExtents = {1, 2};
    model.rayLength = 8;
    model.checkingDelay = 0.05f;
    model.stopTime = 0.5f;
    model.stopTriggerLength = stopTriggerLength;
    return model;
}

// Records the vehicles handed to it.
class CatchingObject : public IPathObject {
public:
    std::vector<WayPoint*> points;
    std::vector<Vehicle*> caught;
    const std::vector<WayPoint*>& WayPoints() const override { return points; }
    void CatchVehicle(Vehicle& vehicle) override { caught.push_back(&vehicle); }
};

class VehicleWorld : public FrameStepper<VehicleWorld> {
public:
    // Triggers are made once every waypoint is in (call before stepping).
    void MakeTriggers() { graph.CreateTriggers(world); }

    // A vehicle out of its pool: active, physical, at `position` facing `angle`.
    Vehicle& Spawn(const VehicleModel& model, Vec2 position, float angle = 0) {
        models_.push_back(std::make_unique<VehicleModel>(model));
        vehicles_.push_back(std::make_unique<Vehicle>(world, *models_.back()));
        Vehicle& v = *vehicles_.back();
        v.Place(position, angle);
        v.SetActive(true);
        v.SetPhysical(true);
        return v;
    }
    // A vehicle driving the route at `speed` (cruising; the turn rate as trucks and cars have it).
    Vehicle& Drive(const VehicleModel& model, Vec2 position, float angle, const Route& route, float speed) {
        Vehicle& v = Spawn(model, position, angle);
        v.SetCruise(speed, speed / 5);
        v.SetupPath(route);
        return v;
    }

    void Frame() {
        for (auto& v : vehicles_) {
            if (v->IsActive()) v->Update(kFrame);
        }
        accumulator_ += kFrame;
        while (accumulator_ >= kFixed) {
            accumulator_ -= kFixed;
            for (auto& v : vehicles_) {
                if (v->IsActive()) v->FixedUpdate(kFixed);
            }
            world.Step(kFixed);
        }
    }

    PhysicsWorld world;  // first: the graph's triggers and the vehicles live in it
    RoadGraph graph;

private:
    std::vector<std::unique_ptr<VehicleModel>> models_;
    std::vector<std::unique_ptr<Vehicle>> vehicles_;
    float accumulator_ = 0;
};

}  // namespace qm::testing

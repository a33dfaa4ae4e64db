/*
 * Holds the waypoints and their directed links and, once CreateTriggers has run, gives each
 * waypoint a static trigger body whose callbacks pass entries and exits to the vehicle concerned.
 * Bodies and callbacks keep raw pointers to the waypoints, which works because a deque does not
 * move its elements when it grows at the end. DestroyTriggers, also run by the destructor, removes
 * the bodies and needs the world still alive.
 */
#include "logistics/road/road_graph.h"

#include "logistics/vehicles/vehicle.h"
#include "logistics/vehicles/vehicle_body.h"
#include "platform/physics/physics_world.h"

namespace qm {
namespace {

// The driving body of the vehicle whose collider touched a waypoint. A trailer, and the
// stop trigger reaching ahead of a vehicle, do not count: a vehicle reaches a waypoint when
// its own body does.
Vehicle* DrivingVehicle(const TriggerContact& contact) {
    // The tag is tested before the cast: the user data is an untyped pointer, read as a
    // VehicleBody only for a collider with a vehicle tag.
    if (!IsVehicleTag(contact.otherTag) || contact.otherTag == kVehicleStopTag) return nullptr;
    const auto* marker = static_cast<const VehicleBody*>(contact.otherUserData);
    if (!marker || !marker->isHead) return nullptr;
    return marker->vehicle;
}

}  // namespace

RoadGraph::~RoadGraph() {
    DestroyTriggers();
}

WayPoint& RoadGraph::Add(std::string name, Vec3 position, float triggerRadius) {
    WayPoint& point = points_.emplace_back();
    point.name = std::move(name);
    point.position = position;
    point.triggerRadius = triggerRadius;
    return point;
}

void RoadGraph::Connect(WayPoint& from, WayPoint& to) {
    from.outConnections.push_back(&to);
}

// Scans in order of adding, so of two waypoints with the same name the earlier one is found; Add
// does not check for that.
WayPoint* RoadGraph::Find(std::string_view name) {
    for (WayPoint& point : points_) {
        if (point.name == name) return &point;
    }
    return nullptr;
}

Route RoadGraph::RouteOf(const std::vector<std::string>& names) {
    Route route;
    for (const std::string& name : names) {
        if (WayPoint* point = Find(name)) route.push_back(point);
    }
    return route;
}

void RoadGraph::CreateTriggers(PhysicsWorld& world) {
    // Drops the previous bodies first, so a second call rebuilds the triggers instead of doubling
    // them. Waypoints added after a call have none until the next.
    DestroyTriggers();
    world_ = &world;
    for (WayPoint& point : points_) {
        BodyDesc desc;
        desc.kind = BodyKind::Static;
        desc.position = ToGround(point.position);
        desc.userData = &point;
        point.triggerBody = world.CreateBody(desc);
        ColliderDesc trigger = ColliderDesc::Circle(point.triggerRadius, kWayPointTag, true);
        trigger.category = kWayPointCategory;
        trigger.mask = kVehicleBodyCategory;
        WayPoint* self = &point;
        trigger.onEnter = [self](const TriggerContact& contact) {
            if (Vehicle* vehicle = DrivingVehicle(contact)) vehicle->OnWayPointEnter(*self);
        };
        trigger.onExit = [self](const TriggerContact& contact) {
            if (Vehicle* vehicle = DrivingVehicle(contact)) vehicle->OnWayPointExit(*self);
        };
        world.AddCollider(point.triggerBody, trigger);
    }
}

void RoadGraph::DestroyTriggers() {
    if (!world_) return;
    for (WayPoint& point : points_) {
        if (point.triggerBody) world_->DestroyBody(point.triggerBody);
        point.triggerBody = {};
    }
    world_ = nullptr;
}

}  // namespace qm

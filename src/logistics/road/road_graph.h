#pragma once
// The town's road graph: the waypoints with their directed connections, and their trigger
// volumes in the physics world. Waypoints keep their addresses for the life of the graph, so
// routes and path objects point at them directly.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "logistics/road/way_point.h"

namespace qm {

class PhysicsWorld;

class RoadGraph {
public:
    RoadGraph() = default;
    ~RoadGraph();
    RoadGraph(const RoadGraph&) = delete;
    RoadGraph& operator=(const RoadGraph&) = delete;

    WayPoint& Add(std::string name, Vec3 position, float triggerRadius = 2);
    void Connect(WayPoint& from, WayPoint& to);
    // Nullptr for an unknown name.
    WayPoint* Find(std::string_view name);
    // The waypoints of the names, in order; unknown names are left out.
    Route RouteOf(const std::vector<std::string>& names);
    const std::deque<WayPoint>& Points() const { return points_; }
    std::deque<WayPoint>& Points() { return points_; }

    // One static trigger tagged "WayPoint" per waypoint: a vehicle's body entering it tells
    // the vehicle (Vehicle::OnWayPointEnter). The world must outlive the graph's triggers.
    void CreateTriggers(PhysicsWorld& world);
    void DestroyTriggers();

private:
    std::deque<WayPoint> points_;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace qm

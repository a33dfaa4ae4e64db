#pragma once
// One point of the town's road graph. Vehicles drive from waypoint to waypoint; the directed
// connections say where a vehicle may go next, in the order the route search follows them.
// Each waypoint stands in the physics world as a static trigger volume tagged "WayPoint";
// a vehicle notices it has reached the waypoint when its body enters that volume.
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/physics/physics_types.h"

namespace qm {

class IPathObject;

inline constexpr const char* kWayPointTag = "WayPoint";

struct WayPoint {
    std::string name;
    Vec3 position;
    std::vector<WayPoint*> outConnections;
    // The object a vehicle whose route ends here is handed to (a factory, an exit...).
    IPathObject* pathObject = nullptr;
    float triggerRadius = 2;
    BodyHandle triggerBody;
};

// A route: the waypoints a vehicle drives through, in order. Vehicles keep their own copy.
using Route = std::vector<WayPoint*>;

// Sum of the straight-line distances between consecutive waypoints.
float RouteLength(const Route& route);

}  // namespace qm

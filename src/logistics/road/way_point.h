#pragma once
// A node of the road graph. Its outgoing connections are one-way, and their order matters:
// the route search tries them in that order. Arrival is physical, not measured: the point is a
// sensor ("WayPoint") in the physics world, and a vehicle has arrived when its body touches it.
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

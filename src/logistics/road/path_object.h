#pragma once
// Objects that own waypoints of the road graph: routes to them end at their waypoints and
// searches from them start there; a vehicle that finishes a route at one of their waypoints
// is handed to them, and they decide what happens next.
#include <string>
#include <vector>

#include "logistics/road/way_point.h"

namespace qm {

class Vehicle;

class IPathObject {
public:
    virtual ~IPathObject() = default;
    virtual const std::vector<WayPoint*>& WayPoints() const = 0;
    // A vehicle reached the end of its route at one of this object's waypoints.
    virtual void CatchVehicle(Vehicle& vehicle) = 0;
};

}  // namespace qm

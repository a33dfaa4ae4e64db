#pragma once
// The routes the designers author in the town: waypoint lists, looked up by where they lead.
#include <vector>

#include "logistics/road/way_point.h"

namespace qm {

class IPathObject;

// A truck's way in (to its factory) or out (from the factory to leave the town).
struct TruckPath {
    IPathObject* target = nullptr;
    Route waypoints;
};

// The way out of one garage (index 0..5), taken by its position in the list.
struct LogisticPath {
    int index = 0;
    Route waypoints;
};

// One route of a car spawn point.
struct WaypointsList {
    Route wayPoints;
};

// Where town cars appear (position and heading, radians as the physics bodies') and the
// routes they may take from there.
struct CarsSpawnPoint {
    Vec2 position;
    float angle = 0;
    std::vector<WaypointsList> pathsToEnd;
};

}  // namespace qm

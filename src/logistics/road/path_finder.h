#pragma once
// The route search: the shortest route in the road graph from one path object to another,
// handed to a vehicle. It runs as a timed routine spread over frames (each start waypoint's
// enumeration in turn, a bounded number of steps per frame), so a large graph never stalls
// play; several searches may run at once.
#include <cstddef>
#include <optional>

#include "logistics/road/way_point.h"
#include "platform/routine/routine.h"
#include "platform/routine/routine_group.h"

namespace qm {

class IPathObject;
class Vehicle;

class PathFinder {
public:
    explicit PathFinder(RoutineScheduler& scheduler) : routines_(scheduler) {}

    // Waypoints visited per slice (a frame at x1) by each running search.
    std::size_t stepsPerFrame = 512;
    static constexpr double kSliceSeconds = 1.0 / 60;

    // Starts the search and returns at once. For every waypoint of the start object, in order,
    // all routes to the end object's waypoints are enumerated (with `isFactoryExit`, each time
    // from the exit waypoint of the factory the vehicle served last); the shortest of each
    // start's routes, then the shortest of those, is chosen, logged, followed by `endPoints`
    // when given, and handed to the vehicle through SetVehiclePath.
    void FindPath(IPathObject* start, IPathObject* end, Vehicle* vehicle, bool isFactoryExit,
                  std::optional<Route> endPoints = std::nullopt);
    std::size_t RunningSearches() const { return routines_.RunningCount(); }
    void StopAll() { routines_.StopAll(); }

    // Starts the vehicle on the route from its first waypoint. An empty route (no way found)
    // is logged and changes nothing: the vehicle drives on as before.
    static void SetVehiclePath(const Route& route, Vehicle& vehicle);

private:
    Routine Search(IPathObject* start, IPathObject* end, Vehicle* vehicle, bool isFactoryExit,
                   std::optional<Route> endPoints);

    RoutineGroup routines_;
};

}  // namespace qm

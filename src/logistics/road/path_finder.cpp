#include "logistics/road/path_finder.h"

#include "logistics/road/path_object.h"
#include "logistics/road/route_enumerator.h"
#include "logistics/road/route_text.h"
#include "logistics/vehicles/vehicle.h"
#include "platform/log.h"
#include "platform/routine/wait.h"

namespace qm {

void PathFinder::FindPath(IPathObject* start, IPathObject* end, Vehicle* vehicle, bool isFactoryExit,
                          std::optional<Route> endPoints) {
    if (!start || !end || !vehicle) return;
    routines_.Start(Search(start, end, vehicle, isFactoryExit, std::move(endPoints)));
}

Routine PathFinder::Search(IPathObject* start, IPathObject* end, Vehicle* vehicle, bool isFactoryExit,
                           std::optional<Route> endPoints) {
    // Each start's routes are kept until the choice; the start objects' lists are fixed for
    // the life of the scene, so copying them once is enough.
    const std::vector<WayPoint*> starts = start->WayPoints();
    const std::vector<WayPoint*> ends = end->WayPoints();
    std::vector<std::vector<Route>> found;
    for (WayPoint* point : starts) {
        WayPoint* from = isFactoryExit ? vehicle->FactoryExitWayPoint() : point;
        RouteEnumerator enumerator(from, ends);
        // Sliced by game time, not frames: at a high time scale a frame catches up several
        // slices, so the truck waits for its route as long in game time as at x1.
        while (!enumerator.Advance(stepsPerFrame))
            co_await WaitSeconds(kSliceSeconds);
        found.push_back(enumerator.TakeResults());
    }
    std::vector<const Route*> shortestOfEach;
    for (const std::vector<Route>& routes : found) {
        if (const Route* shortest = ShortestRoute(routes)) shortestOfEach.push_back(shortest);
    }
    Route route;
    if (const Route* chosen = ShortestRoute(shortestOfEach)) {
        route = *chosen;
        log::Info(ListToStr(route));
        if (endPoints) route.insert(route.end(), endPoints->begin(), endPoints->end());
    }
    SetVehiclePath(route, *vehicle);
}

void PathFinder::SetVehiclePath(const Route& route, Vehicle& vehicle) {
    if (route.empty()) {
        log::Warning("Path has not been founded");
        return;
    }
    vehicle.targetWayPoint = nullptr;
    vehicle.currWayPoint = 0;
    vehicle.SetupPath(route);
}

}  // namespace qm

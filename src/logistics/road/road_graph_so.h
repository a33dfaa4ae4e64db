#pragma once
// The town's road graph as the designers author it (content/town/road_graph.json): waypoints
// by name with their directed connections, the garages with their routes out, the authored
// truck routes to each factory and from each factory to the exits, the exits, and the car
// spawn points with their routes. Names only; the town builds the live graph from it.
//
// Headings are degrees about the vertical, 0 facing +z and 90 facing +x, as in the town plan.
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/record_fields.h"

namespace qm {

class ContentCheck;
class ContentFolder;

struct WayPointSO {
    std::string name;
    float x = 0;
    float z = 0;
    float radius = 2;             // of its trigger volume
    std::vector<std::string> to;  // directed connections, in search order
    static constexpr const char* kOptionalFields[] = {"radius"};
};
QM_JSON_RECORD(WayPointSO, name, x, z, radius, to)

struct GarageSO {
    int index = 0;     // garage number 0..5
    std::string slot;  // the bay of the town plan
    float x = 0;       // where the cab appears
    float z = 0;
    float heading = 0;
    std::vector<std::string> route;  // the way out, up to the town's entry
};
QM_JSON_RECORD(GarageSO, index, slot, x, z, heading, route)

struct RouteOutSO {
    std::string exit;
    std::vector<std::string> route;
};
QM_JSON_RECORD(RouteOutSO, exit, route)

struct FactoryRoadsSO {
    std::string id;                            // "factory_1" ..
    std::vector<std::string> wayPoints;        // the gate: routes in end at one of these
    std::vector<std::string> acceptWayPoints;  // the loading bay
    std::string exitTruckWayPoint;             // where trucks leave from
    std::vector<std::vector<std::string>> routesIn;
    std::vector<RouteOutSO> routesOut;
};
QM_JSON_RECORD(FactoryRoadsSO, id, wayPoints, acceptWayPoints, exitTruckWayPoint, routesIn, routesOut)

struct ExitSO {
    std::string id;
    std::vector<std::string> wayPoints;
};
QM_JSON_RECORD(ExitSO, id, wayPoints)

struct CarSpawnPointSO {
    float x = 0;
    float z = 0;
    float heading = 0;
    std::vector<std::vector<std::string>> routes;
};
QM_JSON_RECORD(CarSpawnPointSO, x, z, heading, routes)

struct RoadGraphSO {
    std::vector<WayPointSO> wayPoints;
    std::vector<GarageSO> garages;
    std::vector<std::string> transportWayPoints;  // the truck manager's own waypoints
    std::vector<FactoryRoadsSO> factories;
    std::vector<ExitSO> exits;
    std::vector<CarSpawnPointSO> carSpawnPoints;
    std::vector<std::string> carsWayPoints;  // the car manager's own waypoints
};
QM_JSON_RECORD(RoadGraphSO, wayPoints, garages, transportWayPoints, factories, exits, carSpawnPoints,
               carsWayPoints)

inline constexpr std::string_view kRoadGraphFile = "town/road_graph.json";
inline constexpr int kGaragesCount = 6;

// Every check of the graph: names unique and known, six garages 0..5, every factory of
// `factoryIds` with a gate, a route in and a route out, every route a connected walk through
// the graph that ends where it should (a factory's gate, the exit it names), every garage's
// way out leading on to the start of every route in, every exit route leaving from the
// factory's exit waypoint. The first problem throws ContentError naming the file and field.
void ValidateRoadGraph(const RoadGraphSO& graph, const std::vector<std::string>& factoryIds,
                       const ContentCheck& check);

// Reads content/town/road_graph.json strictly and validates it.
RoadGraphSO LoadRoadGraph(const ContentFolder& folder, const std::vector<std::string>& factoryIds);

}  // namespace qm

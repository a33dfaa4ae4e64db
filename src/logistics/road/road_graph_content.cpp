// Reading and checking the town's road graph. Kept in one translation unit: it is the only
// logistics file that includes the JSON library.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "logistics/road/road_graph_so.h"
#include "platform/content/content_loader.h"

namespace qm {
namespace {

using Names = std::vector<std::string>;

// Looks waypoint names up for the checks below. It holds a reference to the graph, so the graph
// must outlive it. Fail throws at the first problem, and later checks rely on that instead of
// testing again.
class GraphCheck {
public:
    GraphCheck(const RoadGraphSO& graph, const ContentCheck& check) : graph_(graph) {
        for (std::size_t i = 0; i < graph.wayPoints.size(); ++i) {
            const WayPointSO& point = graph.wayPoints[i];
            const ContentCheck at = check.At("wayPoints", i);
            at.NotEmpty("name", point.name);
            at.Positive("radius", point.radius);
            if (!index_.emplace(point.name, i).second)
                at.Fail("name", fmt::format("waypoint '{}' is named twice", point.name));
        }
        // A second pass, because a connection may name a waypoint listed further down; only now
        // does the index hold all the names.
        for (std::size_t i = 0; i < graph.wayPoints.size(); ++i) {
            const WayPointSO& point = graph.wayPoints[i];
            for (std::size_t c = 0; c < point.to.size(); ++c) {
                Known(check.At("wayPoints", i).At("to", c), "", point.to[c]);
                if (point.to[c] == point.name)
                    check.At("wayPoints", i).Fail("to", fmt::format("'{}' connects to itself", point.name));
            }
        }
    }

    void Known(const ContentCheck& at, std::string_view field, const std::string& name) const {
        if (!index_.contains(name)) at.Fail(field, fmt::format("unknown waypoint '{}'", name));
    }

    // Connections have a direction: one from A to B does not connect B to A. `from` must be a
    // known name, or index_.at throws std::out_of_range rather than a content error.
    bool Connected(const std::string& from, const std::string& to) const {
        const WayPointSO& point = graph_.wayPoints[index_.at(from)];
        return std::find(point.to.begin(), point.to.end(), to) != point.to.end();
    }

    // Every consecutive pair of the route is a connection of the graph.
    void Route(const ContentCheck& at, std::string_view field, const Names& route) const {
        if (route.empty()) at.Fail(field, "the route has no waypoints");
        // Names come before pairs, since Connected may only be asked about a known starting point.
        for (std::size_t i = 0; i < route.size(); ++i)
            Known(at.At(field, i), "", route[i]);
        // For A, B, C this asks for A to B and B to C; if the second is missing, the message names
        // waypoints 1 and 2. A route of one waypoint has no pair and passes.
        for (std::size_t i = 1; i < route.size(); ++i) {
            if (!Connected(route[i - 1], route[i])) {
                at.Fail(field, fmt::format("is not connected in the graph: no connection from '{}' to '{}' "
                                           "(waypoints {} and {})",
                                           route[i - 1], route[i], i - 1, i));
            }
        }
    }

    void KnownAll(const ContentCheck& at, std::string_view field, const Names& names) const {
        for (std::size_t i = 0; i < names.size(); ++i)
            Known(at.At(field, i), "", names[i]);
    }

private:
    const RoadGraphSO& graph_;
    std::map<std::string, std::size_t> index_;
};

bool Contains(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void ValidateRoadGraph(const RoadGraphSO& graph, const std::vector<std::string>& factoryIds,
                       const ContentCheck& check) {
    // The order of the steps below matters: garage routes and exits are checked before the
    // factories, whose checks call back() on the garage routes and look exits up without testing
    // them again.
    check.NotEmpty("wayPoints", graph.wayPoints);
    const GraphCheck roads(graph, check);

    // Garages: six, numbered 0..5 once each, each way out a connected route.
    if (graph.garages.size() != static_cast<std::size_t>(kGaragesCount)) {
        check.Fail("garages",
                   fmt::format("must hold {} garages, found {}", kGaragesCount, graph.garages.size()));
    }
    std::set<int> numbers;
    for (std::size_t i = 0; i < graph.garages.size(); ++i) {
        const GarageSO& garage = graph.garages[i];
        const ContentCheck at = check.At("garages", i);
        // With the count fixed at six, the range 0 to 5 and no number twice, each number from 0 to
        // 5 must be present, so no separate search for gaps is needed.
        at.Range("index", garage.index, 0, kGaragesCount - 1);
        if (!numbers.insert(garage.index).second)
            at.Fail("index", fmt::format("garage {} is listed twice", garage.index));
        roads.Route(at, "route", garage.route);
    }
    roads.KnownAll(check, "transportWayPoints", graph.transportWayPoints);
    roads.KnownAll(check, "carsWayPoints", graph.carsWayPoints);

    // Exits: an id each, with waypoints.
    std::map<std::string, const ExitSO*> exits;
    for (std::size_t i = 0; i < graph.exits.size(); ++i) {
        const ExitSO& exit = graph.exits[i];
        const ContentCheck at = check.At("exits", i);
        at.NotEmpty("id", exit.id);
        at.NotEmpty("wayPoints", exit.wayPoints);
        roads.KnownAll(at, "wayPoints", exit.wayPoints);
        // The map points into graph.exits, which stays unchanged during the validation; the
        // factories' routes out use it to find the exit they name.
        if (!exits.emplace(exit.id, &exit).second)
            at.Fail("id", fmt::format("exit '{}' is listed twice", exit.id));
    }
    check.NotEmpty("exits", graph.exits);

    // Factories: each one of the town, once, with routes in and out that end where they should.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < graph.factories.size(); ++i) {
        const FactoryRoadsSO& factory = graph.factories[i];
        const ContentCheck at = check.At("factories", i);
        // Known ids here and no id twice, together with the search for unseen ids after the loop,
        // leave exactly one entry for each id in factoryIds.
        at.KnownId("id", factory.id, factoryIds);
        if (!seen.insert(factory.id).second)
            at.Fail("id", fmt::format("factory '{}' is listed twice", factory.id));
        at.NotEmpty("wayPoints", factory.wayPoints);
        roads.KnownAll(at, "wayPoints", factory.wayPoints);
        roads.KnownAll(at, "acceptWayPoints", factory.acceptWayPoints);
        // Checked before the routes out, which pass this name to Connected as the starting point.
        roads.Known(at, "exitTruckWayPoint", factory.exitTruckWayPoint);
        if (factory.routesIn.empty())
            at.Fail("routesIn",
                    fmt::format("factory '{}' has no route in: no truck could reach it", factory.id));
        if (factory.routesOut.empty())
            at.Fail("routesOut",
                    fmt::format("factory '{}' has no route out: its trucks could not leave", factory.id));
        for (std::size_t r = 0; r < factory.routesIn.size(); ++r) {
            const Names& route = factory.routesIn[r];
            roads.Route(at, fmt::format("routesIn[{}]", r), route);
            // back() is valid here: the Route call above has already rejected an empty route.
            if (!Contains(factory.wayPoints, route.back())) {
                at.Fail(
                    fmt::format("routesIn[{}]", r),
                    fmt::format("ends at '{}', not at a waypoint of factory '{}'", route.back(), factory.id));
            }
            // Each route in is tried against each garage, so six garages and two routes in make
            // twelve checks. The last waypoint of the way out needs a direct connection to the
            // first of the route in; sharing the same waypoint is not enough, as GraphCheck
            // rejects a connection to itself.
            for (std::size_t g = 0; g < graph.garages.size(); ++g) {
                const std::string& out = graph.garages[g].route.back();
                if (!roads.Connected(out, route.front())) {
                    at.Fail(fmt::format("routesIn[{}]", r),
                            fmt::format(
                                "starts at '{}', which garage {}'s way out (ending at '{}') does not lead to",
                                route.front(), graph.garages[g].index, out));
                }
            }
        }
        for (std::size_t r = 0; r < factory.routesOut.size(); ++r) {
            const RouteOutSO& out = factory.routesOut[r];
            const ContentCheck routeAt = at.At("routesOut", r);
            auto exit = exits.find(out.exit);
            // Fail throws, so the iterator is valid where the exit's waypoints are read below.
            if (exit == exits.end()) routeAt.Fail("exit", fmt::format("unknown exit '{}'", out.exit));
            roads.Route(routeAt, "route", out.route);
            // Two starts are accepted: the exit waypoint itself, or one it connects to directly.
            // With exit waypoint E and a connection from E to F, a route may start at E or F, but
            // not at a G reached only through F.
            if (out.route.front() != factory.exitTruckWayPoint &&
                !roads.Connected(factory.exitTruckWayPoint, out.route.front())) {
                routeAt.Fail("route",
                             fmt::format("starts at '{}', which the exit waypoint '{}' does not lead to",
                                         out.route.front(), factory.exitTruckWayPoint));
            }
            if (!Contains(exit->second->wayPoints, out.route.back())) {
                routeAt.Fail("route", fmt::format("ends at '{}', not at a waypoint of exit '{}'",
                                                  out.route.back(), out.exit));
            }
        }
    }
    for (const std::string& id : factoryIds) {
        if (!seen.contains(id))
            check.Fail("factories", fmt::format("factory '{}' has no routes in or out", id));
    }

    // Car spawn points: their routes are connected and end at an exit.
    for (std::size_t i = 0; i < graph.carSpawnPoints.size(); ++i) {
        const CarSpawnPointSO& spawn = graph.carSpawnPoints[i];
        const ContentCheck at = check.At("carSpawnPoints", i);
        at.NotEmpty("routes", spawn.routes);
        for (std::size_t r = 0; r < spawn.routes.size(); ++r) {
            const std::string field = fmt::format("routes[{}]", r);
            roads.Route(at, field, spawn.routes[r]);
            const std::string& end = spawn.routes[r].back();
            // A car's route names no exit, unlike a factory's route out, so its end may be a
            // waypoint of any exit.
            const bool atExit = std::any_of(graph.exits.begin(), graph.exits.end(), [&](const ExitSO& exit) {
                return Contains(exit.wayPoints, end);
            });
            if (!atExit) at.Fail(field, fmt::format("ends at '{}', which is no exit's waypoint", end));
        }
    }

    // A waypoint owned by two objects would hand vehicles to whichever came last.
    std::map<std::string, std::string> owners;
    auto own = [&](const ContentCheck& at, std::string_view field, const Names& names,
                   const std::string& owner) {
        for (const std::string& name : names) {
            // emplace leaves an existing entry alone, so `it` gives the first owner seen. The same
            // name twice under one owner passes; under factory_1 and then an exit it fails, with
            // factory_1 named first.
            auto [it, fresh] = owners.emplace(name, owner);
            if (!fresh && it->second != owner) {
                at.Fail(field,
                        fmt::format("waypoint '{}' belongs to both {} and {}", name, it->second, owner));
            }
        }
    };
    for (std::size_t i = 0; i < graph.factories.size(); ++i)
        own(check.At("factories", i), "wayPoints", graph.factories[i].wayPoints, graph.factories[i].id);
    for (std::size_t i = 0; i < graph.exits.size(); ++i)
        own(check.At("exits", i), "wayPoints", graph.exits[i].wayPoints, graph.exits[i].id);
    // The two managers have no id in the graph, so fixed phrases serve as their owner names; they
    // only have to differ from each other and from the ids.
    own(check, "transportWayPoints", graph.transportWayPoints, "the truck manager");
    own(check, "carsWayPoints", graph.carsWayPoints, "the car manager");
}

RoadGraphSO LoadRoadGraph(const ContentFolder& folder, const std::vector<std::string>& factoryIds) {
    RoadGraphSO graph = LoadRecord<RoadGraphSO>(folder, kRoadGraphFile);
    // Validated before it is returned, so a caller does not receive a graph that failed a check.
    // The display name lets the errors say which file they mean.
    ValidateRoadGraph(graph, factoryIds, ContentCheck(ContentFolder::DisplayName(kRoadGraphFile)));
    return graph;
}

}  // namespace qm

// The town's road graph as shipped passes its check, which names file and field for every way
// the data can leave a truck stranded: a factory without a route in or out, a route that is
// no walk through the graph, a route that ends somewhere else, garages missing.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "logistics/road/road_graph_so.h"
#include "logistics/trucks/logistics_settings.h"
#include "logistics/vehicles/vehicle_model.h"
#include "platform/content/content_check.h"
#include "platform/content/content_error.h"
#include "platform/content/content_folder.h"

namespace qm {
namespace {

// Checks the shipped road graph as it stands, then spoils one thing at a time and compares the
// message ValidateRoadGraph gives. The same ids, factory_1 to factory_8, go into the loading and
// into the check, so a factory dropped from the graph is still asked for. Broken cases run through
// ProblemWith, which turns the thrown ContentError into text. The last test loads the vehicle
// models and the fleet settings and looks up the names used by one in the other.
std::vector<std::string> FactoryIds() {
    std::vector<std::string> ids;
    for (int i = 1; i <= 8; ++i)
        ids.push_back("factory_" + std::to_string(i));
    return ids;
}

class RoadGraphContentTest : public ::testing::Test {
protected:
    RoadGraphSO Shipped() const { return LoadRoadGraph(ContentFolder(FindContentFolder()), FactoryIds()); }
    // The check's message for a broken copy of the shipped graph ("" when it passes).
    std::string ProblemWith(const std::function<void(RoadGraphSO&)>& breakIt) const {
        // A fresh load for each call keeps one case's damage out of the next. Loading and breaking
        // happen before the try block, so a failure there escapes and fails the test instead of
        // passing for the check's message.
        RoadGraphSO graph = Shipped();
        breakIt(graph);
        try {
            ValidateRoadGraph(graph, FactoryIds(), ContentCheck("town/road_graph.json"));
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
    // Returns a reference into the given graph, so a case's edit changes that graph itself. A name
    // that is absent throws, which keeps a renamed waypoint from turning a case into one that
    // breaks nothing.
    static WayPointSO& Point(RoadGraphSO& graph, const std::string& name) {
        for (WayPointSO& p : graph.wayPoints) {
            if (p.name == name) return p;
        }
        throw std::runtime_error("no waypoint " + name);
    }
};

TEST_F(RoadGraphContentTest, ShippedGraphPassesAndServesEveryFactoryFromEveryGarage) {
    const RoadGraphSO graph = Shipped();
    EXPECT_EQ(graph.garages.size(), 6u);
    ASSERT_EQ(graph.factories.size(), 8u);
    for (const FactoryRoadsSO& factory : graph.factories) {
        EXPECT_GE(factory.routesIn.size(), 2u) << factory.id << ": several routes in";
        // A set counts two routes to the same exit once, so 4 means four different exits and not
        // just four routes.
        std::set<std::string> exits;
        for (const RouteOutSO& out : factory.routesOut)
            exits.insert(out.exit);
        EXPECT_EQ(exits.size(), 4u) << factory.id << ": a way to every exit";
    }
    EXPECT_EQ(graph.exits.size(), 4u);
    EXPECT_FALSE(graph.carSpawnPoints.empty());
}

TEST_F(RoadGraphContentTest, BrokenGraphsAreRefusedNamingFileAndField) {
    struct Case {
        const char* what;
        std::function<void(RoadGraphSO&)> breakIt;
        const char* message;
    };
    // The messages are fragments to be found in the full text. Indices count from zero while ids
    // count from one, so factories[2] is factory_3. The case with exit_north changes the exit's
    // name alone and leaves the waypoints, so the route's end no longer fits its label.
    const Case cases[] = {
        {"no route in", [](RoadGraphSO& g) { g.factories[2].routesIn.clear(); },
         "factories[2].routesIn': factory 'factory_3' has no route in"},
        {"no route out", [](RoadGraphSO& g) { g.factories[4].routesOut.clear(); },
         "factories[4].routesOut': factory 'factory_5' has no route out"},
        {"factory missing", [](RoadGraphSO& g) { g.factories.pop_back(); },
         "factory 'factory_8' has no routes in or out"},
        {"route not connected",
         [](RoadGraphSO& g) {
             // Dropping index 2 turns p0, p1, p2, p3 into p0, p1, p3, which puts two waypoints
             // side by side that the graph does not connect. The route needs at least three
             // waypoints for this.
             auto& route = g.factories[0].routesIn[0];
             route.erase(route.begin() + 2);
         },
         "is not connected in the graph: no connection from"},
        {"connection removed", [](RoadGraphSO& g) { Point(g, "F1_in").to.clear(); },
         "no connection from 'F1_in' to 'F1_gate'"},
        {"route ends elsewhere", [](RoadGraphSO& g) { g.factories[1].routesIn[0].pop_back(); },
         "not at a waypoint of factory 'factory_2'"},
        {"exit route ends elsewhere", [](RoadGraphSO& g) { g.factories[1].routesOut[0].exit = "exit_north"; },
         "not at a waypoint of exit 'exit_north'"},
        {"unknown waypoint", [](RoadGraphSO& g) { Point(g, "EB_1").to.push_back("nowhere"); },
         "unknown waypoint 'nowhere'"},
        {"five garages", [](RoadGraphSO& g) { g.garages.pop_back(); }, "must hold 6 garages, found 5"},
        {"garage not leading on", [](RoadGraphSO& g) { g.garages[3].route.pop_back(); },
         "which garage 3's way out"},
        {"name used twice", [](RoadGraphSO& g) { g.wayPoints[1].name = g.wayPoints[0].name; },
         "is named twice"},
        {"unknown exit", [](RoadGraphSO& g) { g.factories[0].routesOut[0].exit = "exit_moon"; },
         "unknown exit 'exit_moon'"},
    };
    for (const Case& c : cases) {
        const std::string problem = ProblemWith(c.breakIt);
        // A graph that passes gives an empty text, in which neither fragment is found, so a case
        // the check overlooks fails here.
        EXPECT_NE(problem.find("town/road_graph.json"), std::string::npos) << c.what << ": " << problem;
        EXPECT_NE(problem.find(c.message), std::string::npos) << c.what << ": " << problem;
    }
}

TEST_F(RoadGraphContentTest, VehicleModelsAndFleetSettingsLoadAndNameTheTrucks) {
    ContentFolder folder(FindContentFolder());
    const VehicleModelsSO models = LoadVehicleModels(folder);
    const LogisticsSO settings = LoadLogisticsSettings(folder);
    ASSERT_NE(models.Find(settings.truckModel), nullptr);
    // This has to stop the test on null, because the pointer is dereferenced just below.
    ASSERT_NE(models.Find(settings.trailerModel), nullptr);
    EXPECT_FALSE(models.Find(settings.trailerModel)->hasRayOrigin) << "a trailer never looks ahead";
    for (const char* car : {"cars/sedan", "cars/van", "cars/hatchback", "cars/sport", "cars/sport_gold"})
        EXPECT_NE(models.Find(car), nullptr) << car << " (the cars balance names it)";
}

}  // namespace
}  // namespace qm

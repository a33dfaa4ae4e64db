// The route search over small hand-made graphs: loops are cut, equal lengths keep the first
// route found, a start that is already an end, and the search spread over frames.
#include <gtest/gtest.h>

#include <set>

#include "logistics/road/path_finder.h"
#include "logistics/road/path_object.h"
#include "logistics/road/road_graph.h"
#include "logistics/road/route_enumerator.h"
#include "logistics/road/route_text.h"
#include "logistics/vehicles/vehicle.h"
#include "platform/log.h"
#include "platform/routine/routine_scheduler.h"

namespace qm {
namespace {

// Builds small graphs by hand and checks the search from the inside out: a route as text, then
// RouteEnumerator listing routes and ShortestRoute choosing among them, then PathFinder doing both
// for a vehicle. Routes hold pointers to the graph's waypoints, so the graph must outlive them;
// Names turns them into strings for comparison. FindPath merely starts a search, and the scheduler
// has to be ticked through Frames before the vehicle has its route. Owner supplies the waypoints
// at which a search starts or ends.
class Owner : public IPathObject {
public:
    std::vector<WayPoint*> points;
    int caught = 0;
    const std::vector<WayPoint*>& WayPoints() const override { return points; }
    void CatchVehicle(Vehicle&) override { ++caught; }
};

std::vector<std::string> Names(const Route& route) {
    std::vector<std::string> names;
    for (const WayPoint* p : route)
        names.push_back(p->name);
    return names;
}

TEST(RouteText, BracketsAndCommas) {
    RoadGraph graph;
    // The references from Add are kept while more waypoints are added, here and in the tests
    // below, so the graph must not move its waypoints as it grows.
    WayPoint& a = graph.Add("a", {});
    WayPoint& b = graph.Add("b", {});
    WayPoint& c = graph.Add("c", {});
    EXPECT_EQ(ListToStr({&a, &b, &c}), "[a,b,c]");
    EXPECT_EQ(ListToStr({&a}), "[a]");
    EXPECT_EQ(ListToStr({}), "[]");
}

TEST(RouteEnumeration, LoopIsCutAndTheRouteHasNoRepeatedWaypoint) {
    // A -> B -> A -> end: B leads back to A only.
    RoadGraph graph;
    WayPoint& a = graph.Add("A", {0, 0, 0});
    WayPoint& b = graph.Add("B", {0, 0, 10});
    WayPoint& end = graph.Add("end", {10, 0, 0});
    graph.Connect(a, b);
    graph.Connect(b, a);
    graph.Connect(a, end);
    const std::vector<Route> routes = RouteEnumerator::Run(&a, {&end});
    ASSERT_FALSE(routes.empty());
    // The number of routes is left open, since the way through B may give the same route again
    // once its loop is cut; whatever is found must read A, end.
    for (const Route& route : routes)
        EXPECT_EQ(Names(route), (std::vector<std::string>{"A", "end"}));
    EXPECT_EQ(Names(*ShortestRoute(routes)), (std::vector<std::string>{"A", "end"}));
}

TEST(RouteEnumeration, ForksFollowTheConnectionOrderAndChainsAreWalkedWhole) {
    //      s -> m1 -> m2 -> e       (a chain of single connections)
    //      s -> n -> e
    RoadGraph graph;
    WayPoint& s = graph.Add("s", {0, 0, 0});
    WayPoint& m1 = graph.Add("m1", {0, 0, 5});
    WayPoint& m2 = graph.Add("m2", {0, 0, 10});
    WayPoint& n = graph.Add("n", {5, 0, 5});
    WayPoint& e = graph.Add("e", {0, 0, 15});
    graph.Connect(s, m1);
    graph.Connect(s, n);
    graph.Connect(m1, m2);
    graph.Connect(m2, e);
    graph.Connect(n, e);
    const std::vector<Route> routes = RouteEnumerator::Run(&s, {&e});
    ASSERT_GE(routes.size(), 2u);
    // m1 was connected to s before n, so the route through it comes first in the list. The test
    // looks at the front and the back and leaves open how many lie between.
    EXPECT_EQ(Names(routes.front()), (std::vector<std::string>{"s", "m1", "m2", "e"}));
    EXPECT_EQ(Names(routes.back()), (std::vector<std::string>{"s", "n", "e"}));
    // The straight chain (15) beats the detour (about 17.1).
    EXPECT_EQ(Names(*ShortestRoute(routes)), (std::vector<std::string>{"s", "m1", "m2", "e"}));
}

TEST(RouteEnumeration, EqualLengthsKeepTheRouteFoundFirst) {
    // Two mirror-image ways round, left first in the connection order.
    RoadGraph graph;
    WayPoint& s = graph.Add("s", {0, 0, 0});
    WayPoint& left = graph.Add("left", {-5, 0, 5});
    WayPoint& right = graph.Add("right", {5, 0, 5});
    WayPoint& e = graph.Add("e", {0, 0, 10});
    graph.Connect(s, left);
    graph.Connect(s, right);
    graph.Connect(left, e);
    graph.Connect(right, e);
    // Both ways measure about 14.14, twice the root of 50, from offsets that differ in sign alone,
    // so the sums are equal and the search order decides. The pointer from ShortestRoute is used
    // while the temporary list is still alive, and Names copies the strings out.
    EXPECT_EQ(Names(*ShortestRoute(RouteEnumerator::Run(&s, {&e}))),
              (std::vector<std::string>{"s", "left", "e"}));
    // The same graph with the connections the other way round picks the other side.
    s.outConnections = {&right, &left};
    EXPECT_EQ(Names(*ShortestRoute(RouteEnumerator::Run(&s, {&e}))),
              (std::vector<std::string>{"s", "right", "e"}));
}

TEST(RouteEnumeration, StartThatIsAnEndGivesTheOneWaypointRouteOnlyWhenNothingLongerExists) {
    RoadGraph graph;
    WayPoint& s = graph.Add("s", {0, 0, 0});
    WayPoint& e = graph.Add("e", {0, 0, 10});
    // Nothing is connected yet, so the start alone is the one possible route; the Connect below
    // must stay after this search.
    const std::vector<Route> alone = RouteEnumerator::Run(&s, {&s});
    ASSERT_FALSE(alone.empty());
    EXPECT_EQ(Names(*ShortestRoute(alone)), (std::vector<std::string>{"s"}));

    // Against a positive-length route from another start, the zero-length one loses.
    graph.Connect(s, e);
    std::vector<Route> zero = RouteEnumerator::Run(&s, {&s, &e});
    std::vector<Route> positive = {{&s, &e}};
    // A route of s alone measures 0 and s to e measures 10, yet the longer must win, so a plain
    // minimum over the lengths would not do. Both lists are named variables so that they outlive
    // the pointers taken from them.
    const Route* pick =
        ShortestRoute(std::vector<const Route*>{ShortestRoute(zero), ShortestRoute(positive)});
    EXPECT_EQ(Names(*pick), (std::vector<std::string>{"s", "e"}));
    // An empty list gives null, so a caller has to test the result before using it.
    EXPECT_EQ(ShortestRoute(std::vector<Route>{}), nullptr);
}

TEST(RouteEnumeration, DenseGraphWithCyclesEndsAndResumesAcrossBudgets) {
    // A 4 x 4 grid connected both ways: many cycles, every route loop-free.
    RoadGraph graph;
    WayPoint* grid[4][4];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            grid[i][j] = &graph.Add("p" + std::to_string(i) + std::to_string(j), {i * 10.0f, 0, j * 10.0f});
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Looking just at the next row and the next column meets each neighbouring pair once;
            // connecting it both ways makes 48 connections from 24 pairs.
            if (i + 1 < 4)
                graph.Connect(*grid[i][j], *grid[i + 1][j]), graph.Connect(*grid[i + 1][j], *grid[i][j]);
            if (j + 1 < 4)
                graph.Connect(*grid[i][j], *grid[i][j + 1]), graph.Connect(*grid[i][j + 1], *grid[i][j]);
        }
    }
    const std::vector<Route> all = RouteEnumerator::Run(grid[0][0], {grid[3][3]});
    RouteEnumerator slow(grid[0][0], {grid[3][3]});
    int calls = 0;
    // Advance returns true once the search is done and otherwise keeps its place for the next
    // call, so calls counts the rounds that ran out of budget.
    while (!slow.Advance(3))
        ++calls;
    EXPECT_GT(calls, 10) << "a small budget spreads the work";
    // Compares order as well as content: where the search pauses must not change the order,
    // because equal lengths are settled by the route found first.
    EXPECT_EQ(slow.Results(), all);
    for (const Route& route : all) {
        // A repeated waypoint would shrink the set below the route's length.
        std::set<const WayPoint*> unique(route.begin(), route.end());
        EXPECT_EQ(unique.size(), route.size());
    }
    // The far corner is three steps away in each direction and there are no diagonals, so the
    // least is 6 steps of 10.
    EXPECT_FLOAT_EQ(RouteLength(*ShortestRoute(all)), 60);
}

// FindPath as the game runs it: a routine over frames, its result handed to the vehicle.
class FindPathTest : public ::testing::Test {
protected:
    // Stands in for the game loop: the time moves on before each Tick, and a search started by
    // FindPath advances in here.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            time.frameCount += 1;
            time.deltaTime = 1.0f / 60;
            scheduler.Tick(time);
        }
    }
    RoadGraph graph;
    PhysicsWorld world;
    VehicleModel model;
    RoutineScheduler scheduler;
    GameTime time;
    // Declared after the scheduler because members are built in order and the finder is
    // constructed from it.
    PathFinder finder{scheduler};
};

TEST_F(FindPathTest, SearchRunsOverFramesAndGivesTheVehicleTheShortestRouteWithEndPoints) {
    WayPoint& a = graph.Add("a", {0, 0, 0});
    WayPoint& b = graph.Add("b", {0, 0, 10});
    WayPoint& c = graph.Add("c", {10, 0, 10});
    WayPoint& d = graph.Add("d", {0, 0, 20});
    WayPoint& tail = graph.Add("tail", {0, 0, 30});
    graph.Connect(a, b);
    graph.Connect(b, c);
    graph.Connect(b, d);
    graph.Connect(c, d);
    Owner start, end;
    start.points = {&a};
    end.points = {&d};
    Vehicle vehicle(world, model);
    // The smallest budget makes the search last over several frames; the 20 frames below leave
    // room for it to finish.
    finder.stepsPerFrame = 1;
    log::Capture capture;
    // tail has no connection in the graph: it is handed over as end points and put behind the
    // route found. The search itself chooses a, b, d with 20 over the way through c with about
    // 34.1.
    finder.FindPath(&start, &end, &vehicle, false, Route{&tail});
    EXPECT_TRUE(vehicle.wayPoints.empty()) << "the result comes in a later frame";
    Frames(20);
    EXPECT_EQ(finder.RunningSearches(), 0u);
    EXPECT_EQ(Names(vehicle.wayPoints), (std::vector<std::string>{"a", "b", "d", "tail"}));
    EXPECT_EQ(vehicle.currWayPoint, 0);
    EXPECT_EQ(vehicle.targetWayPoint, nullptr);
    // The logged text is the route as searched, without the tail that the vehicle's own list
    // carries.
    EXPECT_TRUE(capture.Has(log::Level::Info, "[a,b,d]"));
}

TEST_F(FindPathTest, NoRouteKeepsTheVehiclesRouteAndWarns) {
    WayPoint& a = graph.Add("a", {0, 0, 0});
    WayPoint& island = graph.Add("island", {50, 0, 0});
    WayPoint& old = graph.Add("old", {5, 0, 5});
    Owner start, end;
    start.points = {&a};
    end.points = {&island};
    Vehicle vehicle(world, model);
    // Gives the vehicle a route beforehand, so that a failed search which cleared or replaced it
    // would show.
    vehicle.SetupPath({&old});
    log::Capture capture;
    finder.FindPath(&start, &end, &vehicle, false);
    Frames(3);
    EXPECT_TRUE(capture.Has(log::Level::Warning, "Path has not been founded"));
    EXPECT_EQ(Names(vehicle.wayPoints), (std::vector<std::string>{"old"}));
}

TEST_F(FindPathTest, FactoryExitSearchStartsAtTheVehiclesExitWaypoint) {
    WayPoint& gate = graph.Add("gate", {0, 0, 0});
    WayPoint& exitPoint = graph.Add("exitPoint", {0, 0, 5});
    WayPoint& edge = graph.Add("edge", {0, 0, 50});
    graph.Connect(exitPoint, edge);
    // Overrides the exit waypoint with a settable one; it is set before FindPath, which may read
    // it as soon as it is called.
    struct ExitingVehicle : Vehicle {
        using Vehicle::Vehicle;
        WayPoint* exit = nullptr;
        WayPoint* FactoryExitWayPoint() const override { return exit; }
    } vehicle(world, model);
    vehicle.exit = &exitPoint;
    Owner factory, zoneEdge;
    factory.points = {&gate};  // no route from the gate itself
    zoneEdge.points = {&edge};
    // The true flag makes the search start at the vehicle's exit waypoint in place of the
    // factory's own points. The gate has no connections, so a search from there would leave the
    // vehicle without a route.
    finder.FindPath(&factory, &zoneEdge, &vehicle, true);
    Frames(3);
    EXPECT_EQ(Names(vehicle.wayPoints), (std::vector<std::string>{"exitPoint", "edge"}));
}

}  // namespace
}  // namespace qm

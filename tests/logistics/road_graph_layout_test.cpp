// The road graph lies on the town's ground plan: every waypoint on a road (or in a garage bay),
// every garage's trucks start in their bay, and every factory's gate waypoint is where the plan
// has the site's gate. A change of the plan that moves a road shows up here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "logistics/road/road_graph_so.h"
#include "platform/content/content_folder.h"
#include "platform/json/record_json.h"

namespace qm {
namespace {

// Lays the road graph over the town's ground plan and measures whether the two agree. SetUp reads
// the plan first, takes the factory ids from it to load the graph, and cuts the roads into
// straight segments with half their width. OnRoad and InGarageBay then test points against that
// data. The plan's x and z become the x and y of a Vec2 throughout.
struct Segment {
    Vec2 a, b;
    float halfWidth;
};

// Projects p onto the line through a and b and clamps the fraction t to 0..1, so that beyond an
// end the distance is to that end. With a (0,0), b (10,0) and p (13,4), t is 1.3, clamped to 1,
// and the distance is 5.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // Two equal points give a length of zero; t stays 0 then, which avoids the division and
    // measures to a.
    const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

class RoadGraphLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ContentFolder folder(FindContentFolder());
        layout = folder.ReadJson("town/layout.json");
        std::vector<std::string> ids;
        for (const auto& f : layout["factories"])
            ids.push_back(f["id"].get<std::string>());
        graph = LoadRoadGraph(folder, ids);
        for (const auto& road : layout["roads"]) {
            const auto& points = road["points"];
            // Starts at 1 to pair each point with the one before it: four points give three
            // segments, a single point gives none.
            for (std::size_t i = 1; i < points.size(); ++i) {
                segments.push_back({{points[i - 1]["x"].get<float>(), points[i - 1]["z"].get<float>()},
                                    {points[i]["x"].get<float>(), points[i]["z"].get<float>()},
                                    road["width"].get<float>() / 2});
            }
        }
    }
    // The bay is a box along the axes around the slot's centre, widened by the margin on each
    // side: a width of 4 with the default margin reaches 2.5 from the centre.
    bool InGarageBay(Vec2 p, float margin = 0.5f) const {
        for (const auto& slot : layout["garageSlots"]) {
            const Vec2 c{slot["position"]["x"].get<float>(), slot["position"]["z"].get<float>()};
            const float hw = slot["footprint"]["width"].get<float>() / 2 + margin;
            const float hd = slot["footprint"]["depth"].get<float>() / 2 + margin;
            if (std::fabs(p.x - c.x) <= hw && std::fabs(p.y - c.y) <= hd) return true;
        }
        return false;
    }
    bool OnRoad(Vec2 p) const {
        for (const Segment& s : segments) {
            // The extra 0.01 lets a point lying exactly on the road's edge pass despite float
            // rounding.
            if (DistanceToSegment(p, s.a, s.b) <= s.halfWidth + 0.01f) return true;
        }
        return false;
    }

    json::Json layout;
    RoadGraphSO graph;
    std::vector<Segment> segments;
};

TEST_F(RoadGraphLayoutTest, EveryWaypointIsOnARoadOrInAGarageBay) {
    for (const WayPointSO& point : graph.wayPoints) {
        const Vec2 p{point.x, point.z};
        EXPECT_TRUE(OnRoad(p) || InGarageBay(p)) << point.name << " at (" << p.x << ", " << p.y << ")";
    }
}

TEST_F(RoadGraphLayoutTest, TrucksStartInTheirBaysAndLoadAtThePlansGates) {
    for (const GarageSO& garage : graph.garages)
        EXPECT_TRUE(InGarageBay({garage.x, garage.z}, 0)) << "garage " << garage.index;
    for (const FactoryRoadsSO& factory : graph.factories) {
        Vec2 gate;
        for (const auto& f : layout["factories"]) {
            if (f["id"] == factory.id) gate = {f["gate"]["x"].get<float>(), f["gate"]["z"].get<float>()};
        }
        for (const WayPointSO& point : graph.wayPoints) {
            // The first waypoint in a factory's list is the one held against the gate, so the list
            // must not be empty and its order matters.
            if (point.name != factory.wayPoints.front()) continue;
            EXPECT_LT((Vec2{point.x, point.z} - gate).Length(), 1.5f) << factory.id;
        }
    }
}

}  // namespace
}  // namespace qm

// The shipped ground plan loads and holds what the town and its traffic rely on; faults in a
// plan are told with the file and the field.
#include "source_dirs.h"
#include "shell/town/town_layout_loader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/content/content_loader.h"
#include "platform/json/record_json.h"

namespace qm {
namespace {

// Loads the shipped ground plan and checks its contents, tests the junction finder on a small plan
// made by hand, and then damages copies of the shipped plan to see each fault reported. The
// content folder comes from the environment variable if it is set, otherwise from the path
// compiled in. The fault cases start from the shipped plan, so they also depend on what it holds,
// such as its order of sites and number of garage bays.
std::string ContentDir() {
    const char* dir = std::getenv("QM_CONTENT_DIR");
    return dir ? dir : QM_SOURCE_CONTENT_DIR;
}

TEST(TownLayout, ShippedPlanHasTheSitesBuildingsExitsAndGarage) {
    const TownLayoutSO layout = LoadTownLayout(ContentFolder(ContentDir()));
    // Stops the test on a wrong count, because front and back may not be called on an empty list.
    ASSERT_EQ(layout.factories.size(), 8u);
    EXPECT_EQ(layout.factories.front().id, "factory_1");
    EXPECT_EQ(layout.factories.back().id, "factory_8");
    EXPECT_NE(layout.FindBuilding("logistics"), nullptr);
    EXPECT_NE(layout.FindBuilding("laboratory"), nullptr);
    EXPECT_NE(layout.FindBuilding("office"), nullptr);
    EXPECT_GE(layout.exits.size(), 3u);
    EXPECT_EQ(layout.garageSlots.size(), 6u);
    // Each driveway joins the main road twice (in and out of its loading bay).
    const auto junctions = FindRoadJunctions(layout);
    for (const auto& f : layout.factories) {
        // A driveway may stand on either side of a junction, so both sides are compared.
        const auto joins = std::count_if(junctions.begin(), junctions.end(), [&](const RoadJunction& j) {
            return (j.roadA == f.driveway || j.roadB == f.driveway) &&
                   (j.roadA == "main" || j.roadB == "main");
        });
        EXPECT_EQ(joins, 2) << f.id;
    }
}

TEST(TownLayout, JunctionsAreFoundAtEndsAndCrossings) {
    // Road a runs along z = 0 and meets b at (50, 0) and c at (100, 0). Road d stays 30 away from
    // a and ends 10 short of b, more than the 6 that two half widths add up to.
    TownLayoutSO layout;
    layout.roads = {{"a", 6, {{0, 0}, {100, 0}}},
                    {"b", 6, {{50, 50}, {50, -50}}},  // crosses a in its middle
                    {"c", 6, {{100, 0}, {100, 40}}},  // starts at a's end
                    {"d", 6, {{0, 30}, {40, 30}}}};   // touches nothing
    const auto junctions = FindRoadJunctions(layout);
    ASSERT_EQ(junctions.size(), 2u);
    // The order counts here: b's junction comes before c's, and the later road of the pair is in
    // roadB.
    EXPECT_EQ(junctions[0].roadB, "b");
    EXPECT_NEAR(junctions[0].point.x, 50, 1e-4);
    EXPECT_EQ(junctions[1].roadB, "c");
    EXPECT_NEAR(junctions[1].point.x, 100, 1e-4);
    EXPECT_NEAR(DistanceToPolyline({50, 10}, layout.roads[0].points), 10, 1e-4);
}

// Each broken plan fails with a message naming the field.
TEST(TownLayout, FaultsNameTheField) {
    const ContentFolder folder(ContentDir());
    const json::Json good = folder.ReadJson(kTownLayoutFile);
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture and work only on the plan
        // they are given.
        void (*breakIt)(json::Json&);
        const char* message;
    };
    // Indices start at zero: factories[1] is the second site and must be factory_2, and erasing
    // garage slot 5 removes the last of six, which leaves the five in the message.
    const Case cases[] = {
        {"site out of order", [](json::Json& j) { j["factories"][1]["id"] = "factory_7"; },
         "'factories[1].id': must be 'factory_2'"},
        {"gate off its driveway", [](json::Json& j) { j["factories"][0]["gate"]["z"] = 30; },
         "'factories[0].gate': must lie on its driveway"},
        {"missing office",
         [](json::Json& j) {
             auto& b = j["buildings"];
             for (std::size_t i = 0; i < b.size(); ++i)
                 if (b[i]["id"] == "office") b.erase(i);
         },
         "building 'office' is missing"},
        {"exit inside the zone", [](json::Json& j) { j["exits"][0]["road"] = "west_street"; },
         "'exits[0].position': must be an end of road 'west_street'"},
        {"five garage bays", [](json::Json& j) { j["garageSlots"].erase(5); }, "found 5"},
        {"unreachable road",
         [](json::Json& j) {
             j["roads"].push_back({{"id", "island"},
                                   {"width", 5},
                                   {"points", {{{"x", 0}, {"z", -100}}, {{"x", 10}, {"z", -100}}}}});
         },
         "road 'island' cannot be reached"},
        {"unknown decoration", [](json::Json& j) { j["decorations"][0]["kind"] = "statue"; },
         "'decorations[0].kind': unknown decoration 'statue'"},
        {"typo", [](json::Json& j) { j["zone"]["xmin"] = 1; }, "zone.xmin"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the faults from adding up.
        json::Json broken = good;
        c.breakIt(broken);
        try {
            ReadContent<TownLayoutSO>(broken, "content/town/layout.json");
            // Reached only when the broken plan was read without an exception.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ContentError& e) {
            // The message is searched for a part, so a case needs to give only the telling words.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("content/town/layout.json"), std::string::npos) << c.what;
        }
    }
}

}  // namespace
}  // namespace qm

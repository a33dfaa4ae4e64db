// Every authored truck route of the shipped town can be driven: from each garage's way out
// along every route in to its factory's gate, and from every gate by every route out to its
// exit, with eight trucks on the road at once, at the everyday truck speed, at the fastest the
// speed upgrade gives and at the storage boost's 50.
#include <gtest/gtest.h>

#include "town_world.h"

namespace qm::testing {
namespace {

struct SpeedCase {
    const char* name;
    float speed;
    float angularSpeed;
};

class TownRoutesTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(TownRoutesTest, EightTrucksDriveEveryRouteInAndOut) {
    TownWorld town;
    town.SetFleet(8);
    town.production.Prepare();
    town.logistics.Start();
    TransportManager& transport = town.Transport();
    const SpeedCase speed = GetParam();
    const int factories = static_cast<int>(town.logistics.Factories().size());
    ASSERT_EQ(factories, 8);

    for (int round = 0; round < 4; ++round) {
        std::vector<TruckScript*> trucks(factories, nullptr);
        std::vector<bool> arrived(factories, false);
        float clock = 0;
        int sent = 0;
        while (clock < 150) {
            // One truck leaves every 0.6 s, as garages and boxes spread them in play.
            if (sent < factories && clock >= sent * 0.6f) {
                FactoryPathObject& gate = town.Gate(sent);
                std::vector<const TruckPath*> in;
                for (const TruckPath& path : transport.allPaths) {
                    if (path.target == &gate) in.push_back(&path);
                }
                const Route& route = in[static_cast<std::size_t>(round) % in.size()]->waypoints;
                transport.trucksOutWay -= 1;  // as the dispatch counts a truck it sends
                transport.trucksInWay += 1;
                TruckScript* truck = transport.SendTruck(gate, (sent + round) % 6, route);
                ASSERT_NE(truck, nullptr);
                truck->SetCruise(speed.speed, speed.angularSpeed);
                trucks[sent++] = truck;
            }
            town.logistics.Loading().StopAll();  // leave at once, by the route under test
            bool allBack = sent == factories;
            for (int k = 0; k < sent; ++k) {
                TruckScript* truck = trucks[k];
                if (!arrived[k] && truck->reachedTargetWayPoint && truck->lastPathObject == &town.Gate(k)) {
                    arrived[k] = true;
                    const auto& out = town.Gate(k).pathsToExit;
                    truck->SetupPath(out[static_cast<std::size_t>(round) % out.size()].waypoints);
                }
                allBack = allBack && arrived[k] && !truck->IsActive();
            }
            if (allBack) break;
            // Frames of one fixed step each.
            town.logistics.Update(TownWorld::kFixed);
            town.logistics.FixedUpdate(TownWorld::kFixed);
            clock += TownWorld::kFixed;
        }
        for (int k = 0; k < factories; ++k) {
            const TruckScript* truck = trucks[k];
            EXPECT_TRUE(arrived[k] && !truck->IsActive())
                << "round " << round << ", factory " << k + 1 << ": "
                << (arrived[k] ? "did not reach its exit" : "did not reach the gate") << ", stuck at ("
                << truck->Position().x << ", " << truck->Position().y << ") heading for "
                << (truck->targetWayPoint ? truck->targetWayPoint->name : std::string("-")) << " at speed "
                << truck->speed;
        }
        EXPECT_EQ(transport.trucksOutWay + transport.trucksInWay, 8);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, TownRoutesTest,
                         ::testing::Values(SpeedCase{"everyday", 14.28f, 14.28f / 5},
                                           SpeedCase{"fastest_upgrade", 28, 28.0f / 5},
                                           SpeedCase{"storage_boost", 50, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::testing

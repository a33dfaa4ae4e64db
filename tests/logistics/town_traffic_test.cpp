// The busiest town for five minutes of play: the whole fleet kept busy among thirty town cars.
// Vehicles brake for each other at crossings and queue at the gates, but no vehicle is ever
// stuck: every truck finishes its trip, every car reaches its exit.
#include <gtest/gtest.h>

#include <map>

#include "town_traffic.h"
#include "town_world.h"

namespace qm::testing {
namespace {

TEST(TownTraffic, NoVehicleIsStuckInFiveMinutesOfTheBusiestTown) {
    TownWorld town;
    town.SetFleet(19);
    TownTraffic traffic(town.logistics, 30, town.production.random);
    town.production.Prepare();
    town.logistics.Start();
    TransportManager& transport = town.Transport();
    std::map<const Vehicle*, float> outSince;  // when each vehicle now on the road set off
    float longest = 0;
    int trips = 0;
    int next = 0;
    float sinceTruck = 0;
    for (float clock = 0; clock < 300; clock += TownWorld::kFixed) {
        for (int i = 0; i < 8; ++i) {
            town.Factory(i).isBought = true;
            town.Factory(i).storageCapacity = 1000;
            town.Factory(i).curLotCount = 1000;
        }
        if (transport.trucksOutWay > 0 && sinceTruck > 0.8f) {
            town.Factory(next).curLotCount = 999;
            next = (next + 1) % 8;
            transport.readyFactories.clear();
            transport.workingFactories.clear();
            transport.CheckFactories(true);
            sinceTruck = 0;
        }
        sinceTruck += TownWorld::kFixed;
        traffic.Top();
        town.logistics.Update(TownWorld::kFixed);
        town.logistics.FixedUpdate(TownWorld::kFixed);

        std::map<const Vehicle*, float> still;
        for (const Vehicle* v : town.logistics.Pool().Active()) {
            if (v->isTowed) continue;
            auto it = outSince.find(v);
            const float since = it == outSince.end() ? clock : it->second;
            still[v] = since;
            longest = std::max(longest, clock - since);
            ASSERT_LT(clock - since, 180)
                << "a vehicle is stuck at (" << v->Position().x << ", " << v->Position().y << ") heading for "
                << (v->targetWayPoint ? v->targetWayPoint->name : std::string("-")) << " at speed "
                << v->speed << ", stopped " << v->isStopped;
        }
        for (const auto& [vehicle, since] : outSince)
            trips += still.contains(vehicle) ? 0 : 1;  // back from its trip
        outSince = std::move(still);
    }
    EXPECT_GT(trips, 50) << "vehicles kept coming and going";
    EXPECT_EQ(transport.trucksOutWay + transport.trucksInWay, 19);
    std::printf("longest time on the road: %.0f s, %d trips done\n", longest, trips);
}

}  // namespace
}  // namespace qm::testing

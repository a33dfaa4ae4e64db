// The truck fleet in the shipped town: which factory a truck goes to, the garages, the whole
// trip (garage, gate, loading, exit, back in the fleet), the storage boost, the usage history
// and what happens when the town's data leaves a factory without a route.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/log.h"
#include "town_world.h"

namespace qm::testing {
namespace {

// Drives the transport manager inside a prepared town: a test sets lots, capacities and truck
// counters by hand, calls CheckFactories, then reads the lists and counters it changed. Time moves
// when a test calls Run or RunUntil or updates the loading itself, so several trucks can be sent
// at one instant. trucksOutWay holds the trucks free in the fleet and trucksInWay those on the
// road: sending a truck moves one from the first to the second, its return moves it back, and the
// sum stays the fleet size.
class TransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Prepare, which turns the upgrade level into a fleet: SetFleet(3) stores
        // level 4, and preparing gives three trucks.
        town.SetFleet(3);
        town.Prepare();
        // Empties the first factory, so that no factory is ready until a test fills one.
        town.Factory(0).curLotCount = 0;
    }
    TownWorld town;
    // Bound from town, so it has to be declared after it.
    TransportManager& transport = town.Transport();
};

TEST_F(TransportTest, FleetSizeComesFromTheUpgradeAndEveryTruckStartsFree) {
    EXPECT_EQ(town.production.hub.transportEntity.trucksCount, 3);
    EXPECT_EQ(transport.trucksOutWay, 3);
    EXPECT_EQ(transport.trucksInWay, 0);
    // A truck takes a copy from two pools, the truck itself and its back, so both hold one per
    // truck of the fleet.
    EXPECT_EQ(town.logistics.Pool().CopiesCount(transport.truckPoolTag), 3);
    EXPECT_EQ(town.logistics.Pool().CopiesCount(transport.backPoolTag), 3);
}

// Both factories are above the 0.5 threshold, at 7/10 and 3/5, so the choice between them is down
// to the order of service: three lots go before seven.
TEST_F(TransportTest, TheReadyFactoryWithFewestLotsGetsTheOneFreeTruck) {
    transport.trucksOutWay = 1;
    town.Fill(0, 7, 10);
    town.Fill(1, 3, 5);
    transport.CheckFactories(false);
    ASSERT_EQ(transport.currTrucks.size(), 1u);
    EXPECT_EQ(transport.currTrucks[0]->lastFactory, &town.Gate(1));
    // The served factory moves from the ready list, which holds pointers, to the working list,
    // which holds ids.
    EXPECT_EQ(transport.workingFactories, std::vector<std::string>{town.Gate(1).Id()});
    EXPECT_EQ(transport.readyFactories, std::vector<FactoryPathObject*>{&town.Gate(0)});
    EXPECT_EQ(transport.trucksOutWay, 0);
    EXPECT_EQ(transport.trucksInWay, 1);
    // No free truck: the other factory waits in the list.
    transport.CheckFactories(false);
    EXPECT_EQ(transport.currTrucks.size(), 1u);
    EXPECT_EQ(transport.readyFactories.size(), 1u);
}

// The comparison is strict: 5/10 is exactly 0.5 and not ready, 6/10 is. A capacity of zero is
// never ready, even with four lots counted, so the share must not come from a plain division.
TEST_F(TransportTest, ReadyMeansAboveTheThresholdNotAtIt) {
    ASSERT_FLOAT_EQ(town.production.hub.gameProperties.readyForUntruckThreshold, 0.5f);
    struct Case {
        int lots, capacity;
        bool ready;
    } cases[] = {{5, 10, false}, {6, 10, true}, {2, 4, false}, {3, 4, true}, {0, 0, false}, {4, 0, false}};
    for (const Case& c : cases) {
        // A ready factory stays listed until a truck is sent to it, so without the clearing one
        // case would leak into the next.
        transport.readyFactories.clear();
        town.Fill(2, c.lots, c.capacity);
        transport.trucksOutWay = 0;  // only the ready list is looked at
        transport.CheckFactories(false);
        EXPECT_EQ(transport.readyFactories.size(), c.ready ? 1u : 0u) << c.lots << "/" << c.capacity;
    }
}

// The flag of CheckFactories overrides the lesson: with the same full factory, false sends nothing
// and true sends the truck.
TEST_F(TransportTest, NothingLeavesBeforeTheTruckLessonUnlessForced) {
    town.production.SetTutor(TutorsType::truck, false);
    town.Fill(0, 5, 5);
    transport.CheckFactories(false);
    EXPECT_TRUE(transport.currTrucks.empty());
    transport.CheckFactories(true);
    EXPECT_EQ(transport.currTrucks.size(), 1u);
}

TEST_F(TransportTest, AGarageIsBlockedAfterATruckLeavesAndAllSixBlockedStillSendsOne) {
    // Level 9 means eight trucks, more than the six garages, so the fleet doesn't run out before
    // the garages do.
    town.BuyFleetUpgrade("trucks_count", 9);  // eight trucks
    ASSERT_EQ(transport.trucksOutWay, 8);
    for (int i = 0; i < 6; ++i) {
        town.Fill(i, 5, 5);
        transport.CheckFactories(false);
    }
    // Sorted in a copy, because the garages may be taken in any order; what counts is that none
    // repeats.
    std::vector<int> used = transport.notAvailableGarages;
    std::sort(used.begin(), used.end());
    EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "each truck took a garage no other had";

    town.Fill(6, 5, 5);
    transport.CheckFactories(false);
    EXPECT_EQ(transport.currTrucks.size(), 7u) << "all six blocked: it leaves anyway";
    // There is an entry for each departure, not for each garage: the seventh truck adds a second
    // entry for a garage already blocked.
    EXPECT_EQ(transport.notAvailableGarages.size(), 7u);
    // No time passed between the seven departures, so their blocks end together, and one wait just
    // past the delay clears them all.
    town.Run(transport.secondsForNextGarage + 0.1f);
    EXPECT_TRUE(transport.notAvailableGarages.empty()) << "every garage is free again";
}

TEST_F(TransportTest, ATruckDrivesToTheFullFactoryTakesItsLotsLeavesAndComesBack) {
    FactoryEntity& factory = town.Factory(0);
    // Set before the truck is sent, since it is given its capacity on departure.
    town.production.hub.transportEntity.trucksCapacity = 3;
    town.Fill(0, 5, 5);
    factory.drinksInBox = factory.maxDrinksInBox;  // a full box waits for room
    transport.CheckFactories(false);
    ASSERT_EQ(transport.currTrucks.size(), 1u);
    TruckScript* truck = transport.currTrucks[0];
    EXPECT_EQ(truck->truckCapacity, 3);
    EXPECT_FLOAT_EQ(truck->speed, town.production.hub.carsBalance->truckSpeed);
    // Turning speed follows driving speed at a fifth of it; the boosted truck keeps the same
    // ratio, 50 to 10.
    EXPECT_FLOAT_EQ(truck->angularSpeed, truck->speed / 5);
    ASSERT_TRUE(town.RunUntil([&] { return factory.isOverstoraged; }, 1)) << "the factory stalls meanwhile";

    ASSERT_TRUE(town.RunUntil([&] { return town.logistics.Loading().Running() == 1; }, 40))
        << "the truck reaches the gate";
    EXPECT_LT((truck->Position() - ToGround(town.Gate(0).wayPoints[0]->position)).Length(), 4);
    EXPECT_TRUE(transport.workingFactories.empty()) << "the factory is no longer waiting once loading starts";
    // The whole load is counted as taken out when loading starts, while the storage itself is
    // lowered gradually afterwards.
    EXPECT_EQ(factory.takenOutBoxes, 3);
    const float loadingTime = town.production.hub.carsBalance->defaultTruckPickingUpTime;
    town.Run(loadingTime / 2);
    // Half-way the storage is between the two ends: below the five it started with, and above one,
    // as a load of three would leave two even if no box were added.
    EXPECT_LT(factory.curLotCount, 5);
    EXPECT_GT(factory.curLotCount, 1) << "the storage falls step by step";
    // The first lots taken make room for the waiting box, which ends the stall before the truck
    // has left.
    ASSERT_TRUE(town.RunUntil([&] { return !factory.isOverstoraged; }, loadingTime))
        << "the stalled factory works again";
    // The flag was set on arrival at the gate and drops once the truck has a new route, here the
    // one to an exit.
    ASSERT_TRUE(town.RunUntil([&] { return !truck->reachedTargetWayPoint; }, loadingTime))
        << "and sends the truck on";

    // An inactive truck is one that went back to its pool, which is how the end of the trip is
    // seen.
    ASSERT_TRUE(town.RunUntil([&] { return !truck->IsActive(); }, 60)) << "it reaches an exit";
    EXPECT_EQ(std::count(transport.currTrucks.begin(), transport.currTrucks.end(), truck), 0);
    // Other trucks may be out for the boxes made meanwhile: the fleet adds up either way.
    EXPECT_EQ(transport.trucksInWay, static_cast<int>(transport.currTrucks.size()));
    EXPECT_EQ(transport.trucksOutWay + transport.trucksInWay, 3);
    // Free trucks and inactive copies must agree in both pools; a back left active after its truck
    // returned would show up here.
    EXPECT_EQ(town.logistics.Pool().InactiveCount(transport.truckPoolTag), transport.trucksOutWay);
    EXPECT_EQ(town.logistics.Pool().InactiveCount(transport.backPoolTag), transport.trucksOutWay);
}

// Loading has to subtract what it takes from the current count. Writing a result worked out at the
// start, 10 - 3 = 7, would lose the box added half-way; the right end is 8.
TEST_F(TransportTest, LoadingLeavesTheRestAndKeepsBoxesMadeMeanwhile) {
    FactoryTruckLoading& loading = town.logistics.Loading();
    town.Fill(3, 10, 12);
    bool started = false, finished = false;
    // The start callback runs inside AcceptTruck, before any update; the finish callback waits for
    // the loading time.
    loading.AcceptTruck(
        town.production.Site(3), {3, 0}, [&] { started = true; }, [&] { finished = true; });
    EXPECT_TRUE(started);
    EXPECT_EQ(town.Factory(3).takenOutBoxes, 3);
    const float duration = town.production.hub.carsBalance->defaultTruckPickingUpTime;
    // Updates the loading alone, so no factory produces and the box added by hand is the one
    // change from outside. The two loops cover 1.6 loading times, enough to finish.
    for (float t = 0; t < duration * 0.6f; t += 0.1f)
        loading.Update(0.1f);
    town.Factory(3).curLotCount += 1;  // a box closes during loading
    for (float t = 0; t < duration; t += 0.1f)
        loading.Update(0.1f);
    EXPECT_TRUE(finished);
    EXPECT_EQ(town.Factory(3).curLotCount, 8) << "10 - 3 taken + 1 made meanwhile";
}

TEST_F(TransportTest, StorageBoostLoadsEverythingInHalfASecondAtFiftyThroughQueues) {
    // Switched on before the truck is sent, so it leaves already boosted.
    transport.TruckAd(true);
    town.Fill(4, 12, 12);
    transport.CheckFactories(false);
    ASSERT_EQ(transport.currTrucks.size(), 1u);
    TruckScript* truck = transport.currTrucks[0];
    EXPECT_FLOAT_EQ(truck->speed, 50);
    EXPECT_FLOAT_EQ(truck->initialSpeed, 50);
    EXPECT_FLOAT_EQ(truck->angularSpeed, 10);
    EXPECT_TRUE(truck->godMode);
    bool braked = false;
    ASSERT_TRUE(town.RunUntil(
        [&] {
            // Remembered across checks, so a braking that ended before the gate still counts.
            braked = braked || truck->isBreaking;
            return town.logistics.Loading().Running() == 1;
        },
        20));
    EXPECT_FALSE(braked);
    // Just past the half second a boosted loading takes, far too short for a gradual normal one.
    town.Run(0.55f);
    EXPECT_EQ(town.logistics.Loading().Running(), 0u);
    EXPECT_EQ(town.Factory(4).curLotCount, 0) << "the whole storage";
    EXPECT_EQ(town.Factory(4).takenOutBoxes, 12);

    // Switching the boost off reaches a truck already on the map, not just the next one sent.
    transport.TruckAd(false);
    EXPECT_FLOAT_EQ(truck->speed, town.production.hub.carsBalance->truckSpeed);
    EXPECT_FALSE(truck->godMode);
}

TEST_F(TransportTest, UsageHistoryKeepsTheLastTwelveAndZeroWithoutAFleet) {
    transport.trucksInWay = 1;
    for (int i = 0; i < 20; ++i)
        transport.UpdateTrucksUsageList();
    // A reference to the live list, so the checks after the second update see the new entry.
    const auto& usage = town.production.hub.transportEntity.trucksUsageList;
    EXPECT_EQ(usage.size(), 12u);
    EXPECT_FLOAT_EQ(usage.back(), 1.0f / 3);
    town.production.hub.transportEntity.trucksCount = 0;
    transport.UpdateTrucksUsageList();
    // Still twelve: the zero entry pushed the oldest one out.
    EXPECT_EQ(usage.size(), 12u);
    EXPECT_EQ(usage.back(), 0.0f) << "never a division by zero in the save";
}

TEST_F(TransportTest, AuthoredRoutesToAFactoryAreChosenAboutEqually) {
    FactoryPathObject& gate = town.Gate(5);
    std::vector<const TruckPath*> authored;
    for (const TruckPath& path : transport.allPaths) {
        if (path.target == &gate) authored.push_back(&path);
    }
    // With a single route the check of equal shares would pass without proving anything.
    ASSERT_GE(authored.size(), 2u);
    std::map<std::size_t, int> counts;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
        const std::optional<Route> route = transport.GetPathToObj(&gate);
        ASSERT_TRUE(route);
        for (std::size_t k = 0; k < authored.size(); ++k) {
            if (authored[k]->waypoints == *route) ++counts[k];
        }
    }
    for (std::size_t k = 0; k < authored.size(); ++k) {
        // The tolerance is 5% of all draws, not of a route's share: with two routes, 1500 give or
        // take 150, several standard deviations wide, so chance hardly ever fails it.
        EXPECT_NEAR(counts[k], draws / static_cast<double>(authored.size()), draws * 0.05) << "route " << k;
    }
}

TEST_F(TransportTest, AFactoryNoRouteLeadsToKeepsItsTruckInTheFleet) {
    FactoryPathObject& gate = town.Gate(2);
    // Removes every route to this gate, so the search for one must come back empty while the
    // factory is full.
    std::erase_if(transport.allPaths, [&](const TruckPath& p) { return p.target == &gate; });
    town.Fill(2, 5, 5);
    log::Capture capture;
    transport.CheckFactories(false);
    EXPECT_TRUE(capture.Has(log::Level::Warning, "No path found to [F3_gate]"));
    EXPECT_TRUE(transport.currTrucks.empty());
    // A failed search must leave no trace: a truck already counted as sent would be lost to the
    // fleet for good.
    EXPECT_EQ(transport.trucksOutWay, 3);
    EXPECT_EQ(transport.trucksInWay, 0);
    EXPECT_TRUE(transport.workingFactories.empty());
    // It is not offered again (no warning at every box), and other factories are still served.
    capture.Clear();
    town.Fill(0, 5, 5);
    transport.CheckFactories(false);
    transport.CheckFactories(false);
    EXPECT_EQ(capture.Count(log::Level::Warning), 0);
    EXPECT_EQ(transport.currTrucks.size(), 1u);
}

// The pool hands out no vehicle here, so the counters and the working list must stay as they were.
TEST_F(TransportTest, AnUnknownPoolTagSendsNothingAndLosesNoTruck) {
    transport.truckPoolTag = "no_such_pool";
    town.Fill(0, 5, 5);
    log::Capture capture;
    transport.CheckFactories(false);
    EXPECT_TRUE(capture.Has(log::Level::Warning, "Pool does not have pool with tag: no_such_pool"));
    EXPECT_EQ(transport.trucksOutWay, 3);
    EXPECT_EQ(transport.trucksInWay, 0);
    EXPECT_TRUE(transport.workingFactories.empty());
}

TEST_F(TransportTest, FleetUpgradesReachTrucksOnTheMapAndGrowThePool) {
    town.Fill(0, 5, 5);
    transport.CheckFactories(false);
    TruckScript* truck = transport.currTrucks.at(0);
    town.BuyFleetUpgrade("trucks_speed", 10);
    town.BuyFleetUpgrade("trucks_capacity", 5);
    // Level 10 adds 2% a level to the base of 14: 1.2 * 14 = 16.8. The truck is already driving,
    // so the purchase has to reach it through the links TownWorld sets.
    EXPECT_FLOAT_EQ(truck->speed, (10 * 0.02f + 1) * 14);
    EXPECT_EQ(truck->truckCapacity, 15);

    VehiclesPool& pool = town.logistics.Pool();
    town.BuyFleetUpgrade("trucks_count", 6);  // five trucks
    EXPECT_EQ(pool.CopiesCount(transport.truckPoolTag), 5);
    EXPECT_EQ(pool.CopiesCount(transport.backPoolTag), 5);
    EXPECT_EQ(transport.trucksOutWay, 4) << "five minus the one on the road";
    transport.GrowFleetPool(2);
    EXPECT_EQ(pool.CopiesCount(transport.truckPoolTag), 5) << "a pool never shrinks";
}

TEST_F(TransportTest, AFactoryWithoutExitRoutesSendsItsTruckStraightBack) {
    town.Fill(1, 5, 5);
    transport.CheckFactories(false);
    TruckScript* truck = transport.currTrucks.at(0);
    town.Gate(1).pathsToExit.clear();
    log::Capture capture;
    transport.ExitTruck(*truck);
    EXPECT_TRUE(transport.currTrucks.empty());
    EXPECT_EQ(transport.trucksOutWay, 3);
    EXPECT_EQ(capture.Count(log::Level::Warning), 1);
    // Without a guard this would count the truck twice, giving four free trucks in a fleet of
    // three and -1 on the road.
    transport.RestoringTruck(*truck);  // a second hand-over is ignored
    EXPECT_EQ(transport.trucksInWay, 0);
    EXPECT_EQ(transport.trucksOutWay, 3);
}

TEST_F(TransportTest, TheCarPoolsStartAtTheCarsBalanceSizes) {
    const CarsBalanceSO& cars = *town.production.hub.carsBalance;
    EXPECT_EQ(town.logistics.Pool().CopiesCount(kCarPoolTag), cars.maxCarsAtMap);
    EXPECT_EQ(town.logistics.Pool().CopiesCount(kMoneyCarPoolTag), cars.moneyCarsInPool);
}

TEST_F(TransportTest, AFactoryGateRefusesAnythingButATruck) {
    Vehicle* car = town.logistics.Pool().GetObjectFromPool(kCarPoolTag, {0, 0}, 0);
    ASSERT_NE(car, nullptr);
    log::Capture capture;
    town.Gate(0).CatchVehicle(*car);
    EXPECT_TRUE(capture.Has(log::Level::Error, "This vehicle is not the truck"));
    EXPECT_EQ(town.logistics.Loading().Running(), 0u);
    EXPECT_TRUE(car->IsActive()) << "it stays where it is";
    // An exit hands anything but a truck to the car manager, or leaves it be.
    GameZoneExitScript& exit = *town.logistics.Exits().front();
    // No catchCar is set in this test; TownTraffic sets one that returns the car to its pool.
    exit.CatchVehicle(*car);
    EXPECT_TRUE(car->IsActive());
    EXPECT_EQ(transport.trucksOutWay, 3);
}

}  // namespace
}  // namespace qm::testing

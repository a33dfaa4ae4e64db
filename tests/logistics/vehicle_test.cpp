// Vehicles on a straight street: following a route and handing over at its end, and keeping
// their distance (the three rays, braking, speeding up, the stop trigger, god mode).
#include <gtest/gtest.h>

#include <cmath>

#include "logistics/vehicles/vehicle_stop_trigger.h"
#include "vehicle_world.h"

namespace qm::testing {
namespace {

// The street runs north (+z) along x = 0; a physics angle of 0 faces north.
class VehicleTest : public ::testing::Test {
protected:
    WayPoint& Point(const char* name, float z, float x = 0) { return world.graph.Add(name, {x, 0, z}, 1.5f); }

    VehicleWorld world;
    VehicleModel car = TestCarModel();
};

TEST_F(VehicleTest, OneWaypointRouteIsTargetedAndHandedOverOnFirstArrival) {
    WayPoint& end = Point("end", 20);
    CatchingObject owner;
    owner.points = {&end};
    end.pathObject = &owner;
    world.MakeTriggers();
    Vehicle& v = world.Drive(car, {0, 0}, 0, {&end}, 10);
    EXPECT_EQ(v.targetWayPoint, nullptr) << "targeted on the next update";
    world.Frame();
    EXPECT_EQ(v.targetWayPoint, &end);
    ASSERT_TRUE(world.RunUntil([&] { return !owner.caught.empty(); }, 5));
    EXPECT_EQ(owner.caught, std::vector<Vehicle*>{&v});
    EXPECT_TRUE(v.reachedTargetWayPoint);
    EXPECT_EQ(v.lastPathObject, &owner);
    const Vec2 stoppedAt = v.Position();
    world.Run(1);
    EXPECT_LT((v.Position() - stoppedAt).Length(), 0.01f) << "an arrived vehicle does not move";
    EXPECT_EQ(owner.caught.size(), 1u);
}

TEST_F(VehicleTest, WaypointsAreReachedInOrderNeverSkipped) {
    // The second waypoint lies on the way to the first: driving through it does nothing.
    WayPoint& far = Point("far", 30);
    WayPoint& near = Point("near", 12);
    CatchingObject owner;
    near.pathObject = &owner;
    world.MakeTriggers();
    Vehicle& v = world.Drive(car, {0, 0}, 0, {&far, &near}, 10);
    world.Run(1.4f);  // past `near`, short of `far`
    EXPECT_GT(v.Position().y, 13);
    EXPECT_EQ(v.currWayPoint, 0);
    EXPECT_TRUE(owner.caught.empty());
    // Reaching `far` turns it round to `near`.
    ASSERT_TRUE(world.RunUntil([&] { return !owner.caught.empty(); }, 15));
    EXPECT_EQ(v.currWayPoint, 1);
}

TEST_F(VehicleTest, NoRouteOrAnIndexPastTheRouteDoesNotMove) {
    WayPoint& a = Point("a", 20);
    world.MakeTriggers();
    Vehicle& idle = world.Spawn(car, {-10, 0});
    idle.SetCruise(10, 2);
    Vehicle& past = world.Drive(car, {10, 0}, 0, {&a}, 10);
    past.currWayPoint = 1;
    world.Run(1);
    EXPECT_LT((idle.Position() - Vec2{-10, 0}).Length(), 0.01f);
    EXPECT_LT((past.Position() - Vec2{10, 0}).Length(), 0.01f);
}

TEST_F(VehicleTest, TurnsTowardItsTargetAndStaysOnCourse) {
    // A waypoint off to the right: the heading blends toward it and the car gets there.
    WayPoint& side = Point("side", 25, 15);
    CatchingObject owner;
    side.pathObject = &owner;
    world.MakeTriggers();
    world.Drive(car, {0, 0}, 0, {&side}, 10);
    EXPECT_TRUE(world.RunUntil([&] { return !owner.caught.empty(); }, 6));
}

TEST_F(VehicleTest, FollowingASlowerCarFarOffMatchesItsSpeedAndCloseInSlowsToAFifth) {
    WayPoint& end = Point("end", 400);
    world.MakeTriggers();
    VehicleModel longSight = TestCarModel();
    longSight.rayLength = 12;  // half: 6
    // The leader drives at 5 and ignores everything.
    Vehicle& leader = world.Drive(car, {0, 24}, 0, {&end}, 5);
    leader.godMode = true;
    // 10 from the follower's front to the leader's rear: beyond half the ray length.
    Vehicle& far = world.Drive(longSight, {0, 10}, 0, {&end}, 12);
    world.Run(0.1f);
    EXPECT_TRUE(far.isBreaking);
    world.Run(0.7f);
    EXPECT_NEAR(far.speed, 5, 0.2f);
    EXPECT_FALSE(far.isBreaking);
    EXPECT_TRUE(far.isStopped) << "a braking that ran its time counts as stopped";
    world.Run(2);
    EXPECT_NEAR(far.speed, 5, 0.2f) << "it keeps the leader's pace";

    // A second street: 3 between them, inside half the ray length.
    WayPoint& end2 = world.graph.Add("end2", {50, 0, 400});
    Vehicle& leader2 = world.Drive(car, {50, 20}, 0, {&end2}, 5);
    leader2.godMode = true;
    Vehicle& close = world.Drive(longSight, {50, 13}, 0, {&end2}, 12);
    world.Run(0.7f);
    EXPECT_NEAR(close.speed, 1, 0.25f) << "a fifth of the leader's speed";
}

TEST_F(VehicleTest, BrakesBehindACrossingCarAndSpeedsBackUpOverStopTimeWhenClear) {
    WayPoint& end = Point("end", 200);
    world.MakeTriggers();
    // A car standing across the street, its flank toward the follower.
    Vehicle& crossing = world.Spawn(car, {0, 12}, static_cast<float>(M_PI / 2));
    Vehicle& v = world.Drive(car, {0, 0}, 0, {&end}, 10);
    ASSERT_TRUE(world.RunUntil([&] { return v.isStopped; }, 2));
    EXPECT_FLOAT_EQ(v.speed, 0);
    const float stoppedAt = v.Position().y;
    EXPECT_LT(stoppedAt, 12 - 1 - 2) << "stopped short of the crossing car";
    world.Run(1);
    EXPECT_FLOAT_EQ(v.speed, 0) << "stays stopped while the way is blocked";

    crossing.SetActive(false);  // it has driven on
    ASSERT_TRUE(world.RunUntil([&] { return v.isAccelerating; }, 0.2f));
    world.Run(0.25f);
    EXPECT_GT(v.speed, 2);
    EXPECT_LT(v.speed, 8) << "half-way through the speeding up";
    world.Run(0.35f);
    EXPECT_FLOAT_EQ(v.speed, 10);
    EXPECT_FALSE(v.isAccelerating);
    EXPECT_FALSE(v.isStopped);
}

TEST_F(VehicleTest, GodModeDrivesThroughAQueueWithoutBraking) {
    WayPoint& end = Point("end", 60);
    CatchingObject owner;
    end.pathObject = &owner;
    world.MakeTriggers();
    // A queue of three stopped cars in the way.
    for (float z : {15.0f, 20.0f, 25.0f})
        world.Spawn(car, {0, z});
    Vehicle& blocked = world.Drive(TestCarModel(1), {3, 0}, 0, {}, 10);  // a control on its own street
    (void)blocked;
    Vehicle& god = world.Drive(TestCarModel(1), {0, 0}, 0, {&end}, 10);
    god.godMode = true;
    bool everBraked = false;
    const bool arrived = world.RunUntil(
        [&] {
            everBraked = everBraked || god.isBreaking || god.speed < 10;
            return !owner.caught.empty();
        },
        8);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(everBraked);

    // The same drive without god mode stops behind the queue.
    WayPoint& end2 = world.graph.Add("end2", {30, 0, 60});
    for (float z : {15.0f, 20.0f, 25.0f})
        world.Spawn(car, {30, z});
    Vehicle& normal = world.Drive(TestCarModel(1), {30, 0}, 0, {&end2}, 10);
    world.Run(3);
    EXPECT_LT(normal.Position().y, 15 - 4);
    EXPECT_FLOAT_EQ(normal.speed, 0);
}

TEST_F(VehicleTest, StopTriggerBrakesForAFlankCuttingInAndSpeedsUpWhenItLeaves) {
    world.MakeTriggers();
    VehicleModel withTrigger = TestCarModel(1.5f);
    withTrigger.hasRayOrigin = false;  // only the trigger acts
    Vehicle& v = world.Spawn(withTrigger, {0, 0});
    v.SetCruise(10, 2);
    Vehicle& cutter = world.Spawn(car, {0, 40}, static_cast<float>(M_PI / 2));
    world.Run(0.1f);
    EXPECT_FALSE(v.isBreaking);
    cutter.Place({0, 3}, static_cast<float>(M_PI / 2));  // right in front
    world.Run(0.1f);
    EXPECT_TRUE(v.isBreaking);
    EXPECT_FALSE(v.StopTrigger()->isBackBreak);
    world.Run(0.6f);
    EXPECT_FLOAT_EQ(v.speed, 0);
    cutter.Place({0, 40}, static_cast<float>(M_PI / 2));
    world.Run(0.1f);
    EXPECT_TRUE(v.isAccelerating);
    world.Run(0.6f);
    EXPECT_FLOAT_EQ(v.speed, 10);
}

TEST_F(VehicleTest, TwoCarsBlockingEachOtherPushThroughAfterAWhile) {
    // Nose to nose on one lane: each sees the other's front, so both stop for good unless
    // something gives.
    WayPoint& north = Point("north", 60);
    WayPoint& south = Point("south", -60);
    CatchingObject owner;
    north.pathObject = south.pathObject = &owner;
    world.MakeTriggers();
    Vehicle& up = world.Drive(car, {0, 0}, 0, {&north}, 10);
    Vehicle& down = world.Drive(car, {0, 12}, static_cast<float>(M_PI), {&south}, 10);
    world.Run(2);
    EXPECT_FLOAT_EQ(up.speed, 0);
    EXPECT_FLOAT_EQ(down.speed, 0);
    world.Run(Vehicle::kStuckSeconds - 2.5f);
    EXPECT_FLOAT_EQ(up.speed, 0) << "they wait a while first";
    EXPECT_TRUE(world.RunUntil([&] { return owner.caught.size() == 2; }, 20)) << "then both get through";
}

TEST_F(VehicleTest, ACarBehindAVehicleParkedAtItsRouteEndWaitsLongerBeforePushingThrough) {
    WayPoint& gate = Point("gate", 20);
    WayPoint& beyond = Point("beyond", 80);
    CatchingObject owner;
    gate.pathObject = beyond.pathObject = &owner;
    world.MakeTriggers();
    Vehicle& parked = world.Drive(car, {0, 10}, 0, {&gate}, 5);
    ASSERT_TRUE(world.RunUntil([&] { return parked.reachedTargetWayPoint; }, 5));
    Vehicle& behind = world.Drive(TestCarModel(1), {0, 0}, 0, {&gate, &beyond}, 10);
    world.Run(Vehicle::kStuckSeconds + 2);
    EXPECT_FLOAT_EQ(behind.speed, 0) << "a truck loading at a gate is waited for";
    EXPECT_TRUE(world.RunUntil([&] { return behind.currWayPoint == 1; }, Vehicle::kStuckBehindParkedSeconds));
}

}  // namespace
}  // namespace qm::testing

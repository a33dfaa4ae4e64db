#include "platform/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qm {
namespace {

constexpr float kStep = 0.02f;

BodyHandle MakeBody(PhysicsWorld& world, BodyKind kind, Vec2 at, ColliderDesc collider,
                    void* user = nullptr) {
    BodyDesc desc;
    desc.kind = kind;
    desc.position = at;
    desc.userData = user;
    BodyHandle body = world.CreateBody(desc);
    world.AddCollider(body, collider);
    return body;
}

const char* KindName(BodyKind k) {
    switch (k) {
        case BodyKind::Static:
            return "static";
        case BodyKind::Kinematic:
            return "kinematic";
        case BodyKind::Dynamic:
            return "dynamic";
    }
    return "?";
}

// The vehicle design rests on this table: which trigger/visitor pairs report at all.
TEST(PhysicsWorld, SensorsReportOnlyWhenOneBodyIsDynamic) {
    struct Case {
        BodyKind trigger, visitor;
        bool reports;
    };
    const Case cases[] = {
        {BodyKind::Static, BodyKind::Dynamic, true},    {BodyKind::Static, BodyKind::Kinematic, false},
        {BodyKind::Kinematic, BodyKind::Dynamic, true}, {BodyKind::Kinematic, BodyKind::Kinematic, false},
        {BodyKind::Dynamic, BodyKind::Static, true},    {BodyKind::Dynamic, BodyKind::Dynamic, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.trigger)) + " trigger, " + KindName(c.visitor) + " visitor");
        PhysicsWorld world;
        int enters = 0;
        ColliderDesc zone = ColliderDesc::Box({2, 2}, "Zone", true);
        zone.onEnter = [&](const TriggerContact&) { ++enters; };
        BodyHandle trigger = MakeBody(world, c.trigger, {0, 0}, zone);
        // The visitor is a sensor too, so that the static/dynamic case does not push anything.
        BodyHandle visitor =
            MakeBody(world, c.visitor, {-5, 0}, ColliderDesc::Box({0.5f, 0.5f}, "Car", true));
        for (int i = 0; i < 100; ++i) {
            // Static bodies ignore velocity, so whichever side can move closes in.
            world.SetVelocity(visitor, {5, 0});
            world.SetVelocity(trigger, {-5, 0});
            world.Step(kStep);
        }
        EXPECT_EQ(enters > 0, c.reports);
    }
}

TEST(PhysicsWorld, TriggerReportsEnterAndExitWithTheOtherTagAndUserData) {
    PhysicsWorld world;
    int car = 0;
    std::vector<std::string> log;
    ColliderDesc gate = ColliderDesc::Box({1, 1}, "Gate", true);
    gate.onEnter = [&](const TriggerContact& c) {
        log.push_back("enter " + c.otherTag + (c.otherUserData == &car ? " car" : " ?"));
    };
    gate.onExit = [&](const TriggerContact& c) { log.push_back("exit " + c.otherTag); };
    MakeBody(world, BodyKind::Static, {0, 0}, gate);
    BodyHandle vehicle =
        MakeBody(world, BodyKind::Dynamic, {-4, 0}, ColliderDesc::Box({0.5f, 1}, "VehicleSide", true), &car);

    // A collider the gate's mask leaves out drives through it unseen, and sees nothing either.
    ColliderDesc other = ColliderDesc::Box({0.5f, 1}, "Other", true);
    other.category = 1 << 3;
    other.onEnter = [&](const TriggerContact& c) { log.push_back("other met " + c.otherTag); };
    BodyHandle unseen = MakeBody(world, BodyKind::Dynamic, {-4, 3}, other);
    ColliderDesc masked = ColliderDesc::Box({1, 2}, "Gate", true);
    masked.mask = 1;
    masked.onEnter = gate.onEnter;
    masked.offset = {0, 4};
    world.AddCollider(MakeBody(world, BodyKind::Static, {0, 0}, ColliderDesc::Circle(0.1f)), masked);

    for (int i = 0; i < 100; ++i) {
        world.SetVelocity(vehicle, {4, 0});
        world.SetVelocity(unseen, {4, 0});
        world.Step(kStep);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"enter VehicleSide car", "exit VehicleSide"}));
    EXPECT_GT(world.Position(unseen).x, 3.0f);
    EXPECT_GT(world.Position(vehicle).x, 3.0f);
}

class RayCastTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Along +x: a sensor at 2, a "VehicleBack" box at 5, a "Wall" box at 8.
        sensor_ = MakeBody(world_, BodyKind::Static, {2, 0}, ColliderDesc::Box({0.5f, 1}, "Trigger", true));
        back_ = MakeBody(world_, BodyKind::Dynamic, {5, 0}, ColliderDesc::Box({0.5f, 1}, "VehicleBack"),
                         &backUser_);
        ColliderDesc wall = ColliderDesc::Box({0.5f, 1}, "Wall");
        wall.category = 1 << 2;
        MakeBody(world_, BodyKind::Static, {8, 0}, wall);
    }
    PhysicsWorld world_;
    BodyHandle sensor_, back_;
    int backUser_ = 0;
};

TEST_F(RayCastTest, ReportsTheNearestSolidColliderAndSkipsSensors) {
    auto hit = world_.RayCast({0, 0}, {10, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->tag, "VehicleBack");
    EXPECT_EQ(hit->body, back_);
    EXPECT_EQ(hit->userData, &backUser_);
    EXPECT_NEAR(hit->point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->fraction, 0.45f, 1e-3f);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
}

TEST_F(RayCastTest, FiltersChangeWhatCounts) {
    struct Case {
        const char* name;
        RayFilter filter;
        const char* expectedTag;  // nullptr: no hit
    };
    RayFilter sensors;
    sensors.includeSensors = true;
    RayFilter wallOnly;
    wallOnly.tag = "Wall";
    RayFilter ignoreBack;
    ignoreBack.ignoreBody = back_;
    RayFilter missing;
    missing.tag = "Nothing";
    RayFilter wallCategory;
    wallCategory.categories = 1 << 2;
    const Case cases[] = {{"sensors included", sensors, "Trigger"},
                          {"tag filter", wallOnly, "Wall"},
                          {"own body ignored", ignoreBack, "Wall"},
                          {"category filter", wallCategory, "Wall"},
                          {"unknown tag", missing, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = world_.RayCast({0, 0}, {10, 0}, c.filter);
        if (!c.expectedTag) {
            EXPECT_FALSE(hit);
        } else {
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->tag, c.expectedTag);
        }
    }
}

TEST_F(RayCastTest, ShortOrDegenerateRaysHitNothing) {
    EXPECT_FALSE(world_.RayCast({0, 0}, {1, 0}));
    EXPECT_FALSE(world_.RayCast({3, 3}, {3, 3}));  // zero length must not reach Box2D's assert
    world_.DestroyBody(back_);
    auto hit = world_.RayCast({0, 0}, {10, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->tag, "Wall");
}

TEST(PhysicsWorld, HingeKeepsTheTrailerOnTheCabWhileTurning) {
    PhysicsWorld world;
    // Cab centred at (0, 0) facing +y, trailer behind it; hitch at (0, -1.5).
    BodyDesc cabDesc;
    cabDesc.kind = BodyKind::Dynamic;
    BodyHandle cab = world.CreateBody(cabDesc);
    world.AddCollider(cab, ColliderDesc::Box({0.8f, 1.5f}, "VehicleSide", true));
    BodyDesc trailerDesc;
    trailerDesc.kind = BodyKind::Dynamic;
    trailerDesc.position = {0, -4};
    BodyHandle trailer = world.CreateBody(trailerDesc);
    world.AddCollider(trailer, ColliderDesc::Box({0.8f, 2.5f}, "VehicleSide", true));
    JointHandle hinge = world.CreateHinge(cab, trailer, HingeDesc{{0, -1.5f}});
    ASSERT_TRUE(hinge);

    auto hitchOnCab = [&] {
        Vec2 f = world.Forward(cab);
        return world.Position(cab) - f * 1.5f;
    };
    auto hitchOnTrailer = [&] {
        Vec2 f = world.Forward(trailer);
        return world.Position(trailer) + f * 2.5f;
    };
    float worstGap = 0;
    for (int i = 0; i < 400; ++i) {
        // Drive forward and turn left, as the game does: velocity along the heading each step.
        world.SetVelocity(cab, world.Forward(cab) * 6.0f);
        world.SetAngularVelocity(cab, i < 200 ? 0.8f : -0.8f);
        world.CancelSidewaysVelocity(trailer);
        world.Step(kStep);
        worstGap = std::max(worstGap, (hitchOnCab() - hitchOnTrailer()).Length());
    }
    EXPECT_LT(worstGap, 0.05f);
    // The trailer really followed (it was pulled along, not left behind).
    EXPECT_GT((world.Position(trailer) - Vec2{0, -4}).Length(), 10.0f);
    // The trailer's own velocity points along its heading once sideways sliding is removed.
    world.CancelSidewaysVelocity(trailer);
    Vec2 v = world.Velocity(trailer), f = world.Forward(trailer);
    EXPECT_NEAR(v.x * f.y - v.y * f.x, 0.0f, 1e-3f);

    world.DestroyBody(trailer);
    EXPECT_FALSE(world.IsAlive(hinge));  // the joint went with its body
    world.DestroyJoint(hinge);           // and a stale handle is harmless
}

TEST(PhysicsWorld, DestroyingFromInsideCallbacksIsSafe) {
    PhysicsWorld world;
    std::vector<std::string> log;
    BodyHandle zone;
    ColliderDesc zoneDesc = ColliderDesc::Box({1, 1}, "Zone", true);
    zoneDesc.onEnter = [&](const TriggerContact& c) {
        log.push_back("enter " + c.otherTag);
        if (c.otherTag != "A") return;
        world.DestroyBody(c.otherBody);  // a money car tapped away the moment it arrives
        world.DestroyBody(c.otherBody);  // twice is harmless
    };
    zoneDesc.onExit = [&](const TriggerContact& c) { log.push_back("exit " + c.otherTag); };
    zone = MakeBody(world, BodyKind::Static, {0, 0}, zoneDesc);

    // Car A starts inside the zone and is destroyed by it; car B drives in later and destroys
    // the zone from its own callback.
    ColliderDesc carA = ColliderDesc::Box({0.5f, 0.5f}, "A", true);
    ColliderDesc carB = ColliderDesc::Box({0.5f, 0.5f}, "B", true);
    carB.onEnter = [&](const TriggerContact& c) {
        log.push_back("B saw " + c.otherTag);
        world.DestroyBody(zone);
    };
    BodyHandle a = MakeBody(world, BodyKind::Dynamic, {0, 0}, carA);
    BodyHandle b = MakeBody(world, BodyKind::Dynamic, {-5, 0}, carB);
    world.Step(kStep);
    EXPECT_FALSE(world.IsAlive(a));
    // Destroying A ended its contact, and the zone (still alive) heard of it.
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "exit A"}));
    for (int i = 0; i < 100; ++i) {
        world.SetVelocity(b, {5, 0});
        world.Step(kStep);
    }

    EXPECT_FALSE(world.IsAlive(zone));
    EXPECT_TRUE(world.IsAlive(b));
    EXPECT_EQ(world.BodyCount(), 1u);
    // Stale handles read as nothing rather than reaching freed bodies.
    EXPECT_EQ(world.Position(a), (Vec2{0, 0}));
    world.SetVelocity(a, {1, 1});
    EXPECT_EQ(std::count(log.begin(), log.end(), "B saw Zone"), 1);
    // Once the zone is marked for destruction none of its callbacks run again.
    EXPECT_EQ(std::count(log.begin(), log.end(), "exit B"), 0);

    // A new body does not inherit the freed slot's identity.
    BodyHandle c = MakeBody(world, BodyKind::Dynamic, {9, 9}, ColliderDesc::Circle(0.5f));
    EXPECT_NE(c, a);
    EXPECT_FALSE(world.IsAlive(a));
}

TEST(PhysicsWorld, DisablingABodyEndsItsContacts) {
    PhysicsWorld world;
    int enters = 0, exits = 0;
    ColliderDesc zone = ColliderDesc::Box({2, 2}, "Zone", true);
    zone.onEnter = [&](const TriggerContact&) { ++enters; };
    zone.onExit = [&](const TriggerContact&) { ++exits; };
    MakeBody(world, BodyKind::Static, {0, 0}, zone);
    BodyHandle car = MakeBody(world, BodyKind::Dynamic, {0, 0}, ColliderDesc::Box({0.5f, 0.5f}, "Car", true));
    world.Step(kStep);
    ASSERT_EQ(enters, 1);
    world.SetEnabled(car, false);  // returned to its pool
    EXPECT_EQ(exits, 1);
    world.Step(kStep);
    world.SetEnabled(car, true);
    world.Step(kStep);
    EXPECT_EQ(enters, 2);
}

}  // namespace
}  // namespace qm

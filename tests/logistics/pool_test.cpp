// The vehicle pool: copies handed out placed and not yet physical, taken back once, pools that
// grow and never shrink, unknown tags refused.
#include <gtest/gtest.h>

#include "logistics/vehicles/vehicles_pool.h"
#include "platform/log.h"
#include "vehicle_world.h"

namespace qm::testing {
namespace {

// Runs a pool of three trucks and two cars through hand-out, return, growth and refusal, reading
// its counts after the steps. SetUp registers both tags and calls Start, which fills them; gtest
// makes a new fixture for each test, so the counts begin at 3 and 2 again.
class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list of pools has to be complete before Start fills it; the lambda reads world and
        // model through this when a copy is made.
        pool.pools.push_back({"truck", [this] { return std::make_unique<Vehicle>(world, model); }, 3});
        pool.pools.push_back({"car", [this] { return std::make_unique<Vehicle>(world, model); }, 2});
        pool.Start();
    }
    // Members are destroyed in reverse order, so the pool goes first, while the world and model
    // its vehicles were built with still exist.
    PhysicsWorld world;
    VehicleModel model = TestCarModel();
    VehiclesPool pool;
};

TEST_F(PoolTest, StartFillsEachPoolToItsSizeWithInactiveCopies) {
    EXPECT_EQ(pool.CopiesCount("truck"), 3);
    EXPECT_EQ(pool.InactiveCount("truck"), 3);
    EXPECT_EQ(pool.CopiesCount("car"), 2);
    EXPECT_TRUE(pool.Active().empty());
}

TEST_F(PoolTest, HandedOutPlacedActiveNotPhysicalAndTakenBackOnce) {
    Vehicle* v = pool.GetObjectFromPool("car", {4, 5}, 0.5f);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->IsActive());
    EXPECT_FALSE(v->IsPhysical()) << "the caller makes it physical when it should drive";
    EXPECT_FLOAT_EQ(v->Position().x, 4);
    EXPECT_FLOAT_EQ(v->Position().y, 5);
    EXPECT_FLOAT_EQ(v->Angle(), 0.5f);
    EXPECT_EQ(pool.InactiveCount("car"), 1);
    // Puts the copy in a driving state, so that the false from IsPhysical below is the work of the
    // return.
    v->SetPhysical(true);
    v->SetupPath({});
    pool.ReturnToPool("car", v);
    pool.ReturnToPool("car", v);  // twice: still queued once
    EXPECT_FALSE(v->IsActive());
    EXPECT_FALSE(v->IsPhysical());
    EXPECT_EQ(pool.InactiveCount("car"), 2);
    // Two copies are queued, so two calls empty the queue; had the second return queued the copy
    // again, a third call would still find one.
    Vehicle* a = pool.GetObjectFromPool("car", {}, 0);
    Vehicle* b = pool.GetObjectFromPool("car", {}, 0);
    EXPECT_NE(a, b) << "a copy is never handed out twice";
    EXPECT_EQ(pool.GetObjectFromPool("car", {}, 0), nullptr) << "all out";
}

TEST_F(PoolTest, GrowingTheFleetAddsCopiesAndNothingEverShrinksIt) {
    pool.CheckObjsInPoolCount("truck", 5);
    EXPECT_EQ(pool.CopiesCount("truck"), 5);
    EXPECT_EQ(pool.InactiveCount("truck"), 5);
    Vehicle* out = pool.GetObjectFromPool("truck", {}, 0);
    pool.CheckObjsInPoolCount("truck", 2);
    EXPECT_EQ(pool.CopiesCount("truck"), 5);
    // Index 0 is the truck pool, the first one pushed; size 1 is below the 5 copies that exist.
    pool.pools[0].size = 1;
    pool.Start();
    EXPECT_EQ(pool.CopiesCount("truck"), 5);
    EXPECT_TRUE(out->IsActive()) << "a copy out stays out";
}

TEST_F(PoolTest, UnknownTagIsRefusedWithAWarning) {
    log::Capture capture;
    EXPECT_EQ(pool.GetObjectFromPool("tank", {}, 0), nullptr);
    EXPECT_TRUE(capture.Has(log::Level::Warning, "Pool does not have pool with tag: tank"));
    pool.ReturnToPool("tank", nullptr);
    Vehicle stranger(world, model);
    pool.ReturnToPool("car", &stranger);
    EXPECT_EQ(pool.InactiveCount("car"), 2) << "only its own copies are queued";
}

}  // namespace
}  // namespace qm::testing

// The production loop runs every frame over up to 24 taps: once warmed up, its common path
// (filling, bottle changes, boxes, payments, stalls, the day tick) allocates nothing.
#include <gtest/gtest.h>

#include "production/production_world.h"
#include "support/counting_new.h"

namespace qm::testing {
namespace {

TEST(ProductionAllocations, TheLoopAllocatesNothingOnceWarm) {
    ProductionWorld world;
    world.Prepare();
    long long paid = 0;
    world.events.moneyEarnedEvent.Subscribe([&paid] { ++paid; });
    world.BuyEveryFactoryAndTap(1'000'000);
    // One factory stalls on a full storage, one is still being built.
    world.Factory(5).storageCapacity = 3;
    world.Factory(7).isBought = false;
    world.Factory(7).isBuilding = true;
    world.Factory(7).timerForBuildLeft = world.Factory(7).timerForBuildTotal = 1e6f;

    world.Run(15);  // warm-up: storage histories reach their length, routines settle
    const long long paidBefore = paid;
    const long long drinksBefore = world.quests.drinksReported;

    alloc::Start();
    for (int frame = 0; frame < 60 * 90; ++frame)
        world.Frame();
    alloc::Stop();

    EXPECT_EQ(alloc::allocations.load(), 0);
    EXPECT_GT(paid - paidBefore, 70) << "boxes were closed and paid meanwhile";
    EXPECT_GT(world.quests.drinksReported - drinksBefore, 300);
    EXPECT_TRUE(world.Factory(5).isOverstoraged);
}

}  // namespace
}  // namespace qm::testing

// The production loop runs every frame over up to 24 taps: once warmed up, its common path
// (filling, bottle changes, boxes, payments, stalls, the day tick) allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "production/production_world.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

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

    allocations = 0;
    counting = true;
    for (int frame = 0; frame < 60 * 90; ++frame)
        world.Frame();
    counting = false;

    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(paid - paidBefore, 70) << "boxes were closed and paid meanwhile";
    EXPECT_GT(world.quests.drinksReported - drinksBefore, 300);
    EXPECT_TRUE(world.Factory(5).isOverstoraged);
}

}  // namespace
}  // namespace qm::testing

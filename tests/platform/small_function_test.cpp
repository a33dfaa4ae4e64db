// SmallFunction as a stand-in for std::function (calls, copies, moves, emptiness, targets
// too large to keep inside) and the block pool that tween states and routine frames use.
#include "platform/small_function.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "platform/memory/block_pool.h"

namespace qm {
namespace {

TEST(SmallFunction, CopiesKeepTheirOwnStateAndAMoveEmptiesTheSource) {
    int counter = 0;
    SmallFunction<int()> count = [&counter, step = 2]() mutable { return counter += step; };
    SmallFunction<int()> copy = count;
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(copy(), 4);  // same captured reference, its own captured step
    SmallFunction<int()> moved = std::move(count);
    EXPECT_FALSE(count);  // NOLINT(bugprone-use-after-move): a moved-from function is empty
    EXPECT_EQ(moved(), 6);
    moved = nullptr;
    EXPECT_FALSE(moved);
    EXPECT_THROW(moved(), std::bad_function_call);
}

TEST(SmallFunction, AnEmptyStdFunctionOrNullPointerStaysEmpty) {
    std::function<void()> none;
    void (*noPointer)() = nullptr;
    EXPECT_FALSE(SmallFunction<void()>(none));
    EXPECT_FALSE(SmallFunction<void()>(noPointer));
    EXPECT_TRUE(SmallFunction<void()>(std::function<void()>([] {})));
}

// A target larger than the inside buffer lives on the heap and is destroyed exactly once,
// through copies, moves and reassignment.
TEST(SmallFunction, ALargeTargetIsKeptOutsideAndDestroyedOnce) {
    auto alive = std::make_shared<int>(0);
    std::array<double, 16> payload{};
    payload[15] = 7;
    {
        SmallFunction<double()> big = [alive, payload] { return payload[15]; };
        SmallFunction<double()> copy = big;
        SmallFunction<double()> moved = std::move(big);
        EXPECT_EQ(alive.use_count(), 3);
        EXPECT_EQ(copy(), 7);
        EXPECT_EQ(moved(), 7);
        copy = [] { return 1.0; };
        EXPECT_EQ(alive.use_count(), 2);
        EXPECT_EQ(copy(), 1);
    }
    EXPECT_EQ(alive.use_count(), 1);
}

TEST(BlockPool, AFreedBlockIsHandedOutAgainForItsSizeClass) {
    void* first = block_pool::Allocate(100);
    block_pool::Release(first, 100);
    EXPECT_EQ(block_pool::Allocate(120), first);  // same class
    void* other = block_pool::Allocate(40);
    EXPECT_NE(other, first);
    block_pool::Release(other, 40);
    block_pool::Release(first, 120);
    // Beyond the largest class the heap serves the request directly.
    void* large = block_pool::Allocate(block_pool::kMaxPooledBytes + 1);
    const std::size_t freeBefore = block_pool::FreeBlocks();
    block_pool::Release(large, block_pool::kMaxPooledBytes + 1);
    EXPECT_EQ(block_pool::FreeBlocks(), freeBefore);
}

}  // namespace
}  // namespace qm

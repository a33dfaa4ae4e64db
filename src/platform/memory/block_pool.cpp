#include "platform/memory/block_pool.h"

#include <algorithm>
#include <array>
#include <bit>

namespace qm::block_pool {
namespace {

// Few, wide classes (32, 64, … 1024 bytes), so objects of many kinds share them and a kind
// seen for the first time mostly finds a block left by another; a class that runs dry takes
// as many blocks again as it has made so far (at least kFirstRefill) from the heap at once,
// so a new high of live objects rarely reaches the heap.
constexpr std::size_t kSmallest = 32;
constexpr std::size_t kClasses = 6;
constexpr std::size_t kFirstRefill = 128;
static_assert(kSmallest << (kClasses - 1) == kMaxPooledBytes);
static_assert(alignof(std::max_align_t) <= kSmallest);

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so a block freed during the program's exit still finds its list.
struct FreeLists {
    std::array<FreeBlock*, kClasses> heads{};
    std::array<std::size_t, kClasses> made{};
    std::size_t count = 0;
};
thread_local constinit FreeLists lists;

std::size_t ClassOf(std::size_t bytes) {
    if (bytes <= kSmallest) return 0;
    return static_cast<std::size_t>(std::bit_width((bytes - 1) / kSmallest));
}

std::size_t ClassBytes(std::size_t cls) {
    return kSmallest << cls;
}

void Refill(std::size_t cls) {
    const std::size_t bytes = ClassBytes(cls);
    const std::size_t blocks = std::max(kFirstRefill, lists.made[cls]);
    auto* slab = static_cast<unsigned char*>(::operator new(bytes * blocks));
    for (std::size_t i = blocks; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(slab + i * bytes);
        block->next = lists.heads[cls];
        lists.heads[cls] = block;
    }
    lists.made[cls] += blocks;
    lists.count += blocks;
}

}  // namespace

void* Allocate(std::size_t bytes) {
    if (bytes > kMaxPooledBytes) return ::operator new(bytes);
    const std::size_t cls = ClassOf(bytes);
    if (lists.heads[cls] == nullptr) Refill(cls);
    FreeBlock* block = lists.heads[cls];
    lists.heads[cls] = block->next;
    --lists.count;
    return block;
}

void Release(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes > kMaxPooledBytes) {
        ::operator delete(block);
        return;
    }
    const std::size_t cls = ClassOf(bytes);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = lists.heads[cls];
    lists.heads[cls] = freed;
    ++lists.count;
}

std::size_t FreeBlocks() {
    return lists.count;
}

}  // namespace qm::block_pool

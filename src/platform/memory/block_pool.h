#pragma once
// Small blocks kept for reuse, so objects made and dropped every few frames (routine frames,
// tween states, routine tasks) stop reaching the heap once the game has warmed up. Blocks
// are sorted into a few size classes up to kMaxPooledBytes; a freed block goes on its
// class's free list and is handed out again for the next request of that class; an empty
// list is refilled with as many blocks as the class has made so far. Larger requests go to the heap as usual. The
// lists belong to the thread that frees the block (the game's objects live and die on the
// main thread) and are never given back, so the memory held is about the most ever live at
// once.
#include <cstddef>
#include <new>

namespace qm::block_pool {

inline constexpr std::size_t kMaxPooledBytes = 1024;

void* Allocate(std::size_t bytes);
void Release(void* block, std::size_t bytes) noexcept;

// Blocks waiting on this thread's free lists (for tests).
std::size_t FreeBlocks();

// A standard allocator on the pool, for std::allocate_shared and containers.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() noexcept = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor): rebinding
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace qm::block_pool

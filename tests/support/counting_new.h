#pragma once
// Replaces the global operator new to count allocations while `counting` is set. Include it
// in exactly one file of a test executable of its own: the replacement applies to the whole
// program. With QM_ALLOC_TRACE set, the first allocations counted print their call stack
// (build with debug info to read it), so a failing count says where the allocations come from.
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace qm::testing::alloc {

inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};
inline std::atomic<long> bytes{0};

inline int TracesWanted() {
    static const int wanted = [] {
        const char* env = std::getenv("QM_ALLOC_TRACE");
        return env ? std::max(1, std::atoi(env)) : 0;
    }();
    return wanted;
}

inline void Trace(std::size_t size) {
    static std::atomic<int> traced{0};
    if (traced.fetch_add(1) >= TracesWanted()) return;
    void* frames[32];
    const int n = backtrace(frames, 32);
    std::fprintf(stderr, "---- allocation of %zu bytes\n", size);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
}

// Counts from now until Stop; returns nothing, read `allocations` and `bytes`.
inline void Start() {
    if (TracesWanted() > 0) {
        void* warm[1];
        backtrace(warm, 1);  // loads the unwinder before counting starts
    }
    allocations = 0;
    bytes = 0;
    counting = true;
}
inline void Stop() {
    counting = false;
}

inline void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        counting = false;  // the trace itself must not count
        allocations.fetch_add(1, std::memory_order_relaxed);
        bytes.fetch_add(static_cast<long>(size), std::memory_order_relaxed);
        if (TracesWanted() > 0) Trace(size);
        counting = true;
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace qm::testing::alloc

void* operator new(std::size_t size) {
    return qm::testing::alloc::Allocate(size);
}
void* operator new[](std::size_t size) {
    return qm::testing::alloc::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return qm::testing::alloc::Allocate(size);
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

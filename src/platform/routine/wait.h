#pragma once
// What a routine can wait for. A wait suspends the routine until a later scheduler tick, even
// WaitSeconds{0}, so a loop that waits can never spin within a frame; the one exception is a
// timed wait chained after another on the same clock, which counts from when the previous
// one should have ended and so may already be over (routine_scheduler.h).
//
// Each awaitable has a user-declared constructor on purpose: g++ 12 destroys an aggregate
// temporary inside a co_await operand twice. For the same reason, a lambda that captures
// something with a destructor (a shared_ptr, a string) must be named before the co_await
// (WaitUntil refuses it at compile time otherwise):
//
//     auto ready = [shared] { return shared->done; };
//     co_await WaitUntil{ready};
#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/routine/routine.h"
#include "platform/small_function.h"

namespace qm {

// Seconds of scaled game time: holds while the time scale is 0.
class WaitSeconds {
public:
    explicit WaitSeconds(double seconds) noexcept : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}

private:
    double seconds_;
};

// Seconds of real time: runs on while the game is paused (an ad, a pause screen).
class WaitRealtime {
public:
    explicit WaitRealtime(double seconds) noexcept : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}

private:
    double seconds_;
};

// A number of ticks (frames); 0 or less counts as 1.
class WaitFrames {
public:
    explicit WaitFrames(std::int64_t frames) noexcept : frames_(frames) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}

private:
    std::int64_t frames_;
};

// Until the predicate is true; it is asked once per tick, from the next tick on. A
// predicate that throws stops the routine with an error line.
//
// A temporary predicate that owns values is refused at compile time (see the top of this
// file); lambdas capturing only pointers, references or numbers may be written inline.
class WaitUntil {
public:
    template <class Predicate>
    explicit WaitUntil(Predicate&& predicate) : predicate_(std::forward<Predicate>(predicate)) {
        static_assert(std::is_lvalue_reference_v<Predicate> ||
                          std::is_trivially_destructible_v<std::remove_cvref_t<Predicate>>,
                      "Name this predicate before the co_await: g++ 12 destroys a temporary that owns "
                      "values twice inside a co_await operand");
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) noexcept;
    void await_resume() const noexcept {}

private:
    SmallFunction<bool()> predicate_;
};

}  // namespace qm

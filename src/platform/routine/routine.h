#pragma once
// The return type of a timed routine (a C++20 coroutine):
//
//     Routine FactoriesManager::SwitchBottles(TapEntity* tap) {
//         co_await WaitSeconds{switchingBottleTime};
//         ...
//     }
//     routines_.Start(SwitchBottles(tap));   // routines_ is the manager's RoutineGroup
//
// A Routine does nothing until it is started through a RoutineGroup (or the scheduler) or
// awaited by another routine (`co_await Child()`), which runs it as a nested step: the
// parent resumes when the child returns, an exception from the child comes out of the
// co_await, and stopping the parent destroys the child too.
//
// Pass pointers to long-lived objects or values, never references to temporaries: the
// routine outlives the call that created it. For the same reason a lambda with captures
// must not itself be a routine (the captures live in the lambda object, which is gone
// after the first suspension); write a member or free function instead.
#include <coroutine>
#include <exception>
#include <utility>

#include "platform/memory/block_pool.h"

namespace qm {

namespace routine_detail {
class Task;
}

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        routine_detail::Task* task = nullptr;  // the top-level routine this frame runs in
        std::coroutine_handle<> parent;        // set while a parent routine awaits this one
        std::exception_ptr error;              // a nested routine's failure, for its parent

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;

        // Frames come from the block pool: a routine per bottle or box costs no heap.
        static void* operator new(std::size_t bytes) { return block_pool::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept {
            block_pool::Release(frame, bytes);
        }
    };

    // Awaiting a child routine: runs it at once; resumes here when it returns.
    class ChildAwaiter {
    public:
        explicit ChildAwaiter(Handle child) noexcept : child_(child) {}
        bool await_ready() const noexcept { return !child_ || child_.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;

    private:
        Handle child_;
    };

    Routine() noexcept = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const noexcept { return static_cast<bool>(handle_); }

    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter(handle_); }
    ChildAwaiter operator co_await() & noexcept { return ChildAwaiter(handle_); }

    // Hands the frame over to the scheduler (which then destroys it).
    Handle Release() noexcept { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) noexcept : handle_(handle) {}
    void Reset() noexcept {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    Handle handle_;
};

}  // namespace qm

#pragma once
// One started routine as the scheduler sees it: the frame of the top-level coroutine, the
// innermost frame that is waiting (a nested routine's, when it awaits one) and what it
// waits for. Internal to the routine folder; the game uses RoutineHandle and RoutineGroup.
#include <coroutine>
#include <cstdint>

#include "platform/app/game_time.h"
#include "platform/routine/routine.h"
#include "platform/small_function.h"

namespace qm::routine_detail {

enum class WaitKind { None, ScaledSeconds, RealSeconds, Frames, Until };

class Task {
public:
    explicit Task(Routine::Handle root) noexcept;
    ~Task();
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // Runs the routine up to its first suspension.
    void Begin();
    // Counts this frame against the wait and resumes the routine when the wait is over.
    void Tick(const GameTime& time);
    // Destroys the frames now, or, when the routine's own code is on the stack, as soon as
    // that code reaches its next suspension.
    void Stop();

    bool Finished() const { return finished_; }
    bool Running() const { return !finished_ && !stopRequested_; }
    bool StopRequested() const { return stopRequested_; }

    // Called by awaitables from await_suspend.
    void WaitFor(std::coroutine_handle<> waiter, WaitKind kind, double amount) noexcept;
    void WaitUntil(std::coroutine_handle<> waiter, SmallFunction<bool()> predicate) noexcept;
    // Called when the top-level coroutine reaches its end.
    void MarkCompleted() noexcept { completed_ = true; }

private:
    void Resume(std::coroutine_handle<> frame);
    // Resumes after a finished wait, again at once while chained timed waits are already over.
    void ResumeAfterWait();
    void DestroyFrames() noexcept;

    Routine::Handle root_;
    std::coroutine_handle<> waiter_;
    WaitKind kind_ = WaitKind::None;
    double remaining_ = 0;
    // While the routine runs on from a timed wait that ended: how far that wait overshot its
    // end (frames are coarse), and on which clock. The next wait on the same clock starts
    // from when the ended one should have ended.
    WaitKind carryKind_ = WaitKind::None;
    double carry_ = 0;
    SmallFunction<bool()> predicate_;
    bool inside_ = false;  // the routine's code (or its wait predicate) is running
    bool stopRequested_ = false;
    bool completed_ = false;
    bool finished_ = false;  // frames destroyed
};

}  // namespace qm::routine_detail

#pragma once
// Runs every started routine. The app ticks it once per frame, early in the frame (after
// the tween manager), so that a wait begun anywhere in frame N starts counting at frame N+1.
//
// Semantics (all on the main thread):
// - Start runs the routine at once, up to its first co_await; a routine may finish there.
// - Each tick, routines are visited in the order they were started. Routines started during
//   a tick are first visited on the next one.
// - A wait that ends resumes its routine once per tick, with one exception that keeps timed
//   routines at the same pace at any frame length: a timed wait (WaitSeconds, WaitRealtime)
//   issued straight after one on the same clock ended starts from when that one should have
//   ended. If that moment has passed too, it ends within the same tick (bounded: the rest is
//   owed to the next tick). A wait of 0 or less always lasts to the next tick.
// - Stopping a routine destroys its frames (and its nested routines' frames) at once;
//   it is never resumed again. When the routine's own code is running - it stops itself,
//   its group, or its owner - the frames are destroyed at its next co_await instead, and
//   the code between the stop and that co_await still runs (a nested routine it then
//   awaits is not started).
// - An exception leaving a nested routine comes out of the parent's co_await; one leaving
//   a top-level routine is logged as an error and ends that routine only.
// - The scheduler must outlive every RoutineGroup that starts routines on it; destroying
//   the scheduler stops all its routines.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/app/game_time.h"
#include "platform/routine/routine.h"

namespace qm {

namespace routine_detail {
class Task;
}

// A weak reference to one started routine; outlives it safely.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<routine_detail::Task> task) : task_(std::move(task)) {}

    // Harmless on a finished or empty handle.
    void Stop();
    // False once it has finished or been stopped.
    bool IsRunning() const;

private:
    std::weak_ptr<routine_detail::Task> task_;
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // A routine owned by nobody in particular; prefer RoutineGroup::Start for anything an
    // object's lifetime bounds.
    RoutineHandle Start(Routine routine);
    void Tick(const GameTime& time);
    void StopAll();
    // Routines not yet finished or stopped.
    std::size_t RunningCount() const;

private:
    friend class RoutineGroup;
    // Registers the routine without running it (the group records it first).
    std::shared_ptr<routine_detail::Task> Adopt(Routine routine);
    void SweepFinished();

    std::vector<std::shared_ptr<routine_detail::Task>> tasks_;
    bool ticking_ = false;
};

}  // namespace qm

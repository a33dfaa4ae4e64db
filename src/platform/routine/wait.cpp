/*
 * Passes each wait to the Task found through the awaiting coroutine's promise, so a nested
 * routine's own frame is the one resumed.
 */
#include "platform/routine/wait.h"

#include <utility>

#include "platform/routine/routine_task.h"

namespace qm {

using routine_detail::WaitKind;

void WaitSeconds::await_suspend(Routine::Handle routine) const noexcept {
    routine.promise().task->WaitFor(routine, WaitKind::ScaledSeconds, seconds_);
}

void WaitRealtime::await_suspend(Routine::Handle routine) const noexcept {
    routine.promise().task->WaitFor(routine, WaitKind::RealSeconds, seconds_);
}

void WaitFrames::await_suspend(Routine::Handle routine) const noexcept {
    // Task::Tick subtracts 1 and resumes at 0 or below: 3 lasts three ticks, while 0 and -5 both
    // end on the next.
    routine.promise().task->WaitFor(routine, WaitKind::Frames, static_cast<double>(frames_));
}

void WaitUntil::await_suspend(Routine::Handle routine) noexcept {
    routine.promise().task->WaitUntil(routine, std::move(predicate_));
}

}  // namespace qm

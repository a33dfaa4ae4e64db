#include "platform/tween/tween_wait.h"

#include "platform/routine/routine_task.h"

namespace qm {

void WaitTween::await_suspend(Routine::Handle routine) const noexcept {
    // Built here rather than in the caller's co_await operand (see routine/wait.h).
    auto ended = [tween = tween_] { return !tween.IsActive(); };
    routine.promise().task->WaitUntil(routine, ended);
}

}  // namespace qm

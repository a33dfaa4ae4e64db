#include "platform/routine/routine_group.h"

#include "platform/routine/routine_task.h"

namespace qm {

RoutineHandle RoutineGroup::Start(Routine routine) {
    std::erase_if(tasks_, [](const auto& weak) {
        auto task = weak.lock();
        return !task || !task->Running();
    });
    auto task = scheduler_->Adopt(std::move(routine));
    if (!task) return {};
    tasks_.push_back(task);  // before it runs: its first steps may already stop the group
    task->Begin();
    return RoutineHandle(task);
}

void RoutineGroup::StopAll() {
    // Taken out first: a stopped routine's destructors may start new routines here.
    std::vector<std::weak_ptr<routine_detail::Task>> stopping;
    stopping.swap(tasks_);
    for (auto& weak : stopping) {
        if (auto task = weak.lock()) task->Stop();
    }
}

std::size_t RoutineGroup::RunningCount() const {
    std::size_t n = 0;
    for (const auto& weak : tasks_) {
        auto task = weak.lock();
        n += task && task->Running();
    }
    return n;
}

}  // namespace qm

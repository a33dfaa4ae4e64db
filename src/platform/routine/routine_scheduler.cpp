/*
 * Holds the started routines in a shared-ownership list and moves each one forward once per tick.
 * Adopt registers a task, Begin then runs it to its first suspension, and Tick visits the list in
 * order. Finished tasks are erased by SweepFinished, which waits while ticking_ is set because
 * Tick walks the list by index.
 */
#include "platform/routine/routine_scheduler.h"

#include "platform/log.h"
#include "platform/memory/block_pool.h"
#include "platform/routine/routine_task.h"

namespace qm {

void RoutineHandle::Stop() {
    if (auto task = task_.lock()) task->Stop();
}

bool RoutineHandle::IsRunning() const {
    auto task = task_.lock();
    return task && task->Running();
}

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

std::shared_ptr<routine_detail::Task> RoutineScheduler::Adopt(Routine routine) {
    Routine::Handle frame = routine.Release();
    if (!frame) {
        log::Error("RoutineScheduler: an empty routine was started; ignored");
        return nullptr;
    }
    if (!ticking_) SweepFinished();  // routines that end outside a tick leave no residue
    auto task = std::allocate_shared<routine_detail::Task>(block_pool::Allocator<routine_detail::Task>{}, frame);
    tasks_.push_back(task);
    return task;
}

// A routine that ends before its first wait still yields a handle, whose IsRunning() is already
// false; an empty routine yields an empty handle.
RoutineHandle RoutineScheduler::Start(Routine routine) {
    auto task = Adopt(std::move(routine));
    if (!task) return {};
    task->Begin();
    return RoutineHandle(task);
}

void RoutineScheduler::Tick(const GameTime& time) {
    // A nested tick would sweep the list at its end and shift the entries under the outer loop's
    // index.
    if (ticking_) {
        log::Error("RoutineScheduler::Tick called from inside a tick; ignored");
        return;
    }
    ticking_ = true;
    const std::size_t count = tasks_.size();  // routines started during the tick wait
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<routine_detail::Task> task = tasks_[i];  // the vector may grow meanwhile
        task->Tick(time);
    }
    ticking_ = false;
    SweepFinished();
}

void RoutineScheduler::StopAll() {
    // Copied: destroying a frame can run code that starts or stops other routines.
    std::vector<std::shared_ptr<routine_detail::Task>> all = tasks_;
    for (auto& task : all)
        task->Stop();
    // A routine that stops everything from its own code is only marked as stopping, so it survives
    // this sweep until a later one.
    if (!ticking_) SweepFinished();
}

std::size_t RoutineScheduler::RunningCount() const {
    std::size_t n = 0;
    for (const auto& task : tasks_)
        n += task->Running();
    return n;
}

void RoutineScheduler::SweepFinished() {
    std::erase_if(tasks_, [](const auto& task) { return task->Finished(); });
}

}  // namespace qm

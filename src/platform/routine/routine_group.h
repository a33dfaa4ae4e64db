#pragma once
// The routines an object (a manager, a window) has started. Destroying the group, or
// StopAll(), stops every one of them, so none can resume into a destroyed owner. Declare
// the group as the owner's last member: it is then destroyed first, while the rest of the
// owner is still whole for the routines' local destructors.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/routine/routine.h"
#include "platform/routine/routine_scheduler.h"

namespace qm {

class RoutineGroup {
public:
    explicit RoutineGroup(RoutineScheduler& scheduler) : scheduler_(&scheduler) {}
    ~RoutineGroup() { StopAll(); }
    RoutineGroup(const RoutineGroup&) = delete;
    RoutineGroup& operator=(const RoutineGroup&) = delete;

    // Runs the routine at once up to its first co_await (see RoutineScheduler).
    RoutineHandle Start(Routine routine);
    void StopAll();
    std::size_t RunningCount() const;

private:
    RoutineScheduler* scheduler_;
    std::vector<std::weak_ptr<routine_detail::Task>> tasks_;
};

}  // namespace qm

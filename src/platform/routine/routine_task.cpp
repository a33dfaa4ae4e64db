#include "platform/routine/routine_task.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/log.h"

namespace qm {

// ---- Routine promise and awaiters (they need the Task, so they live here) ----

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) const noexcept {
    promise_type& promise = finished.promise();
    if (promise.parent) return promise.parent;  // a nested routine hands control back
    if (promise.task) promise.task->MarkCompleted();
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    if (parent) {
        error = std::current_exception();  // rethrown from the parent's co_await
        return;
    }
    try {
        throw;
    } catch (const std::exception& e) {
        log::Errorf("A routine stopped with an exception: {}", e.what());
    } catch (...) {
        log::Error("A routine stopped with an unknown exception");
    }
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    routine_detail::Task* task = parent.promise().task;
    // A routine stopped by its own code goes no further than its next co_await.
    if (task && task->StopRequested()) return std::noop_coroutine();
    promise_type& child = child_.promise();
    child.task = task;
    child.parent = parent;
    return child_;
}

void Routine::ChildAwaiter::await_resume() const {
    if (child_ && child_.promise().error) std::rethrow_exception(child_.promise().error);
}

namespace routine_detail {
namespace {
// Frame times are floats; a wait of 0.05 s over three 1/60 s frames should end on the third.
constexpr double kTimeTolerance = 1e-6;
// A routine whose waits are much shorter than a frame catches up within the tick, but never
// spins unbounded: past this many resumes the rest is owed to the next tick.
constexpr int kMaxResumesPerTick = 1000;

bool IsTimed(WaitKind kind) {
    return kind == WaitKind::ScaledSeconds || kind == WaitKind::RealSeconds;
}
}  // namespace

Task::Task(Routine::Handle root) noexcept : root_(root) {
    root_.promise().task = this;
}

Task::~Task() {
    DestroyFrames();
}

void Task::Begin() {
    Resume(root_);
}

void Task::Tick(const GameTime& time) {
    if (finished_ || stopRequested_) return;
    bool ready = false;
    switch (kind_) {
        case WaitKind::None:
            return;
        case WaitKind::ScaledSeconds:
            remaining_ -= time.deltaTime;
            ready = remaining_ <= kTimeTolerance;
            break;
        case WaitKind::RealSeconds:
            remaining_ -= time.unscaledDeltaTime;
            ready = remaining_ <= kTimeTolerance;
            break;
        case WaitKind::Frames:
            remaining_ -= 1;
            ready = remaining_ <= 0;
            break;
        case WaitKind::Until:
            inside_ = true;  // the predicate may stop this very routine
            try {
                ready = predicate_();
            } catch (const std::exception& e) {
                log::Errorf("A routine's wait condition threw; the routine is stopped: {}", e.what());
                stopRequested_ = true;
            } catch (...) {
                log::Error("A routine's wait condition threw; the routine is stopped");
                stopRequested_ = true;
            }
            inside_ = false;
            if (stopRequested_) {
                DestroyFrames();
                return;
            }
            break;
    }
    if (ready) ResumeAfterWait();
}

void Task::ResumeAfterWait() {
    for (int resumes = 0; resumes < kMaxResumesPerTick; ++resumes) {
        carryKind_ = IsTimed(kind_) ? kind_ : WaitKind::None;
        carry_ = carryKind_ == WaitKind::None ? 0 : std::max(0.0, -remaining_);
        kind_ = WaitKind::None;
        predicate_ = nullptr;
        Resume(waiter_);
        const bool chained = carryKind_ == WaitKind::None && carry_ > 0;  // the carry was taken
        carryKind_ = WaitKind::None;
        carry_ = 0;
        if (finished_ || stopRequested_) return;
        // A chained wait that the overshoot already covers is over: it ends in this tick too.
        if (!chained || !IsTimed(kind_) || remaining_ > kTimeTolerance) return;
    }
}

void Task::Stop() {
    if (finished_) return;
    stopRequested_ = true;
    if (!inside_) DestroyFrames();
}

void Task::WaitFor(std::coroutine_handle<> waiter, WaitKind kind, double amount) noexcept {
    waiter_ = waiter;
    kind_ = kind;
    remaining_ = amount;
    predicate_ = nullptr;
    // Only a wait of some length takes the carry: a wait of 0 means "the next tick".
    if (kind == carryKind_ && amount > 0) {
        remaining_ -= carry_;
        carryKind_ = WaitKind::None;  // taken; carry_ stays set so the resumer sees it was
    } else {
        carryKind_ = WaitKind::None;
        carry_ = 0;
    }
}

void Task::WaitUntil(std::coroutine_handle<> waiter, SmallFunction<bool()> predicate) noexcept {
    carryKind_ = WaitKind::None;
    carry_ = 0;
    waiter_ = waiter;
    kind_ = WaitKind::Until;
    predicate_ = std::move(predicate);
}

void Task::Resume(std::coroutine_handle<> frame) {
    inside_ = true;
    frame.resume();  // exceptions never leave a routine frame: the promise catches them
    inside_ = false;
    if (completed_ || stopRequested_) DestroyFrames();
}

void Task::DestroyFrames() noexcept {
    if (finished_) return;
    finished_ = true;  // first, so a Stop() from a destructor inside the frame is a no-op
    kind_ = WaitKind::None;
    waiter_ = {};
    if (root_) std::exchange(root_, {}).destroy();  // nested frames go with their parent's
    predicate_ = nullptr;
}

}  // namespace routine_detail
}  // namespace qm

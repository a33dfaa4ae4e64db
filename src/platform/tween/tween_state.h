#pragma once
// The state of one tween or sequence, shared by the manager (which owns it) and handles
// (which only observe it). Internal to the tween folder.
//
// A tween's own timeline is: delay, then `loops` passes of `duration` seconds.
// GoTo(t) moves it to `t` seconds since its start (delay included) and applies the value,
// so a sequence can drive its members by their positions on the sequence's timeline.
#include "platform/small_function.h"
#include "platform/tween/ease.h"

namespace qm {

enum class LoopType {
    Restart,  // each pass runs start → end
    Yoyo,     // passes alternate start → end, end → start
};

// What tweens call: kept inside the tween, so a lambda holding a NodeRef and a value or two
// costs no heap allocation.
using TweenCallback = SmallFunction<void()>;
template <class T>
using TweenSetter = SmallFunction<void(T)>;
template <class T>
using TweenGetter = SmallFunction<T()>;

namespace tween_detail {

class TweenState {
public:
    virtual ~TweenState() = default;

    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    const void* target = nullptr;
    TweenCallback onComplete;

    double elapsed = 0;       // seconds since start, delay included (top-level tweens only)
    bool inSequence = false;  // driven by a sequence, not by the manager

    bool Started() const { return started_; }
    bool Completed() const { return completed_; }
    bool Killed() const { return killed_; }
    bool Active() const { return !completed_ && !killed_; }

    // Delay plus every pass; infinity for endless loops.
    double TotalDuration() const;
    // Returns true when the tween has completed (now or earlier).
    bool GoTo(double t);
    // complete = true first jumps to the end (an endless tween to the end of its current pass)
    // so the final value is applied and onComplete runs.
    virtual void Kill(bool complete);
    // Kills this tween and any member with the given target; returns how many were killed.
    virtual int KillTarget(const void* matching, bool complete);
    // Back to the start of its first pass, keeping the start values it captured (a
    // restarting sequence replays its members this way).
    virtual void Rewind();

protected:
    // Reads the start value, at the moment the delay has passed.
    virtual void OnStart() {}
    // Applies the state at `loopTime` seconds into the current pass (0..duration).
    virtual void ApplyAt(double loopTime) = 0;
    // The timeline jumped back to the start of a new pass.
    virtual void OnNewPass() {}

private:
    double PassEnd(int pass) const;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    int pass_ = 0;
};

}  // namespace tween_detail
}  // namespace qm

#pragma once
// A timeline of tweens and callbacks placed at positions, played as one tween. Internal to
// the tween folder; the game builds sequences through SequenceHandle.
#include <memory>
#include <vector>

#include "platform/memory/block_pool.h"
#include "platform/tween/tween_state.h"

namespace qm::tween_detail {

class SequenceState final : public TweenState {
public:
    SequenceState() { ease = Ease::Linear; }

    // Places a member at `position` seconds; false (with a warning) when it cannot join.
    bool Insert(double position, std::shared_ptr<TweenState> member);
    void InsertCallback(double position, TweenCallback callback);
    // Where Append puts the next member: the end of everything placed so far.
    double End() const { return duration; }
    // Where Join puts the next member: the position of the last one appended or inserted.
    double LastPosition() const { return lastPosition_; }
    // Lengthens the sequence with nothing in it (an interval).
    void ExtendTo(double end);

    // Members go with the sequence, so nothing waits on a member that will never play.
    void Kill(bool complete) override;
    int KillTarget(const void* matching, bool complete) override;
    void Rewind() override;

protected:
    void ApplyAt(double loopTime) override;
    void OnNewPass() override;

private:
    struct Item {
        double position;
        std::shared_ptr<TweenState> member;  // null for a callback
        TweenCallback callback;
        bool fired = false;
    };
    bool Contains(const TweenState* state) const;

    std::vector<Item, block_pool::Allocator<Item>> items_;
    double lastPosition_ = 0;
};

}  // namespace qm::tween_detail

/*
 * Plays tweens and callbacks placed on one timeline. Insert and InsertCallback fill items_ and
 * lengthen duration until the sequence starts; after that ApplyAt sends each due member its local
 * time and fires each due callback once per pass. Rewinding and killing are passed on to the
 * members, which may be sequences themselves.
 */
#include "platform/tween/sequence_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/log.h"

namespace qm::tween_detail {
namespace {
constexpr double kTimeTolerance = 1e-6;  // as for a single tween's end
}  // namespace

// Searches nested sequences at every depth, so Insert can refuse a cycle, which would make these
// recursive calls endless.
bool SequenceState::Contains(const TweenState* state) const {
    for (const Item& item : items_) {
        if (!item.member) continue;
        if (item.member.get() == state) return true;
        auto* nested = dynamic_cast<const SequenceState*>(item.member.get());
        if (nested && nested->Contains(state)) return true;
    }
    return false;
}

// All refusals come before any change, so a refused member keeps its settings. A null member is
// refused without a warning.
bool SequenceState::Insert(double position, std::shared_ptr<TweenState> member) {
    if (!member) return false;
    const char* refusal = nullptr;
    if (Started()) {
        refusal = "the sequence is already playing";
    } else if (member.get() == this || (dynamic_cast<SequenceState*>(member.get()) &&
                                        static_cast<SequenceState*>(member.get())->Contains(this))) {
        refusal = "a sequence cannot contain itself";
    } else if (member->inSequence) {
        refusal = "the tween is already in a sequence";
    } else if (member->Started() || !member->Active()) {
        refusal = "the tween has already started or ended";
    } else if (!std::isfinite(position) || position < 0) {
        refusal = "the position is not a time of the sequence";
    }
    if (refusal) {
        log::Warningf("Tween not added to the sequence: {}", refusal);
        return false;
    }
    // Settled before TotalDuration is taken below, so the length added is that of a single play.
    if (member->loops < 0) {
        log::Warning("An endless tween in a sequence plays once");
        member->loops = 1;
    }
    member->inSequence = true;
    lastPosition_ = position;
    ExtendTo(position + member->TotalDuration());
    items_.push_back({position, std::move(member), nullptr});
    return true;
}

void SequenceState::InsertCallback(double position, TweenCallback callback) {
    if (Started()) {
        log::Warning("Callback not added to the sequence: the sequence is already playing");
        return;
    }
    // A bad position is moved to the start, not refused as in Insert. lastPosition_ is left alone,
    // so a later Join still lines up with the last member.
    if (!std::isfinite(position) || position < 0) position = 0;
    ExtendTo(position);
    items_.push_back({position, nullptr, std::move(callback)});
}

void SequenceState::ExtendTo(double end) {
    // Never shortens: joining 0.3 s beside a 0.5 s member leaves 0.5.
    if (end > duration) duration = static_cast<float>(end);
}

void SequenceState::ApplyAt(double loopTime) {
    // Members run in the order they were placed, so a later one wins on a shared property.
    // Indexes, not iterators: a callback may kill members but cannot add any (it is playing).
    for (std::size_t i = 0; i < items_.size() && Active(); ++i) {
        Item& item = items_[i];
        // The tolerance absorbs rounding: a position of 0.3f is about 0.300000012 as a double, yet
        // it is due at a loopTime of 0.3.
        if (loopTime + kTimeTolerance < item.position) continue;
        if (item.member) {
            item.member->GoTo(loopTime - item.position);
        } else if (!item.fired) {
            // Marked before the call, so a callback that leads back here does not run twice.
            item.fired = true;
            if (item.callback) item.callback();
        }
    }
}

// Clears the fired marks so that callbacks can run again, and takes the members back too, nested
// sequences included.
void SequenceState::OnNewPass() {
    for (Item& item : items_) {
        item.fired = false;
        if (item.member) item.member->Rewind();
    }
}

void SequenceState::Rewind() {
    TweenState::Rewind();
    OnNewPass();
}

void SequenceState::Kill(bool complete) {
    // Runs while the members are still active, since completing has to jump to their end values;
    // only then are they stopped where they are.
    TweenState::Kill(complete);
    for (Item& item : items_) {
        if (item.member) item.member->Kill(false);
    }
}

int SequenceState::KillTarget(const void* matching, bool complete) {
    int killed = TweenState::KillTarget(matching, complete);
    for (Item& item : items_) {
        // A killed member keeps its place in items_, so the others do not move and the sequence
        // keeps its length.
        if (item.member) killed += item.member->KillTarget(matching, complete);
    }
    return killed;
}

}  // namespace qm::tween_detail

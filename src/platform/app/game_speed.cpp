/*
 * Keeps a base speed and a list of held factors and multiplies them on request. SpeedOverride
 * wraps one entry of that list by its id: its first Set holds, later ones change, and Release
 * drops the entry and resets the wrapper.
 */
#include "platform/app/game_speed.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace qm {
namespace {

bool Valid(float scale) {
    return std::isfinite(scale) && scale >= 0;
}

}  // namespace

void GameSpeed::SetAsked(float scale) {
    if (!Valid(scale)) {
        log::Warningf("Time scale {} refused; keeping {}", scale, asked_);
        return;
    }
    asked_ = scale;
}

GameSpeed::OverrideId GameSpeed::Hold(float factor) {
    if (!Valid(factor)) {
        log::Warningf("Time scale factor {} refused; holding 1", factor);
        factor = 1;
    }
    if (++lastId_ == 0) ++lastId_;  // 0 stands for "none" in the holders
    overrides_.push_back({lastId_, factor});
    return lastId_;
}

bool GameSpeed::Change(OverrideId id, float factor) {
    if (!Valid(factor)) {
        log::Warningf("Time scale factor {} refused", factor);
        return false;
    }
    for (Override& o : overrides_) {
        if (o.id != id) continue;
        o.factor = factor;
        return true;
    }
    return false;
}

void GameSpeed::Release(OverrideId id) {
    std::erase_if(overrides_, [id](const Override& o) { return o.id == id; });
}

bool GameSpeed::IsHeld(OverrideId id) const {
    return std::any_of(overrides_.begin(), overrides_.end(), [id](const Override& o) { return o.id == id; });
}

float GameSpeed::Effective() const {
    // Asked 2 with factors 0.5 and 0 gives 0; once the 0 is released, the product is 1 again.
    float scale = asked_;
    for (const Override& o : overrides_)
        scale *= o.factor;
    return scale;
}

void SpeedOverride::Set(float factor) {
    if (!speed_) return;
    if (IsHeld()) {
        // A refused factor leaves both the entry and this copy as they were.
        if (speed_->Change(id_, factor)) factor_ = factor;
        return;
    }
    id_ = speed_->Hold(factor);
    // Hold stores 1 in place of a refused factor, so the copy must say 1 too.
    factor_ = speed_->IsHeld(id_) && Valid(factor) ? factor : 1.0f;
}

void SpeedOverride::Release() {
    if (speed_ && id_) speed_->Release(id_);
    id_ = 0;
    factor_ = 1;
}

}  // namespace qm

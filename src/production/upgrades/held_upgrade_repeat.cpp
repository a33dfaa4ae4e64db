#include "production/upgrades/held_upgrade_repeat.h"

#include <algorithm>

#include "platform/math.h"

namespace qm {

float HeldUpgradeRepeat::DelayAfter(int repeatedPurchases) {
    return Lerp(0.2f, 0.08f, std::clamp(static_cast<float>(repeatedPurchases) / 12.0f, 0.0f, 1.0f));
}

void HeldUpgradeRepeat::Press(BuyOnce buy) {
    buy_ = std::move(buy);
    repeats_ = 0;
    untilNext_ = kFirstRepeatDelay;
    holding_ = buy_ && buy_();
}

void HeldUpgradeRepeat::Release() {
    holding_ = false;
}

void HeldUpgradeRepeat::Update(float deltaTime) {
    if (!holding_) return;
    untilNext_ -= deltaTime;
    // A long frame may owe several purchases; each one can end the hold.
    while (holding_ && untilNext_ <= 0) {
        holding_ = buy_();
        ++repeats_;
        untilNext_ += DelayAfter(repeats_);
    }
}

}  // namespace qm

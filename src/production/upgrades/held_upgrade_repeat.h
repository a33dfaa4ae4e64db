#pragma once
// Holding an upgrade button buys levels repeatedly: one at the press, then, if the button is
// still held 0.3 s later, one after another, the gap shrinking from 0.2 s to 0.08 s over
// twelve purchases. It stops on release, or when a purchase leaves the next level unaffordable
// or at the maximum.
#include <functional>

namespace qm {

class HeldUpgradeRepeat {
public:
    // Buys one level; returns true when another purchase may follow.
    using BuyOnce = std::function<bool()>;

    static constexpr float kFirstRepeatDelay = 0.3f;
    // Seconds before the next purchase after the n-th repeated one.
    static float DelayAfter(int repeatedPurchases);

    // Buys at once and starts holding (unless that purchase already ends it).
    void Press(BuyOnce buy);
    void Release();
    // Advances the hold by the frame's time, buying as the pace says.
    void Update(float deltaTime);

    bool Holding() const { return holding_; }
    int RepeatedPurchases() const { return repeats_; }

private:
    BuyOnce buy_;
    bool holding_ = false;
    int repeats_ = 0;
    float untilNext_ = 0;
};

}  // namespace qm

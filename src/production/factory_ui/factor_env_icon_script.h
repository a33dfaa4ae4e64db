#pragma once
// The icon floating above a factory site in the town: the ring that shows how full the open
// box is, and the amount every box payment earns rising over the site. This class decides
// what they show and when; the town's signs draw them (wired through `display`).
#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/random.h"
#include "platform/routine/routine.h"
#include "platform/routine/routine_group.h"
#include "production/factory_script.h"

namespace qm {

class FactoriesManager;

// How the icon is drawn: by the town's signs over the site. Optional: a site with no place in
// the town's plan (headless runs without a town) draws nothing.
struct EnvIconDisplay {
    std::function<void(float fill, Color color)> setRing;
    std::function<void(float delay, float duration)> drainRing;
    std::function<void(const std::string& text, Vec2 offset)> floatEarnings;
};

class FactorEnvIconScript final : public IFactorySiteView {
public:
    FactorEnvIconScript(FactoryScript& site, FactoriesManager& factories, RoutineScheduler& scheduler,
                        Random& random);

    EnvIconDisplay display;
    // Random offsets of the floating amount from the ring (canvas units): x from rangeX,
    // height from rangeY. Designer values (content/ui/factory_icons.json).
    Vec2 rangeX{-50, 50};
    Vec2 rangeY{-30, 10};

    // When the site starts: the ring shows the open box as it is.
    void Start();
    void EarningCircleAnim() override;
    void EarningsAnim(double money) override;

    // What the ring shows now (for tests and the town's signs).
    float RingFill() const { return ringFill_; }
    Color RingColor() const { return ringColor_; }
    const std::string& LastEarningsText() const { return lastEarnings_; }

    static constexpr float kDrainDelay = 0.1f;
    static constexpr float kDrainSeconds = 0.2f;

private:
    float BoxShare() const;
    void SetRing(float fill, Color color);
    Routine RingAfterOneFrame();
    // A frame after a bottle: the ring's colour, and the drain of a box just completed.
    void ShowRingState(float fill);

    FactoryScript& site_;
    FactoriesManager& factories_;
    Random& random_;
    float ringFill_ = 0;
    float pendingFill_ = -1;  // the fill a bottle left, until the next frame shows its colour
    Color ringColor_{};
    std::string lastEarnings_;
    RoutineGroup routines_;  // last: stopped first
};

}  // namespace qm

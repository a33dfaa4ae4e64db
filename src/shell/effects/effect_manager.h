#pragma once
// The money and crystal effects: a picture appears where a reward was taken and flies, in
// fixed steps, to its counter on the main screen, where it vanishes.
//
// Its pace follows a sine of the time since it started, so it eases in; a negative start
// time makes it back away a little first. It never flies past its counter: the last step
// lands on it. With reduced motion nothing flies.
#include <vector>

#include "platform/app/link_check.h"
#include "platform/math.h"
#include "platform/scene/node.h"
#include "shell/effects/fly_effects_so.h"

namespace qm {

// One flying picture.
struct FlyEffect {
    float speed = 0;
    float startDeltaTime = 0;
    NodeRef target;  // the counter it flies to
    NodeRef node;
    float t = 0;  // seconds on the pace curve
};

class EffectManager {
public:
    // The effects fly on `layer` (the main screen's effects layer, canvas-sized).
    EffectManager(Node& layer, FlyEffectsSO looks);

    Node* moneyTarget = nullptr;    // the money counter
    Node* crystalTarget = nullptr;  // the crystal counter
    void CheckLinks(LinkCheck& check) const {
        check.Require("moneyTarget", moneyTarget).Require("crystalTarget", crystalTarget);
    }

    // At `p` (canvas units), aimed at the counter.
    void SpawnMoneyEffect(Vec2 p);
    void SpawnCrystalEffect(Vec2 p);
    // Every fixed step, of scaled time.
    void FixedUpdate(float stepSeconds);

    std::size_t Flying() const { return effects_.size(); }
    const std::vector<FlyEffect>& Effects() const { return effects_; }

    // Within this of its counter (canvas units) an effect has arrived.
    static constexpr float kArriveDistance = 0.5f;
    // The pace at `t` on the curve, as a share of the full speed (negative: away).
    static float Pace(float t);

private:
    void Spawn(const FlyEffectSO& look, Node* target, Vec2 p);

    Node& layer_;
    FlyEffectsSO looks_;
    std::vector<FlyEffect> effects_;
};

}  // namespace qm

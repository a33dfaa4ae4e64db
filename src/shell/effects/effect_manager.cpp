/*
 * Flies reward pictures to their counters. Spawn adds a node to the layer and records it with
 * references to the node and its counter; FixedUpdate then moves each one and drops the records
 * whose nodes are gone. Positions are kept in the layer's local space, so both the start point and
 * the goal are converted into it.
 */
#include "shell/effects/effect_manager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/log.h"
#include "platform/scene/display_preferences.h"
#include "platform/scene/image.h"

namespace qm {

EffectManager::EffectManager(Node& layer, FlyEffectsSO looks) : layer_(layer), looks_(std::move(looks)) {}

// The sine peaks at t = 5 and is back to 0 at t = 10; the absolute value keeps later times from
// turning the picture round. A negative t keeps its sign: -1 gives about -0.31, a retreat.
float EffectManager::Pace(float t) {
    const float s = std::sin(t * std::numbers::pi_v<float> / 10);
    return t > 0 ? std::abs(s) : s;
}

void EffectManager::SpawnMoneyEffect(Vec2 p) {
    Spawn(looks_.money, moneyTarget, p);
}

void EffectManager::SpawnCrystalEffect(Vec2 p) {
    Spawn(looks_.crystal, crystalTarget, p);
}

void EffectManager::Spawn(const FlyEffectSO& look, Node* target, Vec2 p) {
    if (target == nullptr) {
        log::Error("A fly effect has no counter to fly to");
        return;
    }
    // A player who asked for less motion sees the counter change, not a picture crossing the screen.
    if (DisplayPreferences::Current().reducedMotion) return;
    Node& node = layer_.AddChild("FlyEffect");
    node.SetSize(look.size);
    node.SetPosition(layer_.WorldToLocal(p));
    node.AddImage(look.art).SetPreserveAspect(true);
    node.SetOverlapsByDesign(true);  // crosses whatever is on screen
    FlyEffect effect;
    effect.speed = look.speed;
    effect.startDeltaTime = look.startDeltaTime;
    effect.t = look.startDeltaTime;
    effect.target = target->Ref();
    effect.node = node.Ref();
    effects_.push_back(std::move(effect));
}

void EffectManager::FixedUpdate(float stepSeconds) {
    for (FlyEffect& effect : effects_) {
        Node* node = effect.node.Get();
        const Node* target = effect.target.Get();
        if (node == nullptr) continue;
        if (target == nullptr) {  // its counter went with its screen
            node->Destroy();
            continue;
        }
        effect.t += stepSeconds;
        // Read afresh each step, so a counter that moves is still reached.
        const Vec2 goal = layer_.WorldToLocal(target->WorldCenter());
        const Vec2 toGoal = goal - node->Position();
        const float distance = toGoal.Length();
        // Guards the division by distance when the picture is already on its goal.
        if (distance > 0) {
            const float move = stepSeconds * effect.speed * Pace(effect.t);
            // Never past the counter: a step longer than the way left would swing it to and fro.
            const float clamped = std::min(move, distance);
            node->SetPosition(node->Position() + toGoal * (clamped / distance));
        }
        if ((goal - node->Position()).Length() < kArriveDistance) node->Destroy();
    }
    // Erased after the loop, so destroying a node never shifts the vector being walked.
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                  [](const FlyEffect& e) { return !e.node; }),
                   effects_.end());
}

}  // namespace qm

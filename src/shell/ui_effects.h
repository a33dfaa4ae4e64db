#pragma once
// Presentation effects the main screen offers every window: shaking an element, coins flying
// out of a point and into a counter, the circle that pops under a pressed button, and fitting
// a picture into a box.
#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/random.h"
#include "platform/routine/routine.h"
#include "platform/routine/routine_group.h"
#include "platform/scene/node.h"

namespace qm {

class TweenManager;

enum class SpriteAlign { center = 0, bottom = 1 };

// Sets a picture of natural size `pictureSize` into the image node: at its natural size,
// scaled down to the box's width when wider, then to its height when still taller (aspect
// kept); with `bottom` the picture's bottom edge stays on the box's bottom edge.
void FitPicture(Node& image, Vec2 pictureSize, SpriteAlign align);

class UiEffects {
public:
    // Shake offsets are given in the designers' units; one of them is this many canvas units
    // (the width of a phone screen is about five and a half).
    static constexpr float kCanvasUnitsPerShakeUnit = 192;
    static constexpr float kShakeOffset = 0.02f;
    static constexpr int kMaxCoins = 20;
    static constexpr float kButtonEffectSeconds = 1;

    UiEffects(Node& layer, TweenManager& tweens, RoutineScheduler& scheduler, Random& random);
    ~UiEffects();
    UiEffects(const UiEffects&) = delete;
    UiEffects& operator=(const UiEffects&) = delete;

    // Shakes `item` for 2 x decreasePoint seconds (full strength, then fading); false (and an
    // error line) when decreasePoint is not below total; an element already shaking is left
    // alone, and with reduced motion nothing shakes (false).
    bool Shake(Node& item, float total, float decreasePoint, float angle);
    bool IsShaking(const Node& item) const;
    // Every frame, scaled seconds.
    void Update(float deltaTime);

    // Up to 20 coins burst around `start` (canvas units), then fly to `end`; `arrived` runs
    // when they land, just before they are removed.
    void CoinBurst(Vec2 start, Vec2 end, int count, float range, std::function<void()> arrived,
                   std::string art = "icon_coin");
    std::size_t FlyingCoins() const;

    // A ring that grows and fades under a pressed button, from a pool of effect nodes.
    void ButtonEffect(Vec2 position);
    std::size_t EffectPoolSize() const { return pool_.size(); }

private:
    struct ShakeState {
        NodeRef node;
        Vec2 restPosition;
        float restRotation = 0;
        float decreasePoint = 0;
        float angle = 0;
        float elapsed = 0;
    };
    struct PooledEffect {
        NodeRef node;
        bool busy = false;
    };
    Routine CoinRoutine(Vec2 start, Vec2 end, int count, float range, std::function<void()> arrived,
                        std::string art);
    Vec2 BurstPoint(Vec2 start, float range);
    // A landed coin of an earlier burst, shown again with `art`; a new one when all fly.
    Node& TakeCoin(const std::string& art);
    Node& AddCoin(const std::string& art);
    static constexpr int kKeptCoins = 12;

    Node& layer_;
    TweenManager& tweens_;
    Random& random_;
    std::vector<ShakeState> shakes_;
    std::vector<PooledEffect> pool_;
    std::vector<NodeRef> coins_;  // every coin made, flying (active) or landed (idle)
    RoutineGroup routines_;  // last: stopped first
};

}  // namespace qm

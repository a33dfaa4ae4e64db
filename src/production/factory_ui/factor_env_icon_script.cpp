#include "production/factory_ui/factor_env_icon_script.h"

#include <algorithm>

#include "core/formatting.h"
#include "platform/routine/wait.h"
#include "production/factories_manager.h"

namespace qm {

FactorEnvIconScript::FactorEnvIconScript(FactoryScript& site, FactoriesManager& factories,
                                         RoutineScheduler& scheduler, Random& random)
    : site_(site), factories_(factories), random_(random), routines_(scheduler) {
    ringColor_ = factories_.greenCircleColor;
    routines_.Start(RingAfterOneFrame());
}

float FactorEnvIconScript::BoxShare() const {
    const FactoryEntity* entity = site_.factoryEntity;
    if (entity == nullptr || entity->maxDrinksInBox <= 0) return 0;
    return static_cast<float>(entity->drinksInBox) / static_cast<float>(entity->maxDrinksInBox);
}

void FactorEnvIconScript::SetRing(float fill, Color color) {
    ringFill_ = fill;
    ringColor_ = color;
    if (display.setRing) display.setRing(std::clamp(fill, 0.0f, 1.0f), color);
}

void FactorEnvIconScript::Start() {
    SetRing(BoxShare(), factories_.greenCircleColor);
}

void FactorEnvIconScript::EarningCircleAnim() {
    const float fill = BoxShare();
    SetRing(fill, factories_.greenCircleColor);
    pendingFill_ = fill;
}

// One routine for the icon's life: a bottle finishes many times a minute, and a routine per
// bottle would allocate each time. Of several bottles in one frame the last one's ring counts.
Routine FactorEnvIconScript::RingAfterOneFrame() {
    for (;;) {
        co_await WaitUntil{[this] { return pendingFill_ >= 0; }};
        const float fill = pendingFill_;
        pendingFill_ = -1;
        ShowRingState(fill);
    }
}

void FactorEnvIconScript::ShowRingState(float fill) {
    const FactoryEntity* entity = site_.factoryEntity;
    if (entity == nullptr) return;
    const bool allBroken =
        !entity->tapEntities.empty() && std::all_of(entity->tapEntities.begin(), entity->tapEntities.end(),
                                                    [](const TapEntity& t) { return t.isBroken; });
    const Color color =
        entity->isOverstoraged || allBroken ? factories_.orangeCircleColor : factories_.greenCircleColor;
    // The colour first, then (for a box just completed that has somewhere to go) the drain,
    // which the signs animate from the full ring down to empty.
    SetRing(fill, color);
    if (fill >= 1.0f && !entity->isOverstoraged) {
        ringFill_ = 0;
        if (display.drainRing) display.drainRing(kDrainDelay, kDrainSeconds);
    }
}

void FactorEnvIconScript::EarningsAnim(double money) {
    lastEarnings_ = "+" + GeneralManager::FormatPrice(money);
    const Vec2 offset{random_.Range(rangeX.x, rangeX.y), random_.Range(rangeY.x, rangeY.y)};
    if (display.floatEarnings) display.floatEarnings(lastEarnings_, offset);
}

}  // namespace qm

// Tap breakdowns: scheduling passes give taps a countdown; when one runs out inside the
// production loop the tap breaks and goes straight into a repair of zero length, which costs
// it the bottle it was filling.
#include <algorithm>

#include "core/analytics_events.h"
#include "core/core_values_manager.h"
#include "platform/log.h"
#include "production/factories_manager.h"

namespace qm {

void FactoriesManager::TapsToBreak(int tapsCount) {
    const Vec2 range = hub_.gameProperties.tapBreakTimerRange;
    const float low = std::min(range.x, range.y);
    const float high = std::max(range.x, range.y);
    // Later factories and later taps are tried first, so they break more often.
    for (int f = static_cast<int>(localFactories.size()) - 1; f >= 0; --f) {
        FactoryEntity* entity = localFactories[f].factoryEntity;
        if (entity == nullptr || !entity->isBought) continue;
        for (int t = static_cast<int>(entity->tapEntities.size()) - 1; t >= 0; --t) {
            TapEntity& tap = entity->tapEntities[t];
            bool eligible = tap.isBought && !tap.isBroken && !tap.isRepairing && tap.breakingTimer <= 0;
            if (!eligible || !ChanceRoll::Fortune(kBreakChance, random_)) continue;
            tap.breakingTimer = random_.Range(low, high);
            log::Infof("Factory [{}] tap[{}] break timer set to {}", f, t, tap.breakingTimer);
            // Tested only after a tap is scheduled: a pass asked for 0 still schedules one.
            if (--tapsCount < 1) return;
        }
    }
}

void FactoriesManager::BreakTap(FactoryScript& factory, TapEntity& tap) {
    // Breakdowns wait until the player owns a second factory; before that the countdown
    // simply ends.
    if (localFactories.size() < 2) return;
    const FactoryEntity* second = localFactories[1].factoryEntity;
    if (second == nullptr || !second->isBought) return;
    const FactoryDrinkTypeSO& type = factory.factoryDrinkType;
    ReportEvent(analytics,
                EventText::Of(AnalyticsEventNames::brokenTapInFactory, type.name, FactoryDrinkTypeSO::kAssetSuffix)
                    .View());
    tap.repairTimer = 0;
    tap.isBroken = false;
    tap.isRepairing = true;
    if (WindowShows(*factory.factoryEntity)) factoryView->UpdateTaps();
}

}  // namespace qm

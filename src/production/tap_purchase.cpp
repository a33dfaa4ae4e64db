// Buying a tap: the factory's next filling line, paid at the price the upgrades set for it.
#include "core/analytics_events.h"
#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "core/progress_reports.h"
#include "production/factories_manager.h"

namespace qm {

// The tests build on each other: the site must be bound before its entity is read, and the index
// must be in range before the tap is. Apply repeats none of them.
std::optional<Refusal> FactoriesManager::Check(const actions::BuyTap& action) const {
    const FactoryScript* site = BoundSite(action.factoryId);
    if (site == nullptr) return Refuse(refusals::kNoSuchFactory);
    const FactoryEntity& entity = *site->factoryEntity;
    if (!entity.isBought) return Refuse(refusals::kFactoryNotBuilt);
    // The sign is tested first because a negative index would turn into a huge number in the cast.
    if (action.tapIndex < 0 || static_cast<std::size_t>(action.tapIndex) >= entity.tapEntities.size())
        return Refuse(refusals::kNoSuchTap);
    const TapEntity& tap = entity.tapEntities[static_cast<std::size_t>(action.tapIndex)];
    if (tap.isBought) return Refuse(refusals::kAlreadyBought);
    // Coins equal to the price are enough.
    if (tap.buyPrice > hub_.coreDataValues.coinsCount) return Refuse(refusals::kNotEnoughMoney);
    return std::nullopt;
}

void FactoriesManager::Apply(const actions::BuyTap& action) {
    FactoryScript& site = SiteOf(action.factoryId);
    FactoryEntity& entity = *site.factoryEntity;
    TapEntity& tap = entity.tapEntities[static_cast<std::size_t>(action.tapIndex)];
    tap.isBought = true;
    // A value of 0 or less means no countdown is running, which is what TapsToBreak looks for when
    // it schedules a breakdown.
    tap.breakingTimer = -1;
    // Both timers get the factory's current filling time, so the new tap starts with a whole
    // bottle ahead of it.
    tap.fillingTimer = tap.fullFillingTimer = entity.fillingTime;
    gameManager_.LoseCoins(tap.buyPrice);
    ReportEvent(analytics, AnalyticsEventNames::Event(AnalyticsEventNames::buyTap, site.DrinkTypeText()));
    if (missionController) missionController->MissionExecution(MissionType::UpgradeTaps, 1);
}

// A site without an entity is reported as null, so callers need a single test before using
// factoryEntity.
const FactoryScript* FactoriesManager::BoundSite(const std::string& factoryId) const {
    const FactoryScript* site = FindFactory(factoryId);
    return site != nullptr && site->factoryEntity != nullptr ? site : nullptr;
}

FactoryScript& FactoriesManager::SiteOf(const std::string& factoryId) {
    // Only reached through Perform, after Check found the site.
    return *FindFactory(factoryId);
}

}  // namespace qm

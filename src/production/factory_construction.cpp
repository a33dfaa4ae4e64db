// Building factory sites: paying, the construction countdown, skipping it for crystals, and
// keeping the town's view of every site in step with the records.
#include <algorithm>

#include <fmt/format.h>

#include "core/analytics_events.h"
#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "core/progress_reports.h"
#include "core/skip_price.h"
#include "platform/log.h"
#include "production/factories_manager.h"

namespace qm {
namespace {

// The last half second of every construction is skipped.
constexpr float kBuildEndsBelow = 0.5f;

}  // namespace

ActionResult FactoriesManager::StartBuildingFactory() {
    const FactoryEntity* shown = factoryView ? factoryView->CurFactoryEntity() : nullptr;
    if (shown == nullptr) {
        log::Warning("StartBuildingFactory: the factory window shows no factory");
        return {Refuse(refusals::kNoSuchFactory)};
    }
    return Perform(*this, actions::StartBuilding{shown->id});
}

// The tests run from the site's state to the wallet and the first that fails names the refusal, so
// a site already bought reports that even when coins are short too. Nothing is changed here.
std::optional<Refusal> FactoriesManager::Check(const actions::StartBuilding& action) const {
    const FactoryScript* site = BoundSite(action.factoryId);
    if (site == nullptr) return Refuse(refusals::kNoSuchFactory);
    const FactoryEntity& entity = *site->factoryEntity;
    if (entity.isBought) return Refuse(refusals::kAlreadyBought);
    if (entity.isBuilding) return Refuse(refusals::kAlreadyBuilding);
    if (!entity.isAvailable) return Refuse(refusals::kNotAvailableYet);
    // Having exactly the cost is enough: at a cost of 500, 500 coins pass and 499 are refused.
    if (hub_.coreDataValues.coinsCount < site->buildCost) return Refuse(refusals::kNotEnoughMoney);
    return std::nullopt;
}

// Relies on Check having passed: the record is dereferenced and the coins are taken without
// another test.
void FactoriesManager::Apply(const actions::StartBuilding& action) {
    FactoryScript& factory = SiteOf(action.factoryId);
    FactoryEntity& entity = *factory.factoryEntity;
    const std::string drinkType = factory.DrinkTypeText();
    ReportEvent(analytics, AnalyticsEventNames::Event(AnalyticsEventNames::buildFactory, drinkType));
    log::Info(drinkType + "Build");
    gameManager_.LoseCoins(factory.buildCost);
    // Both timers start equal, so a buildTime of 60 gives 60 left of 60. Once isBuilding is set,
    // BuildingFactories counts the first one down.
    entity.timerForBuildLeft = entity.timerForBuildTotal = static_cast<float>(factory.buildTime);
    entity.isBuilding = true;
    const std::string minute =
        AnalyticsEventNames::MinuteJson(links.minutesInGame ? links.minutesInGame() : 0);
    // Only these two sites have a built event of their own carrying the minutes played, and only
    // factory_2 advances the build mission.
    if (factory.mId == "factory_2") {
        if (missionController) missionController->MissionExecution(MissionType::BuildFactory, 1);
        ReportEventWithJson(analytics, AnalyticsEventNames::builtSoda, minute);
    } else if (factory.mId == "factory_3") {
        ReportEventWithJson(analytics, AnalyticsEventNames::builtJuice, minute);
    }
    if (links.completeTutor) links.completeTutor(TutorsType::firstFactoryOpen);
    if (links.closeTutor) links.closeTutor();
    // Reopened, the window shows the construction panel.
    if (WindowShows(entity)) {
        factoryView->CloseFactoryWindow(false);
        factoryView->OpenFactoryWindow(factory.mId);
    }
}

// Counts down every site under construction and completes it in the frame its time left drops
// below kBuildEndsBelow. A 10 second build thus ends just after 9.5 seconds; at exactly 0.5 left
// it still runs.
void FactoriesManager::BuildingFactories(float deltaTime) {
    for (FactoryScript& factory : localFactories) {
        FactoryEntity* entity = factory.factoryEntity;
        if (entity == nullptr || !entity->isBuilding) continue;
        entity->timerForBuildLeft -= deltaTime;
        if (entity->timerForBuildLeft < kBuildEndsBelow) {
            if (links.closeTutor) links.closeTutor();
            if (!entity->tapEntities.empty()) entity->tapEntities.front().breakingTimer = -1;
            // The flags change before the window reopens and before UpdateFactoriesPart, which
            // reads isBought for the site's look and for the count of active factories.
            entity->isBought = true;
            entity->isBuilding = false;
            if (WindowShows(*entity)) {
                factoryView->CloseFactoryWindow(false);
                factoryView->OpenFactoryWindow(factory.mId);
            }
            UpdateFactoriesPart();
        } else if (WindowShows(*entity)) {
            factoryView->UpdateBuildingPart();
        }
    }
}

ActionResult FactoriesManager::SkipBuildingTime() {
    const FactoryEntity* shown = factoryView ? factoryView->CurFactoryEntity() : nullptr;
    if (shown == nullptr) return {Refuse(refusals::kNoSuchFactory)};
    return Perform(*this, actions::SkipBuilding{shown->id});
}

// The price comes from the seconds left at this moment. Apply works it out again from the same
// values, so both agree as long as the countdown does not move between them.
std::optional<Refusal> FactoriesManager::Check(const actions::SkipBuilding& action) const {
    const FactoryScript* site = BoundSite(action.factoryId);
    if (site == nullptr) return Refuse(refusals::kNoSuchFactory);
    const FactoryEntity& entity = *site->factoryEntity;
    if (!entity.isBuilding) return Refuse(refusals::kNotBuilding);
    const int price = CrystalSkipPrice(entity.timerForBuildLeft, hub_.gameProperties.crystalPerSec);
    if (hub_.coreDataValues.crystalsCount < price) return Refuse(refusals::kNotEnoughCrystals);
    return std::nullopt;
}

void FactoriesManager::Apply(const actions::SkipBuilding& action) {
    FactoryEntity& entity = *SiteOf(action.factoryId).factoryEntity;
    // The price is passed negated, 12 crystals as -12, and must be computed before the timer is
    // cleared, because it depends on the time left.
    gameManager_.TakeCrystals(-CrystalSkipPrice(entity.timerForBuildLeft, hub_.gameProperties.crystalPerSec));
    entity.timerForBuildLeft = 0;  // the next frame ends the construction
}

// Rewrites each site's look from its record, then recounts the bought factories. It has to run
// again whenever isBought or isAvailable changes, since the looks hold copies.
void FactoriesManager::UpdateFactoriesPart() {
    const bool windowOpen = links.isAnyWindowOpen && links.isAnyWindowOpen();
    int lastAvailable = -1;
    for (std::size_t i = 0; i < localFactories.size(); ++i) {
        FactoryScript& factory = localFactories[i];
        FactorySiteLook& look = factory.look;
        // Reset on every pass, so a site that was the next to unlock loses its level label and
        // gets its button back once it becomes available.
        look.requiredLvlText = false;
        look.factoryBtn = true;
        look.canvas = true;
        const FactoryEntity* entity = factory.factoryEntity;
        if (entity == nullptr) continue;
        // Noted before the window test, so the level label below stays right even while a window
        // is open. The highest available index wins, whatever gaps lie under it.
        if (entity->isAvailable) lastAvailable = static_cast<int>(i);
        // While a window covers the town, its models stay as they are.
        if (windowOpen) continue;
        look.builtFactory = entity->isBought;
        look.constructFac = entity->isAvailable && !entity->isBought;
        if (i > 0) look.baseFac = !entity->isAvailable;
        if (factory.hasContractRing) {
            look.contractCircleObj = entity->isBought;
            look.buildCircleObj = entity->isBuilding;
        }
    }
    // The site after the last available one shows the level that unlocks it.
    if (lastAvailable >= 0 && lastAvailable + 1 < static_cast<int>(localFactories.size())) {
        // With sites 0 and 1 available, site 2 gets the label, such as "7lvl" for a required level
        // of 7. No site gets one when none is available or the last one already is.
        FactoryScript& next = localFactories[lastAvailable + 1];
        next.look.requiredLvlText = true;
        next.look.requiredLvlLabel = fmt::format("{}lvl", next.requiredLevel);
        next.look.canvas = true;
        next.look.factoryBtn = false;
    }
    // Counts the hub's records rather than the local sites, so neither an open window nor an
    // unbound site affects the number.
    activeFactoriesCount =
        static_cast<int>(std::count_if(hub_.factoryEntities.begin(), hub_.factoryEntities.end(),
                                       [](const FactoryEntity& f) { return f.isBought; }));
}

}  // namespace qm

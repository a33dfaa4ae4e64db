#pragma once
// A headless world for production tests and benchmarks: the hub, wallet, factories, upgrades
// and drink pricing wired together over the shipped content, with factory records made the way
// a first run makes them, and a frame stepper that ticks routines first, as the app does.

#include <memory>
#include <stdexcept>
#include <string>

#include "catalogue/drink_elements_loader.h"
#include "core/core_values_manager.h"
#include "core/economy_events.h"
#include "core/game_manager.h"
#include "core/player_action.h"
#include "core/skip_price.h"
#include "platform/app/game_time.h"
#include "platform/content/content_folder.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/routine/routine_scheduler.h"
#include "production/catalogue/production_content.h"
#include "production/factories_manager.h"
#include "production/pricing/drinks_manager.h"
#include "production/upgrades/upgrades_manager.h"
#include "support/counting_reports.h"

namespace qm::testing {

class ProductionWorld {
public:
    explicit ProductionWorld(std::uint64_t seed = 1234) : random(seed) {
        std::vector<std::string> errors;
        const std::string dir = FindContentFolder();
        if (!LoadDrinkElements(dir, hub.drinkElements, errors) ||
            !LoadProductionContent(dir, hub.drinkElements, content, errors)) {
            throw std::runtime_error("content: " + (errors.empty() ? std::string("?") : errors.front()));
        }
        hub.gameProperties.factoriesCount = 8;
        hub.gameProperties.switchingBottleTime = 0.4f;
        hub.gameProperties.tapBreakTimerRange = {60, 180};
        hub.carsBalance = std::make_shared<CarsBalanceSO>(content.cars);
        hub.coreDataValues.coinsCount = 100;
        game.coreValuesManager = &hub;
        for (int t = 0; t < 36; ++t)
            hub.tutorsHolder.tutorEntities.push_back({static_cast<TutorsType>(t), true});

        factories.SetupSites(content.sites);
        factories.questsManager = &quests;
        factories.missionController = &missions;
        upgrades.SetCatalogue(content.upgrades);
        upgrades.missionController = &missions;
        drinks.pricing = content.pricing;
        for (const FactoryScript& site : factories.localFactories)
            hub.factoryEntities.push_back(NewFactory(site));
        hub.transportEntity.upgradeEntities = upgrades.transportUpgrades;
        hub.factoryEntities.front().isBought = true;  // the first site, built
    }

    // Preparation in the order the game prepares its data.
    void Prepare() {
        factories.PrepareFactories();
        drinks.CheckDrinkCompPrices();
        for (FactoryEntity& factory : hub.factoryEntities)
            drinks.CalculateDrinkPrice(factory);
        upgrades.PrepareUpgrades();
        factories.Start();
    }

    // Every site bought with all of its taps, as a player would buy them (built, the wait
    // skipped, each tap bought), given the money and crystals for each purchase first; then
    // the storage at `storageCapacity` when one is given. Called after Prepare.
    void BuyEveryFactoryAndTap(int storageCapacity = 0) {
        for (FactoryScript& site : factories.localFactories) {
            FactoryEntity& f = *site.factoryEntity;
            if (!f.isBought) {
                game.TakeCoins(site.buildCost);
                Require(Perform(factories, actions::StartBuilding{f.id}));
                game.TakeCrystals(CrystalSkipPrice(f.timerForBuildLeft, hub.gameProperties.crystalPerSec));
                Require(Perform(factories, actions::SkipBuilding{f.id}));
                factories.BuildingFactories(0);  // a skipped construction ends at the next step
            }
            for (std::size_t t = 0; t < f.tapEntities.size(); ++t) {
                if (f.tapEntities[t].isBought) continue;
                game.TakeCoins(f.tapEntities[t].buyPrice);
                Require(Perform(factories, actions::BuyTap{f.id, static_cast<int>(t)}));
            }
            if (storageCapacity > 0) f.storageCapacity = storageCapacity;
        }
    }
    static void Require(const ActionResult& result) {
        if (!result) throw std::runtime_error("refused: " + std::string(result.Reason()));
    }

    FactoryEntity NewFactory(const FactoryScript& site) {
        FactoryEntity f;
        f.id = site.mId;
        f.level = 1;
        f.isAvailable = true;
        f.criticalOverload = 90;
        f.upgradeEntities = upgrades.factoryUpgrades;
        f.tapEntities.resize(3);
        f.tapEntities[0].isBought = true;
        f.drinkEntity.drinkTypeId = site.DrinkType()->id;
        f.drinkEntity.drinkPackagingId = "a";
        f.drinkEntity.colorsIds = {"color_default", "color_default"};
        return f;
    }

    FactoryEntity& Factory(int index) { return hub.factoryEntities[index]; }
    FactoryScript& Site(int index) { return factories.localFactories[index]; }
    UpgradeEntity& Upgrade(FactoryEntity& f, std::string_view id) {
        for (UpgradeEntity& u : f.upgradeEntities) {
            if (u.upgradeId == id) return u;
        }
        throw std::runtime_error("no upgrade " + std::string(id));
    }
    void SetTutor(TutorsType type, bool viewed) {
        for (TutorEntity& t : hub.tutorsHolder.tutorEntities) {
            if (t.type == type) t.isViewed = viewed;
        }
    }

    // One frame as the app runs it: routines first, then the managers.
    void Frame(float dt = 1.0f / 60.0f) {
        time.deltaTime = dt;
        time.unscaledDeltaTime = dt;
        time.time += dt;
        time.unscaledTime += dt;
        time.frameCount += 1;
        scheduler.Tick(time);
        factories.Update(time);
        drinks.Update(dt);
    }
    void Run(double seconds, float dt = 1.0f / 60.0f) {
        for (double t = 0; t < seconds; t += dt)
            Frame(dt);
    }

    CoreValuesManager hub;
    ManualClock clock;
    GameManager game{clock};
    EconomyEvents events;
    RoutineScheduler scheduler;
    Random random;
    ProductionContent content;
    CountingQuests quests;
    CountingMissions missions;
    FactoriesManager factories{hub, game, events, scheduler, random};
    UpgradesManager upgrades{hub, game, factories};
    DrinksManager drinks{hub, game, factories, events, random};
    GameTime time;
};

}  // namespace qm::testing

#pragma once
// A hub and a game manager wired the way the game wires them, on a clock that only moves when
// a test says so.
#include <string>

#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "platform/datetime.h"

namespace qm::testing {

class CoreFixture {
public:
    CoreFixture() {
        gameManager.coreValuesManager = &hub;
        gameManager.links.updateMainScreenValues = [this] { ++mainScreenRefreshes; };
        gameManager.links.updateFactoriesPart = [this] { ++factoriesRefreshes; };
        gameManager.levelUpEvent.Subscribe([this] { ++levelUps; });
        hub.coreDataValues.generalLvl = 1;
        gameManager.PrepareGeneral();
    }

    FactoryEntity& AddFactory(std::string id, bool bought, int boughtTaps) {
        FactoryEntity factory;
        factory.id = std::move(id);
        factory.isBought = bought;
        factory.tapEntities.resize(3);
        for (int i = 0; i < boughtTaps && i < 3; ++i)
            factory.tapEntities[i].isBought = true;
        hub.factoryEntities.push_back(factory);
        return hub.factoryEntities.back();
    }

    ManualClock clock{DateTime{1'767'225'600, 60}};  // 2026-01-01 01:00 local, UTC+1
    CoreValuesManager hub;
    GameManager gameManager{clock};
    CoreDataValuesEntity& core = hub.coreDataValues;
    int mainScreenRefreshes = 0;
    int factoriesRefreshes = 0;
    int levelUps = 0;
};

}  // namespace qm::testing

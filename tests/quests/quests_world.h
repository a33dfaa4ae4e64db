/*
 * Builds the objects that quest and mission tests run on, held in memory with a hand-set clock and
 * a fixed random seed, so that a run can be repeated. Two functions fill plain tables of quest and
 * mission settings. The struct owns the hub, the game, the tables and the quests manager, and its
 * constructor joins them and fills the hub. A test then says how much of the game is open through
 * `Buy` and `Research`, which change flags in the same hub that the manager was given.
 */
#pragma once
// The quests and the missions on a small hand-made game: four factory records (the first
// `bought` of them bought, each its own drink), a catalogue of ingredients (the first
// `available` researched), one bottle per second per factory.
#include <string>

#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "platform/datetime.h"
#include "platform/random.h"
#include "platform/store/memory_file_store.h"
#include "platform/store/preference_store.h"
#include "quests/mission_controller.h"
#include "quests/quests_manager.h"

namespace qm::testing {

inline QuestsData TestQuestsData() {
    QuestsData d;
    d.timeWaitingRange = {60, 180};
    d.maxQuests = 3;
    d.specialQuestRange = {5, 10};
    d.updateUIDelay = 0.25f;
    QuestTypeSO ingredients{"drinkIngredientsProducing", 0.5f, {}, {}, "quest_card", QuestTypeEnum::drinkIngredientsProducing};
    QuestTypeSO any{"allDrinkProducing", 100, {}, {}, "quest_card", QuestTypeEnum::allDrinkProducing};
    QuestTypeSO cars{"moneyCars", 100, {}, {}, "quest_card", QuestTypeEnum::moneyCars};
    d.localQuests = {ingredients, any, cars};
    return d;
}

inline MissionsData TestMissionsData() {
    MissionsData d;
    d.containerName = "Row";
    d.slots = {{"Linear", true, true}, {"A", true, true}, {"B", true, true}};
    for (MissionType t : kRandomMissionTypes)
        d.randomMissions.push_back({std::string(MissionTypeName(t)), 1, 0, t});
    // The reward grows before it is stored, so the first linear mission gets 200, the second 300
    // and so on; the random missions above hold 0 in that place.
    int reward = 100;
    for (MissionType t : kLinearMissionTypes)
        d.linearMissions.push_back({std::string(MissionTypeName(t)), 1, reward += 100, t});
    return d;
}

struct QuestsWorld {
    QuestsWorld() {
        game.coreValuesManager = &hub;
        hub.gameProperties.questsRequiredLvl = 3;
        hub.gameProperties.secsInOneGameDay = 600;
        hub.gameProperties.crystalPerSec = 0.015f;
        quests.links.drinksCountPerSec = [](const FactoryEntity&) { return 1.0f; };
        for (int i = 0; i < 4; ++i) {
            FactoryEntity f;
            f.id = "factory_" + std::to_string(i + 1);
            f.drinkEntity.drinkTypeId = "drink_" + std::to_string(i + 1);
            f.drinkEntity.drinkPrice = 10;
            f.drinkPriceBoxCoef = 1;
            f.drinkPriceCoef = 1;
            f.fillingTime = 4;
            f.tapEntities.resize(3);
            f.tapEntities[0].isBought = true;
            // The hub stores a copy, so later changes to `f` would not reach it; below, `f` is
            // just read to give the drink type the same id as the factory's drink.
            hub.factoryEntities.push_back(f);
            DrinkTypeObject type;
            type.id = f.drinkEntity.drinkTypeId;
            type.displayName = "Drink" + std::to_string(i + 1);
            hub.drinkTypes.push_back(type);
        }
        for (const char* id : {"lemon", "mint", "berry", "honey"}) {
            IngredientSO so;
            so.id = id;
            so.displayName = id;
            hub.ingredients.push_back(so);
        }
    }

    // Sets the flag on all the factories, so a second call replaces the first: Buy(2) opens
    // factory_1 and factory_2 and closes the other two, and 0 closes them all.
    void Buy(int bought) {
        for (std::size_t i = 0; i < hub.factoryEntities.size(); ++i)
            hub.factoryEntities[i].isBought = static_cast<int>(i) < bought;
    }
    void Research(int available) {
        for (std::size_t i = 0; i < hub.ingredients.size(); ++i)
            hub.ingredients[i].isAvailable = static_cast<int>(i) < available;
    }
    QuestsHolderEntity& Q() { return hub.questsHolderEntity; }

    // Members are built in the order they are declared, so whatever a later one takes in its
    // initializer must stand above it: the clock before `game`, the hub, random source and quest
    // data before `quests`, the files before `prefs`.
    CoreValuesManager hub;
    ManualClock clock{DateTime{1'800'000'000, 0}};
    GameManager game{clock};
    Random random{11};
    QuestsData questsData = TestQuestsData();
    MissionsData missionsData = TestMissionsData();
    QuestsManager quests{hub, game, random, questsData};
    MemoryFileStore files;
    PreferenceStore prefs{files};
};

}  // namespace qm::testing

#pragma once
// The hub: every loaded record and every designer asset of the run, in one place. It holds no
// logic. Managers get a reference to it when the game is wired and read and change the records
// through it; they never keep copies. The persistence manager fills it while preparing the
// data and writes it back at the save moments.
#include <memory>
#include <vector>

#include "catalogue/drink_elements.h"
#include "core/game_properties.h"
#include "records/records.h"

namespace qm {

class JsonDataManager;
// Assets and records owned by subsystems above the core; each is created by the loader of its
// subsystem and handed to the hub, which keeps it alive for the run.
struct CarsBalanceSO;
struct TrendEntity;
struct TrendsSO;
struct ComponentsHolder;

class CoreValuesManager {
public:
    CoreValuesManager() = default;
    CoreValuesManager(const CoreValuesManager&) = delete;
    CoreValuesManager& operator=(const CoreValuesManager&) = delete;

    JsonDataManager* jsonDataManager = nullptr;  // back reference, set when the game is wired
    CoreDataValuesEntity coreDataValues;         // wallet, level, rating prompt, pending prizes...
    GamePropertiesSO gameProperties;             // balance values
    std::shared_ptr<CarsBalanceSO> carsBalance;  // money-car balance
    DrinkElements drinkElements;                 // drink-part catalogues
    std::vector<FactoryEntity> factoryEntities;  // one per factory, in scene order
    TransportEntity transportEntity;
    GeneralEntity generalEntity;               // exit time, first play date, total play time
    std::shared_ptr<TrendEntity> trendEntity;  // market trend state (memory only)
    LabEntity labEntity;
    QuestsHolderEntity questsHolderEntity;
    CustomizationEntity customizationEntity;
    TutorsHolder tutorsHolder;
    std::shared_ptr<ComponentsHolder> componentsHolder;  // carried; no game logic reads it
    // The drink type and ingredient catalogues are the lists inside drinkElements, not copies:
    // their live fields (prices, availability) must be the same objects everywhere.
    std::vector<DrinkTypeObject>& drinkTypes = drinkElements.allDrinkTypes;
    std::vector<IngredientSO>& ingredients = drinkElements.allIngredients;
    std::shared_ptr<TrendsSO> trends;  // trend catalogue

    bool AnyFactoryBought() const {
        for (const auto& factory : factoryEntities) {
            if (factory.isBought) return true;
        }
        return false;
    }
};

}  // namespace qm

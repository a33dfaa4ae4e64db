#pragma once
// A mission as its slot stores it in the preference store, and the mission kinds.
#include <string>
#include <vector>

namespace qm {

// Stored as its integer value.
enum class MissionType : int {
    MoneyCars = 0,
    DrinkIngridientsProducing = 1,
    AllDrinksProducing = 2,
    UpgradeFactory = 3,
    UpgradeTaps = 4,
    BuildFactory = 5,
    IncreaseTrucksEngine = 6,
    IncreaseTrucksCapacity = 7,
    BuildLaboratory = 8,
    BuyTruck = 9,
    ResearchNewIngredient = 10,
    DoubleFactoryProfit = 11,
};
inline constexpr int kMissionTypeCount = 12;

struct Mission {
    MissionType missionType = MissionType::MoneyCars;
    int currentValue = 0;
    int targetValue = 0;
    int rewardedMoneyCount = 0;
    bool isLinearMission = false;
    // Ingredient missions: the drink type and one or two ingredient ids.
    std::string drinkTypeId;
    std::vector<std::string> ingridientsId;
};

}  // namespace qm

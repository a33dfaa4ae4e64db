#pragma once
// A mission as its slot stores it in the preference store, and the mission kinds.
#include <array>
#include <string>
#include <string_view>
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

// The names designers write and the localization keys are built from, by value.
inline constexpr std::array<std::string_view, kMissionTypeCount> kMissionTypeNames = {
    "MoneyCars",        "DrinkIngridientsProducing", "AllDrinksProducing",   "UpgradeFactory",
    "UpgradeTaps",      "BuildFactory",              "IncreaseTrucksEngine", "IncreaseTrucksCapacity",
    "BuildLaboratory",  "BuyTruck",                  "ResearchNewIngredient", "DoubleFactoryProfit",
};

inline std::string_view MissionTypeName(MissionType type) {
    const auto i = static_cast<int>(type);
    return i >= 0 && i < kMissionTypeCount ? kMissionTypeNames[static_cast<std::size_t>(i)] : "unknown";
}

struct Mission {
    MissionType missionType = MissionType::MoneyCars;
    int currentValue = 0;
    int targetValue = 0;
    int rewardedMoneyCount = 0;
    bool isLinearMission = false;
    // Ingredient missions: the drink type and one or two ingredient ids.
    std::string drinkTypeId;
    std::vector<std::string> ingridientsId;
    friend bool operator==(const Mission&, const Mission&) = default;
};

}  // namespace qm

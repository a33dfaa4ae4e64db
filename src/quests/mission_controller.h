#pragma once
// Missions receive the game's progress here. The mission logic (the linear chain, random
// drops, claiming) comes with the missions issue; until then the slots stay empty and reports
// are only counted, so every subsystem can report from day one.
#include <array>
#include <optional>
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

struct MissionSlot {
    std::optional<Mission> mission;  // empty while the slot waits for a mission
};

class MissionController {
public:
    // Something the game counts for missions happened `value` times.
    void MissionExecution(MissionType type, int value);

    // Slot 0 is the linear chain's; the others take random missions.
    std::vector<MissionSlot> missionSlotsList;

    // Totals of the reports received per type, for tests and diagnostics.
    std::array<long long, kMissionTypeCount> reported{};
};

}  // namespace qm

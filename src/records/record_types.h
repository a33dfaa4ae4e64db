#pragma once
// The base of the records saved whole to a file, and the kinds stored in the save files as
// integers. The integer values are part of the save format: never renumber or reorder them.
#include <array>
#include <string_view>

namespace qm {

// Empty base of every record that is written whole to one file.
struct Entity {
    friend bool operator==(const Entity&, const Entity&) = default;
};

enum class SlotType : int { primeColor = 0, secColor = 1, label1 = 2, label2 = 3 };

enum class DailyBonusType : int { money = 0, crystals = 1, lab = 2 };

enum class NotifAdType : int { production = 0, storage = 1, lab = 2, sportCars = 3, quests = 4 };

enum class QuestTypeEnum : int { drinkIngredientsProducing = 0, allDrinkProducing = 1, moneyCars = 2 };

enum class SpecialRewardType : int { crystals = 0, color = 1, label = 2, repairTool = 3 };

enum class TutorsType : int {
    firstFactoryBuild = 0,
    firstFactoryOpen = 1,
    firstFactoryStartBuilding = 2,
    firstFactorySkipBuilding = 3,
    factoryDescr = 4,
    drinkCreation = 5,
    factoryUpgrades = 6,
    factoryOverload = 7,
    factoryStorage = 8,
    creationIngredients = 9,
    creationPackaging = 10,
    creationCustomSlots = 11,
    creationCustomLabel = 12,
    factoryContract = 13,
    labOpen = 14,
    logistic = 15,
    logisticUpgrades = 16,
    sportCar = 17,
    truck = 18,
    questOpen = 19,
    officeOpen = 20,
    officeMetrics = 21,
    creationGoToCustom = 22,
    creationDescr = 23,
    creationEnd = 24,
    factoryPriceChange = 25,
    creationPressOk = 26,
    firstTapBought = 27,
    increaseTapsPower = 28,
    increaseBoxes = 29,
    firstTruck = 30,
    labStartBuilding = 31,
    labDesc = 32,
    fastCarsBonus = 33,
    creationGoToPackaging = 34,
    employeeDesc = 35,
};

// Names of the steps, indexed by value: they appear in log lines, analytics events
// ("tutorial_" + name) and the tutorial content file.
inline constexpr std::array<std::string_view, 36> kTutorsTypeNames = {
    "firstFactoryBuild",
    "firstFactoryOpen",
    "firstFactoryStartBuilding",
    "firstFactorySkipBuilding",
    "factoryDescr",
    "drinkCreation",
    "factoryUpgrades",
    "factoryOverload",
    "factoryStorage",
    "creationIngredients",
    "creationPackaging",
    "creationCustomSlots",
    "creationCustomLabel",
    "factoryContract",
    "labOpen",
    "logistic",
    "logisticUpgrades",
    "sportCar",
    "truck",
    "questOpen",
    "officeOpen",
    "officeMetrics",
    "creationGoToCustom",
    "creationDescr",
    "creationEnd",
    "factoryPriceChange",
    "creationPressOk",
    "firstTapBought",
    "increaseTapsPower",
    "increaseBoxes",
    "firstTruck",
    "labStartBuilding",
    "labDesc",
    "fastCarsBonus",
    "creationGoToPackaging",
    "employeeDesc",
};

// The step's name, or "" for a value no step has (e.g. read from a damaged file).
constexpr std::string_view TutorsTypeName(TutorsType type) {
    auto index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(kTutorsTypeNames.size()) ? kTutorsTypeNames[index]
                                                                           : std::string_view{};
}

// The step of that name, or false when there is none.
constexpr bool TutorsTypeFromName(std::string_view name, TutorsType& out) {
    for (std::size_t i = 0; i < kTutorsTypeNames.size(); ++i) {
        if (kTutorsTypeNames[i] == name) {
            out = static_cast<TutorsType>(i);
            return true;
        }
    }
    return false;
}

}  // namespace qm

#pragma once
// Records of "factories.json": the factory list and everything a factory owns.
#include <string>
#include <vector>

#include "platform/json/record_fields.h"
#include "platform/math.h"
#include "records/record_types.h"

namespace qm {

struct DrinkPackagingEntity {
    std::string mId;
    friend bool operator==(const DrinkPackagingEntity&, const DrinkPackagingEntity&) = default;
};
QM_JSON_RECORD(DrinkPackagingEntity, mId)

// One label placed on a packaging.
struct LabelEntity {
    std::string id;
    SlotType slotType = SlotType::primeColor;
    int siblingIndex = 0;
    Vec2 pos;
    Vec2 size;
    Vec3 rotation;  // Euler angles in degrees
    Vec2 frameSize;
    friend bool operator==(const LabelEntity&, const LabelEntity&) = default;
};
QM_JSON_RECORD(LabelEntity, id, slotType, siblingIndex, pos, size, rotation, frameSize)

// The drink one factory produces.
struct DrinkEntity {
    std::string id;                                            // reserved
    std::string factoryId;                                     // reserved
    std::vector<DrinkPackagingEntity> drinkPackagingEntities;  // rebuilt from the drink type at each save
    std::vector<double> totalEarningsByDays;                   // reserved
    double totalEarnings = 0;                                  // reserved
    double earningsLastDay = 0;                                // reserved
    double drinkPrice = 0;
    double prevDrinkPrice = 0;  // reserved
    int totalLifeDays = 0;      // reserved
    std::string drinkTypeId;    // empty: the factory has no drink yet
    std::string drinkPackagingId;
    Color fluidColor;
    std::vector<std::string> colorsIds;  // primary, secondary packaging colour
    std::vector<LabelEntity> labelEntities;
    std::vector<std::string> ingredientsId;
    friend bool operator==(const DrinkEntity&, const DrinkEntity&) = default;
};
QM_JSON_RECORD(DrinkEntity, id, factoryId, drinkPackagingEntities, totalEarningsByDays, totalEarnings,
               earningsLastDay, drinkPrice, prevDrinkPrice, totalLifeDays, drinkTypeId, drinkPackagingId,
               fluidColor, colorsIds, labelEntities, ingredientsId)

// One upgrade of a factory or of the truck fleet.
struct UpgradeEntity {
    std::string upgradeId;
    int upgradeLevel = 0;
    double upgradeValue = 0;
    double upgradeCost = 0;  // price of the next level
    friend bool operator==(const UpgradeEntity&, const UpgradeEntity&) = default;
};
QM_JSON_RECORD(UpgradeEntity, upgradeId, upgradeLevel, upgradeValue, upgradeCost)

// One filling tap.
struct TapEntity {
    bool isBought = false;
    bool isBroken = false;
    bool isRepairing = false;
    bool isSwitching = false;
    double buyPrice = 0;
    float fillingTimer = 0;
    float fullFillingTimer = 0;
    float repairTimer = 0;
    float breakingTimer = 0;  // 0 or less: no breakdown scheduled
    friend bool operator==(const TapEntity&, const TapEntity&) = default;
};
QM_JSON_RECORD(TapEntity, isBought, isBroken, isRepairing, isSwitching, buyPrice, fillingTimer,
               fullFillingTimer, repairTimer, breakingTimer)

struct FactoryEntity {
    std::string id;  // the scene factory this record belongs to
    int level = 0;
    bool isAvailable = false;
    bool isBought = false;
    bool isBuilding = false;
    bool isPricesChanged = false;  // reserved
    int currExp = 0;               // reserved
    int currLvlExp = 0;            // reserved
    float timerForBuildLeft = 0;
    float timerForBuildTotal = 0;
    double dayEarnings = 0;               // reserved
    double bonusAmount = 0;               // reserved
    double totalEarnings = 0;             // reserved
    double totalEarningsOfCurrDrink = 0;  // reserved
    float drinkPriceCoef = 0;
    float drinkPriceBoxCoef = 0;
    float timeForChangePrice = 0;  // reserved
    float contractSpeedTime = 0;   // reserved
    std::string factoryName;       // empty: the factory's default name
    DrinkEntity drinkEntity;
    std::vector<UpgradeEntity> upgradeEntities;
    std::vector<TapEntity> tapEntities;
    std::vector<float> storageUsageList;  // at most 12, oldest first
    float overload = 0;
    float criticalOverload = 0;  // reserved
    float currDrinkCount = 0;    // reserved
    bool isOverstoraged = false;
    bool isStopWorking = false;  // reserved
    int factoryNumber = 0;       // 1-based rank by required level
    int drinksInBox = 0;
    int maxDrinksInBox = 0;
    int drinkLevel = 0;
    std::vector<int> storageBoxesIndexes;  // storage places in the order boxes fill them
    float fillingTime = 0;
    int storageCapacity = 0;
    int curLotCount = 0;
    int takenOutBoxes = 0;
    float empManagement = 0;
    float empFinance = 0;
    float empChemistry = 0;
    float empTechnology = 0;
    friend bool operator==(const FactoryEntity&, const FactoryEntity&) = default;
};
QM_JSON_RECORD(FactoryEntity, id, level, isAvailable, isBought, isBuilding, isPricesChanged, currExp,
               currLvlExp, timerForBuildLeft, timerForBuildTotal, dayEarnings, bonusAmount, totalEarnings,
               totalEarningsOfCurrDrink, drinkPriceCoef, drinkPriceBoxCoef, timeForChangePrice,
               contractSpeedTime, factoryName, drinkEntity, upgradeEntities, tapEntities, storageUsageList,
               overload, criticalOverload, currDrinkCount, isOverstoraged, isStopWorking, factoryNumber,
               drinksInBox, maxDrinksInBox, drinkLevel, storageBoxesIndexes, fillingTime, storageCapacity,
               curLotCount, takenOutBoxes, empManagement, empFinance, empChemistry, empTechnology)

// Wraps the factory list for its file; not an Entity.
struct FactoryEntitiesHolder {
    std::vector<FactoryEntity> mFactories;
    friend bool operator==(const FactoryEntitiesHolder&, const FactoryEntitiesHolder&) = default;
};
QM_JSON_RECORD(FactoryEntitiesHolder, mFactories)

}  // namespace qm

#pragma once
// The town's factory sites and their drink-type assets, authored in content/factories/.
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/drink_elements.h"

namespace qm {

// How one factory sells its drink as its recipe level grows: the price stages.
struct FactoryDrinkTypeSO {
    std::string name;  // the asset's name; events print it through AssetText()
    std::string drinkTypeName;
    std::string drinkTypeDescr;
    double currPrice = 0;
    std::vector<int> drinkPackagingLevels;   // ascending drink levels that open the next stage
    std::vector<int> drinkLevelsPriceCoefs;  // one per stage: one entry more than the levels
    std::string drinkTypeObjectId;
    DrinkTypeObject* drinkTypeObject = nullptr;  // into the hub's DrinkElements (live fields)

    // The asset as analytics and log lines print it: its name followed by its type.
    static constexpr std::string_view kAssetSuffix = " (FactoryDrinkTypeSO)";
    std::string AssetText() const { return name + std::string(kAssetSuffix); }
};

// One site of the town. The build cost and time here are the designers' values; remote
// configuration may replace them on the live factory objects (never here).
struct FactorySiteSO {
    std::string mId;  // "factory_1" .. "factory_8": the id of the site's save record
    int requiredLevel = 1;
    double buildCost = 0;
    int buildTime = 0;  // seconds
    FactoryDrinkTypeSO factoryDrinkType;
};

// The town has exactly this many sites: the remote build costs address them by position.
inline constexpr int kFactorySiteCount = 8;

struct FactorySitesCatalogue {
    std::vector<FactorySiteSO> sites;  // scene order
};

}  // namespace qm

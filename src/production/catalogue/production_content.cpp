#include "production/catalogue/production_content.h"

#include <algorithm>
#include <set>

#include "creation/catalogue/catalogue_reader.h"
#include "production/upgrades/upgrade_tables.h"

namespace qm {
namespace {

using catalogue::Json;
using catalogue::Reader;

std::string At(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

void ReadFactoryDrinkType(Reader& r, const Json& item, const std::string& path, DrinkElements& drinks,
                          FactoryDrinkTypeSO& out) {
    r.Get(item, "name", path, out.name);
    r.Get(item, "drinkTypeName", path, out.drinkTypeName);
    r.Optional(item, "drinkTypeDescr", path, out.drinkTypeDescr);
    r.Optional(item, "currPrice", path, out.currPrice);
    bool levelsRead = r.Get(item, "drinkPackagingLevels", path, out.drinkPackagingLevels);
    bool coefsRead = r.Get(item, "drinkLevelsPriceCoefs", path, out.drinkLevelsPriceCoefs);
    if (levelsRead) {
        if (out.drinkPackagingLevels.empty())
            r.Fail(path + ".drinkPackagingLevels", "needs at least one level");
        for (std::size_t i = 1; i < out.drinkPackagingLevels.size(); ++i) {
            if (out.drinkPackagingLevels[i] <= out.drinkPackagingLevels[i - 1]) {
                r.Fail(At(path + ".drinkPackagingLevels", i), "levels must rise");
            }
        }
    }
    if (levelsRead && coefsRead && out.drinkLevelsPriceCoefs.size() != out.drinkPackagingLevels.size() + 1) {
        r.Fail(path + ".drinkLevelsPriceCoefs", "needs exactly one entry more than drinkPackagingLevels (" +
                                                    std::to_string(out.drinkPackagingLevels.size() + 1) +
                                                    ")");
    }
    for (std::size_t i = 0; coefsRead && i < out.drinkLevelsPriceCoefs.size(); ++i) {
        if (out.drinkLevelsPriceCoefs[i] < 1)
            r.Fail(At(path + ".drinkLevelsPriceCoefs", i), "must be at least 1");
    }
    if (r.Get(item, "drinkTypeObject", path, out.drinkTypeObjectId)) {
        out.drinkTypeObject = drinks.FindDrinkType(out.drinkTypeObjectId);
        if (!out.drinkTypeObject) {
            r.Fail(path + ".drinkTypeObject", "unknown drink type \"" + out.drinkTypeObjectId + "\"");
        }
    }
}

void CheckUpgradeIds(Reader& r, const std::vector<UpgradeSO>& list, const char* listName,
                     std::initializer_list<std::string_view> required) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!seen.insert(list[i].upgradeId).second) {
            r.Fail(At(listName, i) + ".upgradeId", "duplicate id \"" + list[i].upgradeId + "\"");
        }
    }
    for (std::string_view id : required) {
        if (!FindUpgrade(list, id)) r.Fail(listName, "needs the upgrade \"" + std::string(id) + "\"");
    }
}

// Tables whose keys come from fractions of a maximum level only work when those keys differ.
void CheckTableKeys(Reader& r, const std::vector<UpgradeSO>& list, const char* listName) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const UpgradeSO& up = list[i];
        bool rise = true;
        if (up.upgradeId == kProductionTimeUpgrade)
            rise = TableKeysRise(TapPriceTable(up.maxLevel));
        else if (up.upgradeId == kTrucksCountUpgrade)
            rise = TableKeysRise(TrucksCountCostTable(up.maxLevel));
        else if (up.upgradeId == kTrucksSpeedUpgrade)
            rise = TableKeysRise(TrucksSpeedCostTable(up.maxLevel));
        else if (up.upgradeId == kTrucksCapacityUpgrade)
            rise = TableKeysRise(TrucksCapacityCostTable(up.maxLevel));
        if (!rise) {
            r.Fail(At(listName, i) + ".maxLevel",
                   "too small for the \"" + up.upgradeId + "\" price table: its steps would coincide");
        }
    }
}

std::vector<UpgradeEntity> Templates(const std::vector<UpgradeSO>& list) {
    std::vector<UpgradeEntity> templates;
    for (const UpgradeSO& up : list)
        templates.push_back(UpgradeEntity{up.upgradeId, 1, 0, 0});
    return templates;
}

void ReadCarProperties(Reader& r, const Json& item, const std::string& path, CarProperties& out) {
    r.Get(item, "speedRange", path, out.speedRange);
    r.Optional(item, "angularSpeedRange", path, out.angularSpeedRange);
    r.Optional(item, "isMoneyCar", path, out.isMoneyCar);
    r.Optional(item, "isSuperMoneyCar", path, out.isSuperMoneyCar);
    r.Optional(item, "mesh", path, out.mesh);
    if (out.speedRange.x <= 0 || out.speedRange.y < out.speedRange.x) {
        r.Fail(path + ".speedRange", "needs 0 < x <= y");
    }
}

void CheckRange(Reader& r, Vec2 range, const char* name) {
    if (range.y < range.x) r.Fail(name, "needs x <= y");
}

}  // namespace

bool ParseFactorySites(std::string_view sitesText, std::string_view drinkTypesText, DrinkElements& drinks,
                       FactorySitesCatalogue& out, std::vector<std::string>& errors) {
    std::size_t errorsBefore = errors.size();
    std::vector<FactoryDrinkTypeSO> types;
    {
        Reader r(std::string(kFactoryDrinkTypesFile), errors);
        Json root;
        if (r.Parse(drinkTypesText, root)) {
            r.Objects(root, "factoryDrinkTypes", "", [&](const Json& item, const std::string& path) {
                FactoryDrinkTypeSO type;
                ReadFactoryDrinkType(r, item, path, drinks, type);
                types.push_back(std::move(type));
            });
        }
    }
    FactorySitesCatalogue loaded;
    {
        Reader r(std::string(kFactorySitesFile), errors);
        Json root;
        if (r.Parse(sitesText, root)) {
            r.Objects(root, "sites", "", [&](const Json& item, const std::string& path) {
                FactorySiteSO site;
                r.Get(item, "mId", path, site.mId);
                if (r.Get(item, "requiredLevel", path, site.requiredLevel) && site.requiredLevel < 1) {
                    r.Fail(path + ".requiredLevel", "must be at least 1");
                }
                if (r.Get(item, "buildCost", path, site.buildCost) && site.buildCost < 0) {
                    r.Fail(path + ".buildCost", "must not be negative");
                }
                if (r.Get(item, "buildTime", path, site.buildTime) && site.buildTime < 0) {
                    r.Fail(path + ".buildTime", "must not be negative");
                }
                std::string typeName;
                if (r.Get(item, "factoryDrinkType", path, typeName)) {
                    auto it = std::find_if(types.begin(), types.end(),
                                           [&](const FactoryDrinkTypeSO& t) { return t.name == typeName; });
                    if (it == types.end()) {
                        r.Fail(path + ".factoryDrinkType", "unknown factory drink type \"" + typeName + "\"");
                    } else {
                        site.factoryDrinkType = *it;
                    }
                }
                loaded.sites.push_back(std::move(site));
            });
            if (static_cast<int>(loaded.sites.size()) != kFactorySiteCount) {
                r.Fail("sites", "the town has exactly " + std::to_string(kFactorySiteCount) +
                                    " sites, found " + std::to_string(loaded.sites.size()));
            }
            std::set<std::string> seen;
            for (std::size_t i = 0; i < loaded.sites.size(); ++i) {
                if (loaded.sites[i].mId.empty())
                    r.Fail(At("sites", i) + ".mId", "must not be empty");
                else if (!seen.insert(loaded.sites[i].mId).second) {
                    r.Fail(At("sites", i) + ".mId", "duplicate id \"" + loaded.sites[i].mId + "\"");
                }
            }
        }
    }
    if (errors.size() != errorsBefore) return false;
    out = std::move(loaded);
    return true;
}

bool ParseUpgradeCatalogue(std::string_view text, UpgradeCatalogue& out, std::vector<std::string>& errors) {
    Reader r(std::string(kUpgradesFile), errors);
    Json root;
    if (!r.Parse(text, root)) return false;
    UpgradeCatalogue loaded;
    auto readList = [&](const char* name, std::vector<UpgradeSO>& list) {
        r.Objects(root, name, "", [&](const Json& item, const std::string& path) {
            UpgradeSO up;
            r.Get(item, "upgradeId", path, up.upgradeId);
            r.Optional(item, "upgradeSprite", path, up.upgradeSprite);
            r.Get(item, "upgradeName", path, up.upgradeName);
            r.Optional(item, "upgradeDescr", path, up.upgradeDescr);
            // Level formulas divide by (maxLevel - 1).
            if (r.Get(item, "maxLevel", path, up.maxLevel) && up.maxLevel < 2) {
                r.Fail(path + ".maxLevel", "must be at least 2");
            }
            r.Optional(item, "dontPrintValue", path, up.dontPrintValue);
            r.Optional(item, "withBar", path, up.withBar);
            r.Optional(item, "valuePos", path, up.valuePos);
            list.push_back(std::move(up));
        });
    };
    readList("factoryUpgradesSo", loaded.factoryUpgradesSo);
    readList("logisticUpgradesSo", loaded.logisticUpgradesSo);
    if (root.contains("labUpgradesSo")) readList("labUpgradesSo", loaded.labUpgradesSo);
    if (r.Get(root, "baseTruckRestoreTime", "", loaded.baseTruckRestoreTime) &&
        loaded.baseTruckRestoreTime < 0) {
        r.Fail("baseTruckRestoreTime", "must not be negative");
    }
    CheckUpgradeIds(r, loaded.factoryUpgradesSo, "factoryUpgradesSo",
                    {kRecipeUpgrade, kProductionTimeUpgrade, kMaxLotCountUpgrade});
    CheckUpgradeIds(r, loaded.logisticUpgradesSo, "logisticUpgradesSo",
                    {kTrucksCountUpgrade, kTrucksSpeedUpgrade, kTrucksCapacityUpgrade});
    CheckTableKeys(r, loaded.factoryUpgradesSo, "factoryUpgradesSo");
    CheckTableKeys(r, loaded.logisticUpgradesSo, "logisticUpgradesSo");
    if (!r.Ok()) return false;
    loaded.factoryUpgrades = Templates(loaded.factoryUpgradesSo);
    loaded.transportUpgrades = Templates(loaded.logisticUpgradesSo);
    loaded.labUpgrades = Templates(loaded.labUpgradesSo);
    out = std::move(loaded);
    return true;
}

bool ParseDrinkPricing(std::string_view text, DrinkPricingSO& out, std::vector<std::string>& errors) {
    Reader r(std::string(kDrinkPricingFile), errors);
    Json root;
    if (!r.Parse(text, root)) return false;
    DrinkPricingSO p;
    auto share = [&](const char* name, float& field) {
        if (r.Get(root, name, "", field) && field < 0) r.Fail(name, "must not be negative");
    };
    share("ingredientsPerc", p.ingredientsPerc);
    share("packagingsPerc", p.packagingsPerc);
    share("primeColorPerc", p.primeColorPerc);
    share("secondColorPerc", p.secondColorPerc);
    share("label1Perc", p.label1Perc);
    share("label2Perc", p.label2Perc);
    share("ingredientsIncreaseCoef", p.ingredientsIncreaseCoef);
    share("packagingsIncreaseCoef", p.packagingsIncreaseCoef);
    if (r.Get(root, "ingredientsChangeRange", "", p.ingredientsChangeRange)) {
        if (p.ingredientsChangeRange.x <= 0 || p.ingredientsChangeRange.y < p.ingredientsChangeRange.x) {
            r.Fail("ingredientsChangeRange", "needs 0 < x <= y");
        }
    }
    if (!r.Ok()) return false;
    out = p;
    return true;
}

bool ParseCarsBalance(std::string_view text, CarsBalanceSO& out, std::vector<std::string>& errors) {
    Reader r(std::string(kCarsBalanceFile), errors);
    Json root;
    if (!r.Parse(text, root)) return false;
    CarsBalanceSO c;
    r.Get(root, "maxCarsAtMap", "", c.maxCarsAtMap);
    r.Get(root, "minTimeWaiting", "", c.minTimeWaiting);
    r.Get(root, "maxTimeWaiting", "", c.maxTimeWaiting);
    if (r.Get(root, "truckSpeed", "", c.truckSpeed) && c.truckSpeed <= 0)
        r.Fail("truckSpeed", "must be above 0");
    if (r.Get(root, "defaultTruckPickingUpTime", "", c.defaultTruckPickingUpTime) &&
        c.defaultTruckPickingUpTime < 0) {
        r.Fail("defaultTruckPickingUpTime", "must not be negative");
    }
    r.Objects(root, "carProperties", "", [&](const Json& item, const std::string& path) {
        CarProperties car;
        ReadCarProperties(r, item, path, car);
        c.carProperties.push_back(std::move(car));
    });
    r.Get(root, "maxMoneyCars", "", c.maxMoneyCars);
    r.Get(root, "moneyCarsInPool", "", c.moneyCarsInPool);
    if (r.Get(root, "comboCarsChance", "", c.comboCarsChance) &&
        (c.comboCarsChance < 0 || c.comboCarsChance > 100)) {
        r.Fail("comboCarsChance", "must be a percentage 0 to 100");
    }
    r.Get(root, "moneyCarTimeRange", "", c.moneyCarTimeRange);
    r.Get(root, "comboCarsRange", "", c.comboCarsRange);
    r.Get(root, "moneyCoefRange", "", c.moneyCoefRange);
    r.Get(root, "crystalsCountRange", "", c.crystalsCountRange);
    if (root.contains("moneyCarProp") && root["moneyCarProp"].is_object()) {
        ReadCarProperties(r, root["moneyCarProp"], "moneyCarProp", c.moneyCarProp);
    } else {
        r.Fail("moneyCarProp", "missing");
    }
    r.Optional(root, "timeForDestroyDeath", "", c.timeForDestroyDeath);
    r.Optional(root, "superMoneyCarChance", "", c.superMoneyCarChance);
    r.Optional(root, "crystalsChanceRange", "", c.crystalsChanceRange);
    r.Optional(root, "moneyRewardRange", "", c.moneyRewardRange);
    if (root.contains("superMoneyCarProp") && root["superMoneyCarProp"].is_object()) {
        ReadCarProperties(r, root["superMoneyCarProp"], "superMoneyCarProp", c.superMoneyCarProp);
    }
    if (c.maxTimeWaiting < c.minTimeWaiting) r.Fail("maxTimeWaiting", "must not be below minTimeWaiting");
    CheckRange(r, c.moneyCarTimeRange, "moneyCarTimeRange");
    CheckRange(r, c.comboCarsRange, "comboCarsRange");
    CheckRange(r, c.moneyCoefRange, "moneyCoefRange");
    CheckRange(r, c.crystalsCountRange, "crystalsCountRange");
    if (!r.Ok()) return false;
    out = std::move(c);
    return true;
}

bool LoadProductionContent(const std::string& contentDir, DrinkElements& drinks, ProductionContent& out,
                           std::vector<std::string>& errors) {
    std::size_t errorsBefore = errors.size();
    auto read = [&](std::string_view file) {
        std::string text, error;
        if (!catalogue::ReadTextFile(contentDir + "/" + std::string(file), text, &error)) {
            errors.push_back(std::string(file) + ": " + error);
        }
        return text;
    };
    std::string sites = read(kFactorySitesFile), types = read(kFactoryDrinkTypesFile),
                upgrades = read(kUpgradesFile), pricing = read(kDrinkPricingFile),
                cars = read(kCarsBalanceFile);
    if (errors.size() != errorsBefore) return false;
    ProductionContent loaded;
    bool ok = ParseFactorySites(sites, types, drinks, loaded.sites, errors);
    ok = ParseUpgradeCatalogue(upgrades, loaded.upgrades, errors) && ok;
    ok = ParseDrinkPricing(pricing, loaded.pricing, errors) && ok;
    ok = ParseCarsBalance(cars, loaded.cars, errors) && ok;
    if (!ok) return false;
    out = std::move(loaded);
    return true;
}

}  // namespace qm

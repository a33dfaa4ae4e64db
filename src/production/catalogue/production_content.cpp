/*
 * Turns the JSON for factory sites, drink types, upgrades, drink pricing and cars into catalogue
 * structs, refusing values that break their rules. Each Read function takes its fields through a
 * ContentReader and tests them with the ContentCheck that belongs to the same place in the file. A
 * failed check abandons that read, and CollectContentError in the public functions turns it into
 * an entry in `errors` and a false result. `out` is assigned only after a full success, so a
 * caller keeps its earlier data when a load fails.
 */
#include "production/catalogue/production_content.h"

#include <algorithm>

#include "catalogue/content_text.h"
#include "production/upgrades/upgrade_tables.h"

namespace qm {
namespace {

// Reads one drink type and resolves its `drinkTypeObject` id against `drinks`, so the drink
// elements have to be loaded before this runs. Fields read with GetOr are optional and fall back
// to the value given.
FactoryDrinkTypeSO ReadFactoryDrinkType(const ContentReader& item, DrinkElements& drinks) {
    FactoryDrinkTypeSO out;
    const ContentCheck& check = item.Check();
    out.name = item.Get<std::string>("name");
    check.NotEmpty("name", out.name);
    out.drinkTypeName = item.Get<std::string>("drinkTypeName");
    out.drinkTypeDescr = item.GetOr<std::string>("drinkTypeDescr", "");
    out.currPrice = item.GetOr<double>("currPrice", 0);
    out.drinkPackagingLevels = item.Get<std::vector<int>>("drinkPackagingLevels");
    out.drinkLevelsPriceCoefs = item.Get<std::vector<int>>("drinkLevelsPriceCoefs");
    check.NotEmpty("drinkPackagingLevels", out.drinkPackagingLevels);
    // Starts at 1 to compare each level with the one before it. Equal neighbours are refused too:
    // 5, 10, 10 fails at index 2.
    for (std::size_t i = 1; i < out.drinkPackagingLevels.size(); ++i) {
        if (out.drinkPackagingLevels[i] <= out.drinkPackagingLevels[i - 1]) {
            check.At("drinkPackagingLevels", i).Fail("", "levels must rise");
        }
    }
    // Thresholds cut the levels into one more band than there are thresholds, so levels 5 and 10
    // need three coefficients.
    check.Require(out.drinkLevelsPriceCoefs.size() == out.drinkPackagingLevels.size() + 1,
                  "drinkLevelsPriceCoefs",
                  fmt::format("needs exactly one entry more than drinkPackagingLevels ({})",
                              out.drinkPackagingLevels.size() + 1));
    for (std::size_t i = 0; i < out.drinkLevelsPriceCoefs.size(); ++i) {
        check.AtLeast(fmt::format("drinkLevelsPriceCoefs[{}]", i), out.drinkLevelsPriceCoefs[i], 1);
    }
    out.drinkTypeObjectId = item.Get<std::string>("drinkTypeObject");
    out.drinkTypeObject = drinks.FindDrinkType(out.drinkTypeObjectId);
    // The id is stored as well as the object found, and an id that `drinks` does not know stops
    // the load here instead of leaving an empty reference in the catalogue.
    if (!out.drinkTypeObject)
        check.Fail("drinkTypeObject", "unknown drink type '" + out.drinkTypeObjectId + "'");
    return out;
}

// Reads the drink types first, because each site names its type and the name is looked up in the
// finished list. Sites are appended to `out` as they are read, so a failure halfway leaves it
// partly filled; callers pass a temporary.
void ReadSites(const json::Json& sitesRoot, const json::Json& typesRoot, DrinkElements& drinks,
               FactorySitesCatalogue& out) {
    ContentReader typesReader(typesRoot, ContentCheck(ContentFolder::DisplayName(kFactoryDrinkTypesFile)));
    std::vector<FactoryDrinkTypeSO> types;
    for (const ContentReader& item : typesReader.Items("factoryDrinkTypes", 1)) {
        types.push_back(ReadFactoryDrinkType(item, drinks));
    }
    // The lookup below takes the first type with a matching name, so a second one of the same name
    // could never be chosen.
    typesReader.Check().UniqueIds("factoryDrinkTypes", types, &FactoryDrinkTypeSO::name);

    ContentReader r(sitesRoot, ContentCheck(ContentFolder::DisplayName(kFactorySitesFile)));
    const auto items = r.Items("sites");
    // The number of sites is fixed in code, so an entry can't be added to or removed from the file
    // without changing kFactorySiteCount too.
    r.Check().Require(
        static_cast<int>(items.size()) == kFactorySiteCount, "sites",
        fmt::format("the town has exactly {} sites, found {}", kFactorySiteCount, items.size()));
    for (const ContentReader& item : items) {
        FactorySiteSO site;
        const ContentCheck& check = item.Check();
        site.mId = item.Get<std::string>("mId");
        check.NotEmpty("mId", site.mId);
        site.requiredLevel = item.Get<int>("requiredLevel");
        check.AtLeast("requiredLevel", site.requiredLevel, 1);
        site.buildCost = item.Get<double>("buildCost");
        check.AtLeast("buildCost", site.buildCost, 0.0);
        site.buildTime = item.Get<int>("buildTime");
        check.AtLeast("buildTime", site.buildTime, 0);
        const auto typeName = item.Get<std::string>("factoryDrinkType");
        auto type = std::find_if(types.begin(), types.end(),
                                 [&](const FactoryDrinkTypeSO& t) { return t.name == typeName; });
        // Fail must not return here, since the next statement dereferences `type`.
        if (type == types.end())
            check.Fail("factoryDrinkType", "unknown factory drink type '" + typeName + "'");
        // Copied, as `types` ends with this function. Several sites may name the same type, and
        // each then holds its own copy.
        site.factoryDrinkType = *type;
        out.sites.push_back(std::move(site));
    }
    r.Check().UniqueIds("sites", out.sites, &FactorySiteSO::mId);
}

// Tables whose keys come from fractions of a maximum level only work when those keys differ.
void CheckTableKeys(const ContentCheck& check, const UpgradeSO& up) {
    // Upgrades without a table of this kind keep `rise` true and pass. For the others the real
    // table is built from `maxLevel`, so a change to a table's fractions is covered here without a
    // second rule to keep in step.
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
        check.Fail("maxLevel",
                   "too small for the \"" + up.upgradeId + "\" price table: its steps would coincide");
    }
}

// Ids must be unique within the list, and every id in `required` must be present. Upgrades beyond
// the required ones are accepted.
void RequireUpgrades(const ContentCheck& check, const std::vector<UpgradeSO>& list, const char* listName,
                     std::initializer_list<std::string_view> required) {
    check.UniqueIds(listName, list, &UpgradeSO::upgradeId);
    for (std::string_view id : required) {
        check.Require(FindUpgrade(list, id) != nullptr, listName,
                      "needs the upgrade \"" + std::string(id) + "\"");
    }
}

// Builds one entity per upgrade, in the order of the list and all with the same starting values,
// so index i here matches index i in `list`.
std::vector<UpgradeEntity> Templates(const std::vector<UpgradeSO>& list) {
    std::vector<UpgradeEntity> templates;
    for (const UpgradeSO& up : list)
        templates.push_back(UpgradeEntity{up.upgradeId, 1, 0, 0});
    return templates;
}

// Reads the three upgrade lists with one shared lambda, checks that the required ids are there,
// and only then derives the entity templates from the lists.
UpgradeCatalogue ReadUpgrades(const json::Json& root) {
    ContentReader r(root, ContentCheck(ContentFolder::DisplayName(kUpgradesFile)));
    auto readList = [&](std::string_view name) {
        std::vector<UpgradeSO> list;
        for (const ContentReader& item : r.Items(name)) {
            UpgradeSO up;
            up.upgradeId = item.Get<std::string>("upgradeId");
            up.upgradeSprite = item.GetOr<std::string>("upgradeSprite", "");
            up.upgradeName = item.Get<std::string>("upgradeName");
            up.upgradeDescr = item.GetOr<std::string>("upgradeDescr", "");
            up.maxLevel = item.Get<int>("maxLevel");
            item.Check().AtLeast("maxLevel", up.maxLevel, 2);  // level formulas divide by maxLevel - 1
            // Has to follow the minimum check above, because the tables are computed from
            // `maxLevel`.
            CheckTableKeys(item.Check(), up);
            up.dontPrintValue = item.GetOr<bool>("dontPrintValue", false);
            up.withBar = item.GetOr<bool>("withBar", false);
            up.valuePos = item.GetOr<Vec2>("valuePos", {});
            list.push_back(std::move(up));
        }
        return list;
    };
    UpgradeCatalogue out;
    out.factoryUpgradesSo = readList("factoryUpgradesSo");
    out.logisticUpgradesSo = readList("logisticUpgradesSo");
    // The lab list may be left out of the file; `labUpgradesSo` and the templates made from it are
    // then empty. The other two lists are required.
    if (r.Has("labUpgradesSo")) out.labUpgradesSo = readList("labUpgradesSo");
    out.baseTruckRestoreTime = r.Get<float>("baseTruckRestoreTime");
    r.Check().AtLeast("baseTruckRestoreTime", out.baseTruckRestoreTime, 0.0f);
    RequireUpgrades(r.Check(), out.factoryUpgradesSo, "factoryUpgradesSo",
                    {kRecipeUpgrade, kProductionTimeUpgrade, kMaxLotCountUpgrade});
    RequireUpgrades(r.Check(), out.logisticUpgradesSo, "logisticUpgradesSo",
                    {kTrucksCountUpgrade, kTrucksSpeedUpgrade, kTrucksCapacityUpgrade});
    out.factoryUpgrades = Templates(out.factoryUpgradesSo);
    out.transportUpgrades = Templates(out.logisticUpgradesSo);
    out.labUpgrades = Templates(out.labUpgradesSo);
    return out;
}

DrinkPricingSO ReadPricing(const json::Json& root) {
    ContentReader r(root, ContentCheck(ContentFolder::DisplayName(kDrinkPricingFile)));
    DrinkPricingSO p;
    // Takes the field by reference so that reading, storing and checking stay together under one
    // name. Zero is accepted, negative shares are not.
    auto share = [&](const char* name, float& field) {
        field = r.Get<float>(name);
        r.Check().AtLeast(name, field, 0.0f);
    };
    share("ingredientsPerc", p.ingredientsPerc);
    share("packagingsPerc", p.packagingsPerc);
    share("primeColorPerc", p.primeColorPerc);
    share("secondColorPerc", p.secondColorPerc);
    share("label1Perc", p.label1Perc);
    share("label2Perc", p.label2Perc);
    share("ingredientsIncreaseCoef", p.ingredientsIncreaseCoef);
    share("packagingsIncreaseCoef", p.packagingsIncreaseCoef);
    p.ingredientsChangeRange = r.Get<Vec2>("ingredientsChangeRange");
    // The factor multiplies prices, so its lower end must be above 0. Equal ends are allowed: 1
    // and 1 leaves prices unchanged.
    r.Check().Require(
        p.ingredientsChangeRange.x > 0 && p.ingredientsChangeRange.y >= p.ingredientsChangeRange.x,
        "ingredientsChangeRange", "needs 0 < x <= y");
    return p;
}

// Shared by the ordinary cars, the money car and the super money car, so a rule added here applies
// to all three. Only `speedRange` is required; x equal to y gives a fixed speed.
CarProperties ReadCar(const ContentReader& item) {
    CarProperties car;
    car.speedRange = item.Get<Vec2>("speedRange");
    item.Check().Require(car.speedRange.x > 0 && car.speedRange.y >= car.speedRange.x, "speedRange",
                         "needs 0 < x <= y");
    car.angularSpeedRange = item.GetOr<Vec2>("angularSpeedRange", {});
    car.isMoneyCar = item.GetOr<bool>("isMoneyCar", false);
    car.isSuperMoneyCar = item.GetOr<bool>("isSuperMoneyCar", false);
    car.mesh = item.GetOr<std::string>("mesh", "");
    return car;
}

CarsBalanceSO ReadCars(const json::Json& root) {
    ContentReader r(root, ContentCheck(ContentFolder::DisplayName(kCarsBalanceFile)));
    const ContentCheck& check = r.Check();
    // For ranges where only the order of the ends matters; a range of a single value, such as 3
    // and 3, passes.
    auto range = [&](const char* name) {
        const Vec2 v = r.Get<Vec2>(name);
        check.Require(v.y >= v.x, name, "needs x <= y");
        return v;
    };
    CarsBalanceSO c;
    c.maxCarsAtMap = r.Get<int>("maxCarsAtMap");
    check.AtLeast("maxCarsAtMap", c.maxCarsAtMap, 0);
    c.minTimeWaiting = r.Get<float>("minTimeWaiting");
    c.maxTimeWaiting = r.Get<float>("maxTimeWaiting");
    // One check covers both times and reports under `maxTimeWaiting`, even when the negative value
    // is `minTimeWaiting`.
    check.Require(c.minTimeWaiting >= 0 && c.maxTimeWaiting >= c.minTimeWaiting, "maxTimeWaiting",
                  "needs 0 <= minTimeWaiting <= maxTimeWaiting");
    c.truckSpeed = r.Get<float>("truckSpeed");
    // Zero is refused for the speed, while the picking-up time below may be 0.
    check.Positive("truckSpeed", c.truckSpeed);
    c.defaultTruckPickingUpTime = r.Get<float>("defaultTruckPickingUpTime");
    check.AtLeast("defaultTruckPickingUpTime", c.defaultTruckPickingUpTime, 0.0f);
    for (const ContentReader& item : r.Items("carProperties"))
        c.carProperties.push_back(ReadCar(item));
    c.maxMoneyCars = r.Get<int>("maxMoneyCars");
    c.moneyCarsInPool = r.Get<int>("moneyCarsInPool");
    c.comboCarsChance = r.Get<int>("comboCarsChance");
    check.Range("comboCarsChance", c.comboCarsChance, 0, 100);
    c.moneyCarTimeRange = range("moneyCarTimeRange");
    c.comboCarsRange = range("comboCarsRange");
    c.moneyCoefRange = range("moneyCoefRange");
    c.crystalsCountRange = range("crystalsCountRange");
    c.moneyCarProp = ReadCar(r.Object("moneyCarProp"));
    // From here on the fields are optional, so a file without them still loads with zeros.
    c.timeForDestroyDeath = r.GetOr<float>("timeForDestroyDeath", 0);
    c.superMoneyCarChance = r.GetOr<int>("superMoneyCarChance", 0);
    c.crystalsChanceRange = r.GetOr<Vec2>("crystalsChanceRange", {});
    c.moneyRewardRange = r.GetOr<Vec2>("moneyRewardRange", {});
    // Guarded by Has because ReadCar insists on a `speedRange`; without the object the struct
    // keeps its defaults.
    if (r.Has("superMoneyCarProp")) c.superMoneyCarProp = ReadCar(r.Object("superMoneyCarProp"));
    return c;
}

}  // namespace

bool ParseFactorySites(std::string_view sitesText, std::string_view drinkTypesText, DrinkElements& drinks,
                       FactorySitesCatalogue& out, std::vector<std::string>& errors) {
    // ReadSites fills its output step by step, so it works on a temporary that is moved to `out`
    // only once both texts have passed.
    FactorySitesCatalogue loaded;
    if (!CollectContentError(
            [&] {
                ReadSites(ParseContentText(sitesText, kFactorySitesFile),
                          ParseContentText(drinkTypesText, kFactoryDrinkTypesFile), drinks, loaded);
            },
            errors)) {
        return false;
    }
    out = std::move(loaded);
    return true;
}

bool ParseUpgradeCatalogue(std::string_view text, UpgradeCatalogue& out, std::vector<std::string>& errors) {
    // The assignment runs only after ReadUpgrades has returned, so a failed parse leaves `out` as
    // it was. The two functions below work the same way.
    return CollectContentError([&] { out = ReadUpgrades(ParseContentText(text, kUpgradesFile)); }, errors);
}

bool ParseDrinkPricing(std::string_view text, DrinkPricingSO& out, std::vector<std::string>& errors) {
    return CollectContentError([&] { out = ReadPricing(ParseContentText(text, kDrinkPricingFile)); }, errors);
}

bool ParseCarsBalance(std::string_view text, CarsBalanceSO& out, std::vector<std::string>& errors) {
    return CollectContentError([&] { out = ReadCars(ParseContentText(text, kCarsBalanceFile)); }, errors);
}

// Loads all the files into one temporary and hands it over whole, so `out` never mixes new
// catalogues with old ones.
bool LoadProductionContent(const std::string& contentDir, DrinkElements& drinks, ProductionContent& out,
                           std::vector<std::string>& errors) {
    ContentFolder folder(contentDir);
    ProductionContent loaded;
    // Each catalogue gets its own CollectContentError call, so a mistake in one file does not hide
    // mistakes in the next, and one run can report them all.
    bool ok = CollectContentError(
        [&] {
            ReadSites(folder.ReadJson(kFactorySitesFile), folder.ReadJson(kFactoryDrinkTypesFile), drinks,
                      loaded.sites);
        },
        errors);
    // The call stands left of `&& ok` on purpose: with `ok` first, an earlier failure would
    // short-circuit and this file would not be read.
    ok = CollectContentError([&] { loaded.upgrades = ReadUpgrades(folder.ReadJson(kUpgradesFile)); },
                             errors) &&
         ok;
    ok = CollectContentError([&] { loaded.pricing = ReadPricing(folder.ReadJson(kDrinkPricingFile)); },
                             errors) &&
         ok;
    ok =
        CollectContentError([&] { loaded.cars = ReadCars(folder.ReadJson(kCarsBalanceFile)); }, errors) && ok;
    if (!ok) return false;
    out = std::move(loaded);
    return true;
}

}  // namespace qm

// The shipped catalogue loads, and damaged content is refused with messages that name the file
// and the member.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "creation/catalogue/catalogue_reader.h"
#include "creation/catalogue/drink_elements_loader.h"
#include "production/catalogue/production_content.h"
#include "production/upgrades/upgrade_tables.h"

namespace qm {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

TEST(ProductionCatalogue, ShippedContentLoads) {
    std::vector<std::string> errors;
    DrinkElements drinks;
    ASSERT_TRUE(LoadDrinkElements(catalogue::DefaultContentDir(), drinks, errors))
        << ::testing::PrintToString(errors);
    ProductionContent content;
    ASSERT_TRUE(LoadProductionContent(catalogue::DefaultContentDir(), drinks, content, errors))
        << ::testing::PrintToString(errors);

    ASSERT_EQ(content.sites.sites.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const FactorySiteSO& site = content.sites.sites[i];
        EXPECT_EQ(site.mId, "factory_" + std::to_string(i + 1));
        ASSERT_NE(site.factoryDrinkType.drinkTypeObject, nullptr);
        EXPECT_EQ(site.factoryDrinkType.drinkTypeObject->drinkPackagings.front().id, "a");
        EXPECT_EQ(site.factoryDrinkType.drinkLevelsPriceCoefs.size(),
                  site.factoryDrinkType.drinkPackagingLevels.size() + 1);
    }
    EXPECT_EQ(content.sites.sites[1].factoryDrinkType.drinkTypeObjectId, "soda");
    EXPECT_EQ(content.sites.sites[2].factoryDrinkType.drinkTypeObjectId, "juice");
    EXPECT_EQ(content.sites.sites[1].buildCost, 2500);
    EXPECT_EQ(content.sites.sites[2].buildCost, 1000000);
    // The bound drink type is the catalogue's own object, so live fields are shared.
    EXPECT_EQ(content.sites.sites[1].factoryDrinkType.drinkTypeObject, drinks.FindDrinkType("soda"));

    ASSERT_EQ(content.upgrades.factoryUpgrades.size(), 3u);
    EXPECT_EQ(content.upgrades.factoryUpgrades[0].upgradeLevel, 1);
    EXPECT_NE(drinks.FindColor("color_default"), nullptr);
    EXPECT_NE(drinks.FindSlot("custom_prime_color"), nullptr);
    EXPECT_NE(drinks.FindSlot("custom_sec_color"), nullptr);
}

TEST(ProductionCatalogue, BadUpgradeFileNamesFileAndMember) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"[1]", "upgrades/upgrades.json: expected a JSON object at the top"},
        {"{", "upgrades/upgrades.json: not valid JSON"},
        {R"({"factoryUpgradesSo": [{"upgradeId": "recipe", "upgradeName": "x", "maxLevel": "ten"}],
             "logisticUpgradesSo": [], "baseTruckRestoreTime": 1})",
         "upgrades/upgrades.json: factoryUpgradesSo[0].maxLevel: expected a number"},
        {R"({"factoryUpgradesSo": [], "logisticUpgradesSo": [], "baseTruckRestoreTime": 1})",
         "upgrades/upgrades.json: factoryUpgradesSo: needs the upgrade \"production_time\""},
        // A maximum of 10 makes 0.05 M and 0.1 M both 0 and 1: the speed table's steps coincide.
        {R"({"factoryUpgradesSo": [], "baseTruckRestoreTime": 1, "logisticUpgradesSo": [
             {"upgradeId": "trucks_speed", "upgradeName": "x", "maxLevel": 10}]})",
         "upgrades/upgrades.json: logisticUpgradesSo[0].maxLevel: too small for the \"trucks_speed\" price "
         "table"},
        {R"({"factoryUpgradesSo": [], "baseTruckRestoreTime": 1, "logisticUpgradesSo": [
             {"upgradeId": "trucks_count", "upgradeName": "x", "maxLevel": 12}]})",
         "upgrades/upgrades.json: logisticUpgradesSo[0].maxLevel: too small for the \"trucks_count\" price "
         "table"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        UpgradeCatalogue out;
        EXPECT_FALSE(ParseUpgradeCatalogue(c.text, out, errors)) << c.text;
        EXPECT_THAT(errors, Contains(HasSubstr(c.message))) << c.text;
    }
}

TEST(ProductionCatalogue, BadFactoryContentIsRefusedWhole) {
    DrinkElements drinks;
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadDrinkElements(catalogue::DefaultContentDir(), drinks, errors));
    const char* types = R"({"factoryDrinkTypes": [
        {"name": "T", "drinkTypeName": "t", "drinkPackagingLevels": [5, 5], "drinkLevelsPriceCoefs": [1, 2],
         "drinkTypeObject": "nectar"}]})";
    const char* sites =
        R"({"sites": [{"mId": "factory_1", "requiredLevel": 1, "buildCost": -1, "buildTime": 5,
                                      "factoryDrinkType": "T"}]})";
    FactorySitesCatalogue out;
    out.sites.resize(2);
    EXPECT_FALSE(ParseFactorySites(sites, types, drinks, out, errors));
    EXPECT_EQ(out.sites.size(), 2u) << "a refused file replaces nothing";
    const std::string t = "factories/factory_drink_types.json: factoryDrinkTypes[0].";
    EXPECT_THAT(errors, Contains(t + "drinkPackagingLevels[1]: levels must rise"));
    EXPECT_THAT(errors, Contains(HasSubstr(t + "drinkLevelsPriceCoefs: needs exactly one entry more")));
    EXPECT_THAT(errors, Contains(t + "drinkTypeObject: unknown drink type \"nectar\""));
    EXPECT_THAT(errors, Contains("factories/sites.json: sites[0].buildCost: must not be negative"));
    EXPECT_THAT(errors, Contains("factories/sites.json: sites: the town has exactly 8 sites, found 1"));
}

TEST(ProductionCatalogue, DrinkCatalogueNeedsDefaultsThatNewDrinksUse) {
    DrinkElementsTexts texts;
    texts.drinkTypes = R"({"drinkTypeMaxLevel": 1, "optimalWorkload": 1, "allDrinkTypes": [
        {"id": "water", "displayName": "Water", "isAvailable": true, "basePrice": 10, "baseDrinkCount": 4,
         "drinkPackagings": [{"id": "b", "availableSlotTypes": [0, 7]}]}]})";
    texts.ingredients = R"({"allIngredients": [{"id": "lemon", "displayName": "L", "color": {"r": 1, "g": 1},
                           "isAvailable": true}]})";
    texts.customization = R"({"allPackagingsColors": [], "allLabels": [], "allSlots": []})";
    DrinkElements out;
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseDrinkElements(texts, out, errors));
    EXPECT_THAT(errors, Contains("drinks/drink_types.json: allDrinkTypes[0].drinkPackagings[0].id: the first "
                                 "packaging must have the id \"a\""));
    EXPECT_THAT(errors, Contains("drinks/drink_types.json: allDrinkTypes[0].drinkPackagings[0]."
                                 "availableSlotTypes[1]: expected a slot type 0 to 3"));
    EXPECT_THAT(errors, Contains("drinks/ingredients.json: allIngredients[0].color.b: missing"));
    EXPECT_THAT(errors,
                Contains(HasSubstr("drinks/customization.json: allPackagingsColors: needs the colour")));
    EXPECT_THAT(errors,
                Contains("drinks/customization.json: allSlots: needs a slot of type 2 (first label)"));
}

}  // namespace
}  // namespace qm

// The shipped catalogue loads, and damaged content is refused with messages that name the file
// and the member.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalogue/drink_elements_loader.h"
#include "platform/content/content_folder.h"
#include "production/catalogue/production_content.h"
#include "production/upgrades/upgrade_tables.h"

namespace qm {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Drinks are loaded first because the production loader binds each factory's drink type to an
// object inside that catalogue; drinks therefore has to stay alive for as long as content is used.
TEST(ProductionCatalogue, ShippedContentLoads) {
    std::vector<std::string> errors;
    DrinkElements drinks;
    // An ASSERT, since nothing after it makes sense without drinks; the streamed error list then
    // shows which member was refused.
    ASSERT_TRUE(LoadDrinkElements(FindContentFolder(), drinks, errors)) << ::testing::PrintToString(errors);
    ProductionContent content;
    ASSERT_TRUE(LoadProductionContent(FindContentFolder(), drinks, content, errors))
        << ::testing::PrintToString(errors);

    ASSERT_EQ(content.sites.sites.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const FactorySiteSO& site = content.sites.sites[i];
        // Ids count from one while the list counts from zero, so sites[0] is "factory_1" and
        // sites[7] is "factory_8".
        EXPECT_EQ(site.mId, "factory_" + std::to_string(i + 1));
        // Stops the test on an unbound type, because the next line dereferences the pointer.
        ASSERT_NE(site.factoryDrinkType.drinkTypeObject, nullptr);
        EXPECT_EQ(site.factoryDrinkType.drinkTypeObject->drinkPackagings.front().id, "a");
        // The coefficients hold one entry more than the levels: levels [5, 9] go with three
        // coefficients, such as [1, 2, 3].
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
    // Upgrades come out of the loader at level 1, not 0.
    EXPECT_EQ(content.upgrades.factoryUpgrades[0].upgradeLevel, 1);
    EXPECT_NE(drinks.FindColor("color_default"), nullptr);
    EXPECT_NE(drinks.FindSlot("custom_prime_color"), nullptr);
    EXPECT_NE(drinks.FindSlot("custom_sec_color"), nullptr);
}

// The texts go straight to the parser and no file is read, yet each message must still carry the
// content path.
TEST(ProductionCatalogue, BadUpgradeFileNamesFileAndMember) {
    struct Case {
        const char* text;
        const char* message;
    };
    const std::string file = "content/upgrades/upgrades.json: ";
    // Each text has to produce exactly one error. The last two also leave factoryUpgradesSo empty,
    // without the required "recipe", and still expect the trucks message alone, so the price table
    // check has to win over the missing recipe.
    const Case cases[] = {
        {"[1]", "expected an object, found [1]"},
        {"{", "not valid JSON"},
        {R"({"factoryUpgradesSo": [{"upgradeId": "recipe", "upgradeName": "x", "maxLevel": "ten"}],
             "logisticUpgradesSo": [], "baseTruckRestoreTime": 1})",
         "field 'factoryUpgradesSo[0].maxLevel': expected a whole number"},
        {R"({"factoryUpgradesSo": [], "logisticUpgradesSo": [], "baseTruckRestoreTime": 1})",
         "field 'factoryUpgradesSo': needs the upgrade \"recipe\""},
        // A maximum of 10 makes 0.05 M and 0.1 M both 0 and 1: the speed table's steps coincide.
        {R"({"factoryUpgradesSo": [], "baseTruckRestoreTime": 1, "logisticUpgradesSo": [
             {"upgradeId": "trucks_speed", "upgradeName": "x", "maxLevel": 10}]})",
         "field 'logisticUpgradesSo[0].maxLevel': too small for the \"trucks_speed\" price table"},
        {R"({"factoryUpgradesSo": [], "baseTruckRestoreTime": 1, "logisticUpgradesSo": [
             {"upgradeId": "trucks_count", "upgradeName": "x", "maxLevel": 12}]})",
         "field 'logisticUpgradesSo[0].maxLevel': too small for the \"trucks_count\" price table"},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, so that the count below covers this text only.
        std::vector<std::string> errors;
        UpgradeCatalogue out;
        EXPECT_FALSE(ParseUpgradeCatalogue(c.text, out, errors)) << c.text;
        // An ASSERT, because errors[0] is read right after it. Exactly one entry also means that
        // the parser stops at the first problem.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_THAT(errors[0], HasSubstr(file)) << c.text;
        EXPECT_THAT(errors[0], HasSubstr(c.message)) << c.text;
    }
}

TEST(ProductionCatalogue, BadFactoryContentIsRefusedWhole) {
    DrinkElements drinks;
    std::vector<std::string> errors;
    // The real drinks are needed here: "water" must resolve, so that "nectar" is refused for being
    // unknown and not because the catalogue is empty.
    ASSERT_TRUE(LoadDrinkElements(FindContentFolder(), drinks, errors));
    // A valid type that the site cases build on: the levels rise from 5 to 9 and two levels have
    // three coefficients, so an error can come only from the sites text.
    const std::string goodType = R"({"name": "T", "drinkTypeName": "t", "drinkPackagingLevels": [5, 9],
                                     "drinkLevelsPriceCoefs": [1, 2, 3], "drinkTypeObject": "water"})";
    // The id is fixed to "factory_1"; callers supply only the cost and time members, so two sites
    // made here share an id.
    auto site = [](const std::string& fields) {
        return R"({"mId": "factory_1", "requiredLevel": 1, "factoryDrinkType": "T", )" + fields + "}";
    };
    // Repeats one site eight times, which satisfies the count check but leaves duplicate ids from
    // sites[1] on. The comma goes before every entry except the first.
    auto eight = [](const std::string& one) {
        std::string list;
        for (int i = 0; i < 8; ++i)
            list += (i ? "," : "") + one;
        return R"({"sites": [)" + list + "]}";
    };
    const std::string typesFile = "content/factories/factory_drink_types.json: ";
    const std::string sitesFile = "content/factories/sites.json: ";
    // An empty sites text means that the case is about the types file, and the loop fills in a
    // default.
    struct Case {
        std::string types, sites, message;
    };
    // Every text but the types ones has duplicate or too few sites in it, so the expected message
    // also fixes which check comes first. With a buildCost of -1 in all eight, the cost of
    // sites[0] is reported before the repeated id at sites[1] is reached.
    const Case cases[] = {
        {R"({"factoryDrinkTypes": [{"name": "T", "drinkTypeName": "t", "drinkPackagingLevels": [5, 5],
            "drinkLevelsPriceCoefs": [1, 2, 3], "drinkTypeObject": "water"}]})",
         "", typesFile + "field 'factoryDrinkTypes[0].drinkPackagingLevels[1]': levels must rise"},
        {R"({"factoryDrinkTypes": [{"name": "T", "drinkTypeName": "t", "drinkPackagingLevels": [5],
            "drinkLevelsPriceCoefs": [1], "drinkTypeObject": "water"}]})",
         "", typesFile + "field 'factoryDrinkTypes[0].drinkLevelsPriceCoefs': needs exactly one entry more"},
        {R"({"factoryDrinkTypes": [{"name": "T", "drinkTypeName": "t", "drinkPackagingLevels": [5],
            "drinkLevelsPriceCoefs": [1, 2], "drinkTypeObject": "nectar"}]})",
         "", typesFile + "field 'factoryDrinkTypes[0].drinkTypeObject': unknown drink type 'nectar'"},
        {"{\"factoryDrinkTypes\": [" + goodType + "]}", eight(site(R"("buildCost": -1, "buildTime": 5)")),
         sitesFile + "field 'sites[0].buildCost': must be at least 0"},
        {"{\"factoryDrinkTypes\": [" + goodType + "]}",
         R"({"sites": [)" + site(R"("buildCost": 1, "buildTime": 5)") + "]}",
         sitesFile + "field 'sites': the town has exactly 8 sites, found 1"},
        {"{\"factoryDrinkTypes\": [" + goodType + "]}", eight(site(R"("buildCost": 1, "buildTime": 5)")),
         sitesFile + "field 'sites[1]': id 'factory_1' is used twice"},
    };
    for (const Case& c : cases) {
        FactorySitesCatalogue out;
        // Two is neither the empty nor the complete count, so both clearing the list and filling
        // it would show up below.
        out.sites.resize(2);
        // The list is shared with the drinks load and the earlier cases, so it is emptied before
        // errors are counted.
        errors.clear();
        // This default has duplicate ids itself. The types cases still expect only a types
        // message, so the types text must be judged before the sites text.
        const std::string sites =
            c.sites.empty() ? eight(site(R"("buildCost": 1, "buildTime": 5)")) : c.sites;
        // The parser takes the sites text first and the types second, the reverse of the order in
        // Case.
        EXPECT_FALSE(ParseFactorySites(sites, c.types, drinks, out, errors));
        EXPECT_EQ(out.sites.size(), 2u) << "a refused file replaces nothing";
        ASSERT_EQ(errors.size(), 1u) << c.message;
        EXPECT_THAT(errors[0], HasSubstr(c.message));
    }
}

// All three texts are damaged at once. Parsing has to go on to the next text after a refusal and
// report in the order drink types, ingredients, customization.
TEST(ProductionCatalogue, DrinkCatalogueNeedsDefaultsThatNewDrinksUse) {
    DrinkElementsTexts texts;
    // Only the packaging id is wrong here; its slot types 0 and 1 lie within the accepted range of
    // 0 to 3.
    texts.drinkTypes = R"({"drinkTypeMaxLevel": 1, "optimalWorkload": 1, "allDrinkTypes": [
        {"id": "water", "displayName": "Water", "isAvailable": true, "basePrice": 10, "baseDrinkCount": 4,
         "drinkPackagings": [{"id": "b", "availableSlotTypes": [0, 1]}]}]})";
    texts.ingredients = R"({"allIngredients": [{"id": "lemon", "displayName": "L", "color": {"r": 1, "g": 1},
                           "isAvailable": true}]})";
    // The slots are absent too, but only the first lack, the default colour, is to be named.
    texts.customization = R"({"allPackagingsColors": [], "allLabels": [], "allSlots": []})";
    DrinkElements out;
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseDrinkElements(texts, out, errors));
    ASSERT_EQ(errors.size(), 3u) << "each file names its first problem";
    EXPECT_EQ(errors[0],
              "content/drinks/drink_types.json: field 'allDrinkTypes[0].drinkPackagings[0].id': "
              "the first packaging must have the id \"a\"");
    EXPECT_EQ(errors[1], "content/drinks/ingredients.json: field 'allIngredients[0].color.b': missing");
    EXPECT_THAT(errors[2],
                HasSubstr("content/drinks/customization.json: field 'allPackagingsColors': needs the "
                          "colour \"color_default\""));

    // The id is now "a", which lets the parser reach the slot types, where the second entry, 7, is
    // out of range.
    texts.drinkTypes = R"({"drinkTypeMaxLevel": 1, "optimalWorkload": 1, "allDrinkTypes": [
        {"id": "water", "displayName": "Water", "isAvailable": true, "basePrice": 10, "baseDrinkCount": 4,
         "drinkPackagings": [{"id": "a", "availableSlotTypes": [0, 7]}]}]})";
    // Without this errors[0] would still be the message from the first parse. The other two texts
    // stay damaged, so only the first entry is compared.
    errors.clear();
    EXPECT_FALSE(ParseDrinkElements(texts, out, errors));
    EXPECT_EQ(errors[0],
              "content/drinks/drink_types.json: field 'allDrinkTypes[0].drinkPackagings[0]."
              "availableSlotTypes[1]': expected a slot type 0 to 3, found 7");
}

}  // namespace
}  // namespace qm

// The shipped content files: the research list and the tutorial steps load and fit the drink
// catalogue, and a fresh installation with the shipped catalogue starts the designed game.
#include <gtest/gtest.h>
#include "source_dirs.h"

#include "catalogue/drink_elements_loader.h"
#include "persistence/catalogue/lab_elements_loader.h"
#include "persistence/catalogue/tutor_steps.h"
#include "persistence/persistence_world.h"
#include "platform/log.h"
#include "production/catalogue/production_content.h"

namespace qm {
namespace {

// QM_CONTENT_DIR, when set, replaces the folder fixed at build time, so the tests can run against
// another copy of the content. A variable set to an empty text still counts as set.
std::string ContentDir() {
    const char* env = std::getenv("QM_CONTENT_DIR");
    return env ? env : QM_SOURCE_CONTENT_DIR;
}

TEST(ShippedContent, FreshInstallationStartsEightFactoriesAndTheStartingWallet) {
    testing::FaultFileStore files;
    testing::World world(files);
    std::vector<std::string> errors;
    DrinkElements drinks;
    ASSERT_TRUE(LoadDrinkElements(ContentDir(), drinks, errors)) << errors.front();
    // The catalogue moves into the hub first because production content and lab elements are then
    // checked against the hub's copy, the one the world goes on using. `drinks` must not be read
    // after this.
    world.hub.drinkElements = std::move(drinks);
    ProductionContent production;
    ASSERT_TRUE(LoadProductionContent(ContentDir(), world.hub.drinkElements, production, errors))
        << errors.front();
    world.sites = production.sites;
    world.upgrades = production.upgrades;
    // Clears whatever the test world put there, so the counts and ids below come from the shipped
    // file alone.
    world.lab.clear();
    ASSERT_TRUE(LoadLabElements(ContentDir(), world.lab, errors)) << errors.front();
    ASSERT_TRUE(BindLabElements(world.lab, world.hub.drinkElements, errors)) << errors.front();
    std::vector<TutorStepSO> steps;
    ASSERT_TRUE(LoadTutorSteps(ContentDir(), steps, errors)) << errors.front();
    world.data.content.tutorSteps = StepTypes(steps);

    // Start comes after all the content is in place, because the new game checked below is built
    // from it.
    world.Start();
    for (auto name : save_files::kSaveSet)
        EXPECT_TRUE(files.Exists(name)) << name;
    EXPECT_EQ(world.hub.coreDataValues.coinsCount, 100);
    EXPECT_EQ(world.hub.coreDataValues.crystalsCount, 15);
    EXPECT_EQ(world.hub.coreDataValues.generalLvl, 1);
    ASSERT_EQ(world.hub.factoryEntities.size(), 8u);
    for (const auto& f : world.hub.factoryEntities) {
        ASSERT_EQ(f.tapEntities.size(), 3u) << f.id;
        // factory_1 is the exception: its first tap is not bought at the start, whereas the first
        // tap of the other seven is.
        EXPECT_EQ(f.tapEntities[0].isBought, f.id != "factory_1") << f.id;
        EXPECT_FALSE(f.drinkEntity.drinkTypeId.empty()) << f.id;
        EXPECT_FALSE(f.drinkEntity.drinkPackagingEntities.empty()) << f.id;
    }
    for (auto key : {"1.2.5", "1.3.1", "1.3.6"})
        EXPECT_EQ(world.prefs.GetInt(key), 1) << key;
    EXPECT_EQ(world.hub.tutorsHolder.tutorEntities.size(), 36u);
    EXPECT_EQ(world.hub.labEntity.elementEntities.size(), world.lab.size());
    for (const auto& e : world.lab)
        EXPECT_NE(e.researchingIngredient, nullptr) << e.id;
}

TEST(ShippedContent, BrokenContentFilesNameTheFileAndMember) {
    std::vector<LabElementSO> lab;
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseLabElements(
        R"({"elements":[{"id":"a","type":"Ingredient"},{"id":"a","type":"Magic"}]})", lab, errors));
    // Parsing goes on after a bad member, so one run reports everything: elements[1] has two
    // entries here, for its repeated id and its unknown type. The list still ends up empty rather
    // than half filled.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "lab/elements.json: elements[0].ingredient: missing",
                  "lab/elements.json: elements[1].id: \"a\" is used twice",
                  "lab/elements.json: elements[1].type: \"Magic\" is not one of Ingredient, DrinksRecipe, "
                  "Components, Additions"}));
    EXPECT_TRUE(lab.empty());

    DrinkElements drinks;
    // An element made by hand meets an empty catalogue, so its ingredient id cannot be found.
    std::vector<LabElementSO> unbound(1);
    unbound[0].id = "lab_x";
    unbound[0].researchingIngredientId = "unobtainium";
    // The list still holds the messages from above, and front() below must be the new one.
    errors.clear();
    EXPECT_FALSE(BindLabElements(unbound, drinks, errors));
    EXPECT_EQ(errors.front(),
              "lab/elements.json: elements[0].ingredient: \"unobtainium\" is not an ingredient of the drink "
              "catalogue");

    std::vector<TutorStepSO> steps;
    errors.clear();
    EXPECT_FALSE(
        ParseTutorSteps(R"({"steps":[{"type":"truck"},{"type":"truck"},{"type":"lunch"}]})", steps, errors));
    // The first truck is accepted and the repeat is reported at its own index, 1.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "tutorial/steps.json: steps[1].type: \"truck\" is listed twice",
                          "tutorial/steps.json: steps[2].type: \"lunch\" is not a tutorial step"}));
}

}  // namespace
}  // namespace qm

// The core's designer files: the shipped ones load cleanly; a damaged one names file and field
// and still gives playable values.
#include "core/core_content.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/game_manager.h"
#include "platform/json/record_json.h"

namespace qm {
namespace {

std::string ContentDir() {
    const char* dir = std::getenv("QM_CONTENT_DIR");
    return dir && *dir ? dir : QM_SOURCE_CONTENT_DIR;
}

TEST(CoreContent, ShippedFilesLoadWithoutProblems) {
    GamePropertiesLoad balance = LoadGameProperties(ContentDir());
    EXPECT_TRUE(balance.errors.empty()) << balance.errors.front();
    // The built-in fallbacks are the shipped values, so a damaged field plays the same.
    EXPECT_EQ(balance.values, GamePropertiesSO{});

    StoreSettingsLoad store = LoadStoreSettings(ContentDir());
    EXPECT_TRUE(store.errors.empty());
    EXPECT_EQ(store.storePageUrl, kDefaultStorePageUrl);
}

TEST(CoreContent, EveryProblemNamesFileAndFieldAndKeepsTheBuiltInValue) {
    json::Json file = json::ToJson(GamePropertiesSO{});
    file.erase("expPerDay");
    file["maxGeneralLevel"] = "forty";
    file["switchingBottleTime"] = 0;
    file["tapBreakTimerRange"] = {{"x", 100}, {"y", 50}};
    file["readyForUntruckThresold"] = 0.7;  // misspelt
    file["crystalPerSec"] = 0.02;           // a good change is taken

    GamePropertiesLoad load = ParseGameProperties(file.dump(), "balance/game_properties.json");
    const std::vector<std::string> expected = {
        "balance/game_properties.json: expPerDay: missing; the built-in value 1.0 is used",
        "balance/game_properties.json: maxGeneralLevel: expected an integer, found \"forty\"; kept the default",
        "balance/game_properties.json: readyForUntruckThresold: not a balance value; ignored",
        "balance/game_properties.json: switchingBottleTime: 0.0 must be above 0; the built-in value is used",
        "balance/game_properties.json: tapBreakTimerRange: {\"x\":100.0,\"y\":50.0} must be x above 0 and y not "
        "below x; the built-in value is used",
    };
    EXPECT_EQ(load.errors, expected);

    GamePropertiesSO builtIn;
    EXPECT_EQ(load.values.expPerDay, builtIn.expPerDay);
    EXPECT_EQ(load.values.maxGeneralLevel, builtIn.maxGeneralLevel);
    EXPECT_EQ(load.values.switchingBottleTime, builtIn.switchingBottleTime);
    EXPECT_EQ(load.values.tapBreakTimerRange, builtIn.tapBreakTimerRange);
    EXPECT_EQ(load.values.crystalPerSec, 0.02f);
}

TEST(CoreContent, UnreadableFilesFallBackWhole) {
    GamePropertiesLoad load = ParseGameProperties("{ not json", "balance/game_properties.json");
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_EQ(load.errors[0],
              "balance/game_properties.json: not valid JSON; every balance value is the built-in one");
    EXPECT_EQ(load.values, GamePropertiesSO{});

    GamePropertiesLoad missing = LoadGameProperties("/nonexistent-content");
    EXPECT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.values, GamePropertiesSO{});
}

TEST(CoreContent, StorePageMustBeAStoreAddress) {
    EXPECT_EQ(ParseStoreSettings(R"({"storePageUrl": "market://details?id=x"})").storePageUrl,
              "market://details?id=x");
    StoreSettingsLoad odd = ParseStoreSettings(R"({"storePageUrl": "file:///etc/passwd"})");
    EXPECT_EQ(odd.storePageUrl, kDefaultStorePageUrl);
    ASSERT_EQ(odd.errors.size(), 1u);
    EXPECT_NE(odd.errors[0].find("balance/store.json: storePageUrl"), std::string::npos);
    EXPECT_EQ(ParseStoreSettings(R"({"storePageUrl": 5})").storePageUrl, kDefaultStorePageUrl);
}

}  // namespace
}  // namespace qm

// The core's designer files: the shipped ones load; a wrong one stops start-up with a message
// naming the file and the field.
#include "core/core_content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/game_manager.h"
#include "platform/content/content_loader.h"
#include "platform/json/record_json.h"
#include "support/test_temp_dir.h"

namespace qm {
namespace {

// Gives each test its own temporary content folder, named after the test, so the tests don't read
// each other's files. A test writes a file there, loads it through the real loader and looks at
// the resulting error text.
class CoreContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = qm::testing::TestTempDir(
            "qm_core_content_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Opening an output stream doesn't create missing folders, so writing would fail without
        // this.
        std::filesystem::create_directories(root_ / "balance");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void WriteBalance(const json::Json& file) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is loaded. Each write replaces the previous content.
        std::ofstream(root_ / "balance/game_properties.json") << file.dump(2);
    }
    // The message start-up would stop with, or "" when the file loads.
    std::string LoadError() {
        // Only ContentError counts as a refusal; another exception type would escape and fail the
        // test.
        try {
            LoadGameProperties(ContentFolder(root_.string()));
            return "";
        } catch (const ContentError& e) {
            return e.what();
        }
    }
    // Starting from a valid file means that an edit made by a test is its only problem.
    static json::Json Shipped() { return json::ToJson(GamePropertiesSO{}); }

    std::filesystem::path root_;
};

TEST_F(CoreContentTest, ShippedFilesLoad) {
    ContentFolder shipped(FindContentFolder());
    // The built-in values are the shipped ones, so tests without content play the same game.
    EXPECT_EQ(LoadGameProperties(shipped), GamePropertiesSO{});
    EXPECT_EQ(LoadStoreSettings(shipped).storePageUrl, kDefaultStorePageUrl);
}

TEST_F(CoreContentTest, EveryProblemNamesFileAndField) {
    // The message shows the path under "content/", not the temporary folder's real path.
    const std::string file = "content/balance/game_properties.json";
    struct Case {
        const char* field;
        json::Json value;  // null: the member is left out
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"expPerDay", nullptr, "missing"},
        {"maxGeneralLevel", "forty", "expected"},
        {"switchingBottleTime", 0, "must be above 0, found 0"},
        {"readyForUntruckThreshold", 1.5, "must be between 0 and 1, found 1.5"},
        {"maxGeneralLevel", 1, "must be at least 2, found 1"},
    };
    // Each case starts from a fresh copy, so earlier edits don't carry over.
    for (const Case& c : cases) {
        json::Json balance = Shipped();
        if (c.value.is_null())
            balance.erase(c.field);
        else
            balance[c.field] = c.value;
        WriteBalance(balance);
        std::string error = LoadError();
        EXPECT_NE(error.find(file), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }

    // The correctly spelt member stays in the file, so the error must come from the unknown extra
    // name, not from a missing member.
    json::Json misspelt = Shipped();
    misspelt["readyForUntruckThresold"] = 0.5;
    WriteBalance(misspelt);
    EXPECT_NE(LoadError().find("readyForUntruckThresold"), std::string::npos);

    // Here y (50) is below x (100), and the message must give the dotted path to the nested
    // member.
    json::Json range = Shipped();
    range["tapBreakTimerRange"] = {{"x", 100}, {"y", 50}};
    WriteBalance(range);
    EXPECT_NE(LoadError().find("tapBreakTimerRange.y"), std::string::npos);

    // The unedited file must load, which shows that the errors above came from the edits.
    WriteBalance(Shipped());
    EXPECT_EQ(LoadError(), "");
}

TEST_F(CoreContentTest, StorePageMustBeAStoreAddress) {
    // The JSON is well formed and the field name is right, so only the address itself can be
    // refused.
    std::ofstream(root_ / "balance/store.json") << R"({"storePageUrl": "file:///etc/passwd"})";
    try {
        LoadStoreSettings(ContentFolder(root_.string()));
        FAIL() << "a file address was taken";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("content/balance/store.json"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("storePageUrl"), std::string::npos);
    }
    // The same file with a market address must load and keep the address unchanged.
    std::ofstream(root_ / "balance/store.json") << R"({"storePageUrl": "market://details?id=x"})";
    EXPECT_EQ(LoadStoreSettings(ContentFolder(root_.string())).storePageUrl, "market://details?id=x");
}

}  // namespace
}  // namespace qm

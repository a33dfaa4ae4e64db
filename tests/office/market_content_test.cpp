// The market texts: the shipped file loads; a wrong one stops start-up with a message naming
// the file and the field.
#include "office/market_content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/content/content_folder.h"
#include "platform/content/content_error.h"
#include "platform/json/record_json.h"
#include "platform/text/localization.h"
#include "support/test_temp_dir.h"

namespace qm {
namespace {

// Each test works on a temporary folder tree, so the shipped content is only read. LoadError
// writes a changed market file into root_ and loads it from there, while the text tables come from
// the shipped folder, since root_ gets only office and art.
class MarketContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        shipped_ = FindContentFolder();
        L::LoadTables(shipped_);
        root_ = qm::testing::TestTempDir("qm_market_content");
        std::filesystem::create_directories(root_ / "office");
        // The icons named in the market file need their pictures in the folder being loaded.
        // Without options, copy takes the files directly in art and leaves out its subfolders.
        std::filesystem::copy(std::filesystem::path(shipped_) / "art", root_ / "art");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // The message start-up would stop with after `change` to the shipped file, or "".
    std::string LoadError(const std::function<void(json::Json&)>& change) {
        // Read afresh on each call, so one case's change never reaches the next.
        json::Json file = ContentFolder(shipped_).ReadJson(kMarketFile);
        change(file);
        // The unnamed stream closes at the end of this statement, so the whole text is written
        // before the load below.
        std::ofstream(root_ / "office/market.json") << file.dump(2);
        try {
            LoadMarketContent(ContentFolder(root_.string()));
            return "";
        } catch (const ContentError& e) {
            // Only ContentError becomes a message; another type of exception leaves this method
            // and fails the test.
            return e.what();
        }
    }

    std::string shipped_;
    std::filesystem::path root_;
};

TEST_F(MarketContentTest, TheShippedTextsLoad) {
    const MarketContentSO so = LoadMarketContent(ContentFolder(shipped_));
    EXPECT_FALSE(so.trendNotes.empty());
    EXPECT_FALSE(so.smallCompanies.empty());
    EXPECT_FALSE(so.bigCompanies.empty());
}

TEST_F(MarketContentTest, AWrongFileIsRefusedNamingTheField) {
    struct Case {
        const char* fault;
        std::function<void(json::Json&)> change;
        std::string message;
    };
    // Each message is a fragment to be found in the error, so it may be as short as
    // 'smallCompanies[1]'. The 'flyers' case counts on that being the id of the first small
    // company in the shipped file, because the change copies that id into the first big company.
    const Case cases[] = {
        {"a text the table lacks", [](json::Json& f) { f["trendNotes"][0]["text"] = "Trends.Nope"; },
         "field 'trendNotes[0].text': no text 'Trends.Nope' in content/localization/en.json"},
        {"a picture the art lacks", [](json::Json& f) { f["trendNotes"][1]["icon"] = "icon_nope"; },
         "field 'trendNotes[1].icon': no picture 'icon_nope' in content/art"},
        {"a company's name the table lacks", [](json::Json& f) { f["bigCompanies"][0]["companyName"] = "Nope"; },
         "field 'bigCompanies[0].companyName': no text 'Nope'"},
        {"one company in both lists",
         [](json::Json& f) { f["bigCompanies"][0]["companyId"] = f["smallCompanies"][0]["companyId"]; },
         "field 'bigCompanies[0].companyId': 'flyers' is a small company too"},
        {"the same id twice in a list",
         [](json::Json& f) { f["smallCompanies"][1]["companyId"] = f["smallCompanies"][0]["companyId"]; },
         "smallCompanies[1]"},
        {"a negative cost", [](json::Json& f) { f["smallCompanies"][1]["cost"] = -5; },
         "field 'smallCompanies[1].cost': must be at least 0, found -5"},
        {"no big companies", [](json::Json& f) { f["bigCompanies"] = json::Json::array(); },
         "field 'bigCompanies': must hold at least one entry"},
        {"a missing field", [](json::Json& f) { f["smallCompanies"][0].erase("descr"); }, "smallCompanies[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const std::string error = LoadError(c.change);
        // The error names the file by its place under content/, although this one was read from
        // the temporary folder.
        EXPECT_NE(error.find("content/office/market.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace qm

/*
 * Loads small language tables from a temporary folder and checks how texts are looked up, how the
 * language is switched and what happens when a table is bad or missing. The loaded tables and the
 * current language live behind L and not in the fixture, so they would outlast a test; TearDown
 * clears them along with the folder. Each test starts by calling LoadTables, and tests that need a
 * broken table rewrite or remove a file and load again.
 */
#include "source_dirs.h"
#include "platform/text/localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/content_error.h"
#include "platform/log.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/qm-l10n-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::create_directories(root_ + "/localization");
        Put("en", R"({"General.Ok":"OK","General.Back":"Back"})");
        // French lacks General.Back on purpose; the fallback to English is tested with it.
        Put("fr", R"({"General.Ok":"D'accord"})");
        Put("de", R"({"General.Ok":"OK","General.Back":"Zurück"})");
    }
    void TearDown() override {
        L::Clear();
        fs::remove_all(root_);
    }
    void Put(const std::string& language, std::string_view text) {
        std::ofstream(root_ + "/localization/" + language + ".json") << text;
    }
    std::string root_;
};

TEST_F(LocalizationTest, EnglishFirstThenSwitchingLanguages) {
    L::LoadTables(root_);
    EXPECT_EQ(L::CurrentLanguage(), "en");
    // English comes first although "de" sorts before it; the rest are not in the order in which
    // SetUp wrote them.
    EXPECT_EQ(L::Languages(), (std::vector<std::string>{"en", "de", "fr"}));
    EXPECT_EQ(L::Localize("General.Back"), "Back");

    int changes = 0;
    SubscriptionId sub = L::LanguageChanged().Subscribe([&] { ++changes; });
    EXPECT_TRUE(L::ChangeLanguage("de"));
    // Choosing the current language again succeeds but notifies nobody, so the count below stays
    // at 1.
    EXPECT_TRUE(L::ChangeLanguage("de"));
    L::LanguageChanged().Unsubscribe(sub);  // the counter lives on this test's stack
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(L::Localize("General.Back"), "Zurück");

    log::Capture capture;
    EXPECT_FALSE(L::ChangeLanguage("xx"));
    EXPECT_TRUE(capture.Has(log::Level::Warning, "Unknown language \"xx\"; keeping \"de\""));
    EXPECT_EQ(L::CurrentLanguage(), "de");
}

TEST_F(LocalizationTest, MissingTextsAreLoggedOncePerKey) {
    L::LoadTables(root_);
    log::Capture capture;
    for (int frame = 0; frame < 3; ++frame) {
        // A key that no table has is shown as itself.
        EXPECT_EQ(L::Localize("Factory.Label"), "Factory.Label");
        EXPECT_EQ(L::Localize("Shop.Title"), "Shop.Title");
    }
    // Six lookups, but only two different keys, so two warnings.
    EXPECT_EQ(capture.Count(log::Level::Warning), 2);

    // This empties only the captured lines. L still remembers which keys it has warned about, so
    // Factory.Label stays silent below.
    capture.Clear();
    L::ChangeLanguage("fr");
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(L::Localize("General.Back"), "Back");
    EXPECT_EQ(L::Localize("Factory.Label"), "Factory.Label");
    EXPECT_EQ(capture.Count(log::Level::Warning), 1)
        << "the English fallback is told once; the key was told before";
    EXPECT_TRUE(
        capture.Has(log::Level::Warning, "Text \"General.Back\" has no fr translation; showing English"));
}

TEST_F(LocalizationTest, BadTablesStopTheLoadAndKeepWhatWasThere) {
    L::LoadTables(root_);
    L::ChangeLanguage("de");
    Put("fr", R"({"General.Ok":5})");
    try {
        L::LoadTables(root_);
        ADD_FAILURE() << "a number is not a text";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "content/localization/fr.json: field 'General.Ok': expected a text, found 5");
    }
    // The failed load replaced nothing: both the German table and the choice of German are still
    // in place.
    EXPECT_EQ(L::Localize("General.Back"), "Zurück");

    // The bad French table goes too, so the missing English table is the only reason left for the
    // load to fail.
    fs::remove(root_ + "/localization/fr.json");
    fs::remove(root_ + "/localization/en.json");
    EXPECT_THROW(L::LoadTables(root_), ContentError);
}

TEST_F(LocalizationTest, ShippedEnglishTableLoads) {
    L::LoadTables(QM_SOURCE_CONTENT_DIR);
    EXPECT_EQ(L::Localize("General.Ok"), "OK");
    EXPECT_EQ(L::Languages().front(), "en");
}

}  // namespace
}  // namespace qm::test

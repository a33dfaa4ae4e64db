// The display settings in the preference store: what a damaged entry falls back to, that a
// change is in force and stored at once, and that the reset erases the store and nothing else.
#include "shell/settings/settings_manager.h"

#include <gtest/gtest.h>

#include "core/formatting.h"
#include "platform/log.h"
#include "platform/scene/display_preferences.h"
#include "platform/store/memory_file_store.h"
#include "platform/store/preference_store.h"

namespace qm {
namespace {

// Runs the settings manager on an in-memory file store and checks three places where a setting
// shows: the manager's own display settings, the text of a formatted price, and the stored file.
// Start stands for a launch of the app: it reads the store from the file, builds a manager on it
// and lets that load. Calling it again in a test shows what survives a restart. The notation and
// the current display preferences are global and outlast the fixture, so its destructor puts the
// defaults back for the next test.
class Settings : public ::testing::Test {
protected:
    ~Settings() override {
        SetNumberNotation(NumberNotation::suffixes);
        DisplayPreferences::SetCurrent({});
    }

    // A manager on the store as the file holds it now, as at a start of the app.
    SettingsManager& Start() {
        // A second call replaces the store and the manager, so references from an earlier call
        // must not be used after it. Only the files carry state over.
        prefs = std::make_unique<PreferenceStore>(files);
        prefs->Load();
        settings = std::make_unique<SettingsManager>(*prefs);
        settings->links.quitApp = [this] { ++quits; };
        settings->links.refreshFigures = [this] { ++refreshes; };
        settings->Load();
        return *settings;
    }

    // Declared first and so destroyed last, since the preference store writes to it.
    MemoryFileStore files;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<SettingsManager> settings;
    int quits = 0;
    int refreshes = 0;
};

TEST_F(Settings, ADamagedEntryFallsBackToItsDefaultWithAWarning) {
    struct Case {
        const char* file;
        const char* warning;
    };
    // One value above its range, one below, one of the wrong type and one fraction. 0.5 must be
    // refused, not rounded to a valid notation.
    const Case cases[] = {
        {R"({"NumberNotation": 3})",
         R"(Settings: "NumberNotation" is 3, not one of 0..2; its default is used)"},
        {R"({"TextSize": -1})", R"(Settings: "TextSize" is -1, not one of 0..1; its default is used)"},
        {R"({"ReducedMotion": "yes"})",
         R"(Settings: "ReducedMotion" is not a whole number; its default is used)"},
        {R"({"NumberNotation": 0.5})",
         R"(Settings: "NumberNotation" is not a whole number; its default is used)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        files.Write("prefs.json", c.file);
        // Made before Start, so it catches the warnings of loading, and anew for each case, so an
        // earlier warning cannot satisfy a later check.
        log::Capture log;
        const DisplaySettings& display = Start().Display();
        EXPECT_TRUE(log.Has(log::Level::Warning, c.warning));
        EXPECT_EQ(display.notation, NumberNotation::suffixes);
        EXPECT_EQ(display.textSize, TextSize::normal);
        EXPECT_FALSE(display.reducedMotion);
        EXPECT_EQ(GeneralManager::FormatPrice(1234), "1.234K$");
    }
}

TEST_F(Settings, AChangeIsInForceAndStoredAtOnceAndTheSameAnswerChangesNothing) {
    Start();
    ASSERT_TRUE(Perform(*settings, actions::ChangeNumberNotation{NumberNotation::scientific}));
    ASSERT_TRUE(Perform(*settings, actions::ChangeTextSize{TextSize::large}));
    ASSERT_TRUE(Perform(*settings, actions::ChangeReducedMotion{true}));
    // 1234 is 1.234 times ten to the third, shown with two decimals.
    EXPECT_EQ(GeneralManager::FormatPrice(1234), "1.23e3$");
    EXPECT_EQ(DisplayPreferences::Current().textScale, DisplayPreferences::kLargeTextScale);
    EXPECT_TRUE(DisplayPreferences::Current().reducedMotion);
    EXPECT_EQ(refreshes, 3);

    const std::string stored = *files.Read("prefs.json");  // written without a save moment
    EXPECT_EQ(Perform(*settings, actions::ChangeTextSize{TextSize::large}).Reason(), "already so");
    EXPECT_EQ(Perform(*settings, actions::ChangeNumberNotation{static_cast<NumberNotation>(5)}).Reason(),
              "no such notation");
    EXPECT_EQ(*files.Read("prefs.json"), stored);
    EXPECT_EQ(refreshes, 3);

    // Put the globals back to their defaults, so that the checks below pass only if the next start
    // applies the stored values.
    SetNumberNotation(NumberNotation::suffixes);
    DisplayPreferences::SetCurrent({});
    const DisplaySettings& again = Start().Display();  // the next start
    EXPECT_EQ(again.notation, NumberNotation::scientific);
    EXPECT_EQ(again.textSize, TextSize::large);
    EXPECT_TRUE(again.reducedMotion);
    EXPECT_EQ(GeneralManager::FormatPrice(1234), "1.23e3$");
}

TEST_F(Settings, TheResetErasesThePreferenceStoreAndQuitsLeavingEveryOtherFile) {
    files.Write("coreValues.json", R"({"coinsCount": 5})");
    Start();
    // These keys are not display settings; losing them too shows that the whole store is erased.
    prefs->SetInt("Minutes", 12);
    prefs->SetInt("CanShowRateUi", 1);
    ASSERT_TRUE(Perform(*settings, actions::ChangeTextSize{TextSize::large}));
    ASSERT_TRUE(Perform(*settings, actions::DeletePrefsAndQuit{}));
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(*files.Read("prefs.json"), "{}");
    EXPECT_EQ(*files.Read("coreValues.json"), R"({"coinsCount": 5})");
    // Erased even if the app were to write the store once more on its way out.
    prefs->Save();
    // Had the reset emptied only the file, the save above would have written the old entries back.
    EXPECT_EQ(Start().Display().textSize, TextSize::normal);
    EXPECT_FALSE(prefs->HasKey("Minutes"));
}

}  // namespace
}  // namespace qm

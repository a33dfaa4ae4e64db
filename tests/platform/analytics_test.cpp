/*
 * Checks two analytics sinks: one appends a JSON line per event to a file and repeats it in the
 * log, the other keeps events in memory. Both take two kinds of event: ReportEvent with a name and
 * optional JSON text, and LogEvent with a name and typed parameters. The file tests run on a
 * manual clock that nobody moves, so whole lines can be compared after reading them back from
 * disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/services/file_analytics.h"
#include "platform/services/recording_analytics.h"
#include "support/test_temp_dir.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

class FileAnalyticsTest : public ::testing::Test {
protected:
    FileAnalyticsTest() {
        // The folder carries the running test's name, so tests run side by side do not write into
        // one file.
        dir = qm::testing::TestTempDir(
            "qm_analytics_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The writer appends, so lines left by a run that was cut short would otherwise show up in
        // this one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "analytics.jsonl").string();
    }
    // The test body's own objects are gone before the fixture is destroyed, so the writer has
    // closed its file by the time the folder is removed. Some platforms refuse to delete an open
    // file.
    ~FileAnalyticsTest() override { fs::remove_all(dir); }

    std::vector<std::string> FileLines() const {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    ManualClock clock{DateTime{1767225600, 60}};
    fs::path dir;
    std::string path;
};

TEST_F(FileAnalyticsTest, WritesOneJsonLinePerEventToFileAndLog) {
    log::Capture capture;
    {
        // The inner block ends this writer before the next one opens the same path, as between two
        // runs of the program.
        FileAnalytics analytics(path, clock);
        // The space at the end of the name is part of it and must reach the file untrimmed.
        analytics.ReportEvent("Open lab ");
        analytics.ReportEvent("playtime", R"({"minute":"3"})");
        analytics.LogEvent(
            "ad_impression",
            {{"ad_platform", std::string("ironSource")}, {"value", 0.25}, {"count", std::int64_t{3}}});
    }
    FileAnalytics reopened(path, clock);  // appends, never truncates
    reopened.LogEvent("RemoteConfigFetched");
    // The two services differ when there is nothing to add: an event without JSON text has no json
    // field, while one without parameters still gets an empty params object. JSON text is embedded
    // as an object, not as a quoted string.
    const std::vector<std::string> expected = {
        R"({"time":1767225600,"service":"events","name":"Open lab "})",
        R"({"time":1767225600,"service":"events","name":"playtime","json":{"minute":"3"}})",
        R"({"time":1767225600,"service":"params","name":"ad_impression","params":{"ad_platform":"ironSource","value":0.25,"count":3}})",
        R"({"time":1767225600,"service":"params","name":"RemoteConfigFetched","params":{}})",
    };
    // reopened is still alive here, so its line must reach the disk as it is logged and not when
    // the writer closes.
    EXPECT_EQ(FileLines(), expected);
    for (const std::string& line : expected)
        EXPECT_TRUE(capture.Has(log::Level::Info, "Analytics: " + line));
}

// Names written as they stand and names that need escaping make the same kind of line.
TEST_F(FileAnalyticsTest, NamesThatNeedEscapingAreEscaped) {
    FileAnalytics analytics(path, clock);
    analytics.ReportEvent("say \"hi\"");
    analytics.ReportEvent("tab\there");
    // The two bytes after "caf" are one UTF-8 letter. They pass through unchanged, while the
    // backslash is doubled.
    analytics.ReportEvent("caf\xc3\xa9 \\ slash");
    analytics.LogEvent("playtime\n3");
    EXPECT_EQ(FileLines(), (std::vector<std::string>{
                               R"({"time":1767225600,"service":"events","name":"say \"hi\""})",
                               R"({"time":1767225600,"service":"events","name":"tab\there"})",
                               "{\"time\":1767225600,\"service\":\"events\",\"name\":\"caf\xc3\xa9 \\\\ slash\"}",
                               R"({"time":1767225600,"service":"params","name":"playtime\n3","params":{}})",
                           }));
}

TEST_F(FileAnalyticsTest, TextThatIsNotJsonIsKeptAsText) {
    log::Capture capture;
    FileAnalytics analytics(path, clock);
    // The text lacks its closing brace and quotes. Embedding it as it is would spoil the whole
    // line, so it goes in as a quoted string under badJson, with one warning.
    analytics.ReportEvent("builtsoda", "{minute: 3");
    EXPECT_EQ(FileLines(),
              (std::vector<std::string>{
                  R"({"time":1767225600,"service":"events","name":"builtsoda","badJson":"{minute: 3"})"}));
    EXPECT_EQ(capture.Count(log::Level::Warning), 1);
}

TEST_F(FileAnalyticsTest, CollectionOffDropsParameterisedEvents) {
    FileAnalytics analytics(path, clock);
    analytics.SetCollectionEnabled(false);
    analytics.LogEvent("playtime3");
    analytics.SetCollectionEnabled(true);
    analytics.LogEvent("playtime5");
    // A single line shows that the event logged while collection was off was dropped, not held
    // back until it was turned on.
    ASSERT_EQ(FileLines().size(), 1u);
    EXPECT_NE(FileLines()[0].find("playtime5"), std::string::npos);
}

TEST_F(FileAnalyticsTest, UnwritableFileWarnsOnceAndTheLogKeepsEverything) {
    log::Capture capture;
    FileAnalytics analytics(dir.string(), clock);  // a folder: cannot be opened as a file
    analytics.ReportEvent("Open lab ");
    analytics.ReportEvent("Invest lab ");
    // Two events could not be written, but the warning comes once, so a bad path does not flood
    // the log. Both events still appear there at Info level.
    EXPECT_EQ(capture.Count(log::Level::Warning), 1);
    EXPECT_EQ(capture.Count(log::Level::Info), 2);
}

TEST(RecordingAnalytics, KeepsBothServicesInOrder) {
    RecordingAnalytics analytics;
    analytics.ReportEvent("Rewarded quests ");
    analytics.LogEvent("ad_impression", {{"currency", std::string("USD")}});
    analytics.ReportEvent("playtime", R"({"minute":"1"})");
    // Names filters by service, so the LogEvent made between these two is left out, while Events()
    // below keeps all three in the order of the calls.
    EXPECT_EQ(analytics.Names(RecordedEvent::Service::Events),
              (std::vector<std::string>{"Rewarded quests ", "playtime"}));
    ASSERT_EQ(analytics.Events().size(), 3u);
    EXPECT_EQ(analytics.Events()[1].params, (std::vector<AnalyticsParam>{{"currency", std::string("USD")}}));
    EXPECT_EQ(analytics.Events()[2].jsonText, R"({"minute":"1"})");
}

}  // namespace
}  // namespace qm

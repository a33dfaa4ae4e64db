/*
 * Drives a remote configuration whose server is played by a local JSON file. Writing the file
 * publishes values, a fetch reads them, and only an activation makes them visible to the getters;
 * until then the defaults answer. Fetch and activation both finish during Tick, so a test has to
 * tick before it looks at a result. Clock and reachability belong to the fixture, which lets tests
 * age a fetch or go offline at will. The final test checks the conversions between text and values
 * on their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"
#include "platform/services/desktop_remote_config.h"
#include "support/test_temp_dir.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

class RemoteConfigTest : public ::testing::Test {
protected:
    RemoteConfigTest() : config(reachability, clock) {
        // The folder carries the running test's name, so tests running side by side do not
        // overwrite each other's source file.
        dir = qm::testing::TestTempDir(
            "qm_remote_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir);
        path = (dir / "remote.json").string();
        config.SetSourcePath(path);
        // These defaults are what the tests fall back to: 0.015, for example, is the price
        // expected whenever no usable remote value is active.
        config.SetDefaultsAsync({{"rc_show_tutorial_characters", false},
                                 {"rc_time_between_interstitial", std::int64_t{0}},
                                 {"rc_crystal_per_second", 0.015},
                                 {"rc_breaktaps_json", std::string("{\"globalTimeHours\":24}")}},
                                nullptr);
    }
    ~RemoteConfigTest() override { fs::remove_all(dir); }

    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // fetch reads it.
    void WriteSource(const std::string& text) { std::ofstream(path, std::ios::trunc) << text; }
    void Tick() { config.Tick(GameTime{}); }
    // Fetch and activate as the game does; returns the fetch outcome.
    FetchOutcome FetchAndActivate() {
        // Starts as an outcome that no test here expects, so a callback that never ran cannot pass
        // for Completed or Faulted.
        FetchOutcome outcome = FetchOutcome::Canceled;
        config.FetchAsync(0, [&](FetchOutcome o) {
            outcome = o;
            if (o == FetchOutcome::Completed) config.ActivateAsync(nullptr);
        });
        // The first tick finishes the fetch, whose callback asks for activation; the second gives
        // that activation a tick to finish. The callback writes to a local variable, so it has to
        // run before this method returns.
        Tick();
        Tick();
        return outcome;
    }

    // Reachability and clock are declared ahead of config because members are built in this order
    // and destroyed in reverse, and config is constructed from both.
    DesktopReachability reachability;
    // The clock moves only when a test advances it, so the fetch time can be compared exactly with
    // this start value.
    ManualClock clock{DateTime{1767225600, 0}};
    DesktopRemoteConfig config;
    fs::path dir;
    std::string path;
};

TEST_F(RemoteConfigTest, DefaultsAnswerUntilRemoteValuesAreActivated) {
    EXPECT_EQ(config.ReadDouble("rc_crystal_per_second").value, 0.015);
    EXPECT_EQ(config.ReadDouble("rc_crystal_per_second").source, RemoteValueSource::Default);
    EXPECT_FALSE(config.GetBool("rc_show_tutorial_characters"));
    EXPECT_EQ(config.GetString("rc_breaktaps_json"), "{\"globalTimeHours\":24}");
    // A key with neither a remote value nor a default still answers, with 0 and the source Static,
    // so callers can tell it from a default of 0.
    const auto unknown = config.ReadLong("no_such_key");
    EXPECT_EQ(unknown.value, 0);
    EXPECT_EQ(unknown.source, RemoteValueSource::Static);

    WriteSource(R"({"rc_show_tutorial_characters": true, "rc_time_between_interstitial": 60000,
                    "rc_breaktaps_json": {"globalTimeHours": 12, "localTimeMinutes": 3}})");
    bool fetched = false, activated = false;
    config.FetchAsync(0, [&](FetchOutcome o) { fetched = o == FetchOutcome::Completed; });
    EXPECT_FALSE(fetched);  // completes on a later tick, never inside the call
    EXPECT_EQ(config.Info().lastStatus, FetchStatus::Pending);
    Tick();
    ASSERT_TRUE(fetched);
    EXPECT_EQ(config.Info().lastStatus, FetchStatus::Success);
    EXPECT_EQ(config.Info().fetchTimeUnix, 1767225600);
    EXPECT_FALSE(config.GetBool("rc_show_tutorial_characters"));  // fetched is not yet active
    config.ActivateAsync([&](bool a) { activated = a; });
    Tick();
    EXPECT_TRUE(activated);
    EXPECT_TRUE(config.GetBool("rc_show_tutorial_characters"));
    EXPECT_EQ(config.ReadLong("rc_time_between_interstitial").value, 60000);
    EXPECT_EQ(config.ReadLong("rc_time_between_interstitial").source, RemoteValueSource::Remote);
    // A JSON object in the source is handed out as compact text, without the spaces it was written
    // with.
    EXPECT_EQ(config.GetString("rc_breaktaps_json"), R"({"globalTimeHours":12,"localTimeMinutes":3})");
    EXPECT_EQ(config.ReadDouble("rc_crystal_per_second").source,
              RemoteValueSource::Default);  // not set remotely
}

TEST_F(RemoteConfigTest, EachFetchReadsTheFileAgain) {
    WriteSource(R"({"rc_crystal_per_second": 0.02})");
    FetchAndActivate();
    EXPECT_EQ(config.GetDouble("rc_crystal_per_second"), 0.02);
    WriteSource(R"({"rc_crystal_per_second": 0.03})");
    FetchAndActivate();
    EXPECT_EQ(config.GetDouble("rc_crystal_per_second"), 0.03);
    // Starts as true so that the false expected below can only come from the callback.
    bool again = true;
    config.ActivateAsync([&](bool a) { again = a; });
    Tick();
    EXPECT_FALSE(again);  // nothing new fetched since
}

TEST_F(RemoteConfigTest, FailedFetchKeepsWhatWasActive) {
    WriteSource(R"({"rc_crystal_per_second": 0.02})");
    // Without an active 0.02 to begin with, the check at the end of each case would prove nothing.
    ASSERT_EQ(FetchAndActivate(), FetchOutcome::Completed);
    struct Case {
        const char* label;
        const char* source;  // nullptr: no file
        bool online;
        std::string reason;
    };
    // 70000 nested arrays go far beyond the limit of 64 levels, and the fetch must report that
    // instead of exhausting the stack. The string has a name because the table below keeps only a
    // pointer into it.
    const std::string deep =
        "{\"rc_crystal_per_second\": " + std::string(70000, '[') + std::string(70000, ']') + "}";
    // 1e400 is well-formed JSON but larger than a double can hold, and it is reported as invalid.
    // The offline case has a good source, so only the missing connection can make it fail.
    const Case cases[] = {
        {"missing file", nullptr, true, "cannot read " + path},
        {"garbage", "{\"rc_crystal_per_second\": 0.05,", true, path + " is not valid JSON"},
        {"not an object", "[1, 2, 3]", true, path + " is not a JSON object"},
        {"out of range", "{\"rc_crystal_per_second\": 1e400}", true, path + " is not valid JSON"},
        {"nested too deep", deep.c_str(), true, path + " is nested deeper than 64 levels"},
        {"offline", R"({"rc_crystal_per_second": 0.05})", false, "no internet connection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removing the file first leaves the missing-file case with nothing to read.
        fs::remove(path);
        if (c.source) WriteSource(c.source);
        reachability.SetReachable(c.online);
        log::Capture capture;
        EXPECT_EQ(FetchAndActivate(), FetchOutcome::Faulted);
        EXPECT_EQ(config.Info().lastStatus, FetchStatus::Failure);
        EXPECT_EQ(config.Info().failureReason, c.reason);
        EXPECT_TRUE(capture.Has(log::Level::Warning, "Remote configuration: fetch failed (" + c.reason +
                                                         "); the active values stay"));
        // Several of the failing sources carry 0.05, so 0.02 shows that nothing from them became
        // active.
        EXPECT_EQ(config.GetDouble("rc_crystal_per_second"), 0.02);
    }
}

TEST_F(RemoteConfigTest, NoSourceFileIsAServerWithNothingSet) {
    config.SetSourcePath("");
    EXPECT_EQ(FetchAndActivate(), FetchOutcome::Completed);
    EXPECT_EQ(config.ReadDouble("rc_crystal_per_second").source, RemoteValueSource::Default);
}

TEST_F(RemoteConfigTest, RemoteValueOfTheWrongTypeFallsBackToItsDefault) {
    WriteSource(R"({"rc_crystal_per_second": "lots", "rc_time_between_interstitial": 2.5,
                    "rc_show_tutorial_characters": "maybe"})");
    FetchAndActivate();
    // Capturing starts after activation, so the warnings come from reading the values: the type is
    // checked when a getter asks, not during the fetch. The count of 3 below is one for each key
    // read.
    log::Capture capture;
    const auto price = config.ReadDouble("rc_crystal_per_second");
    EXPECT_EQ(price.value, 0.015);
    EXPECT_EQ(price.source, RemoteValueSource::Default);
    EXPECT_TRUE(capture.Has(
        log::Level::Warning,
        "Remote configuration: rc_crystal_per_second = \"lots\" is not a number; using its default"));
    EXPECT_EQ(config.GetLong("rc_time_between_interstitial"), 0);  // 2.5 ms is refused, not cut to 2
    EXPECT_FALSE(config.GetBool("rc_show_tutorial_characters"));
    EXPECT_EQ(capture.Count(log::Level::Warning), 3);
}

TEST_F(RemoteConfigTest, CacheAgeServesARecentFetchWithoutReadingTheSource) {
    WriteSource(R"({"rc_crystal_per_second": 0.02})");
    FetchAndActivate();
    WriteSource(R"({"rc_crystal_per_second": 0.04})");
    // The fetch is now 600 seconds old, under the 3600 allowed below, so the 0.04 already in the
    // file is not picked up.
    clock.Advance(600);
    auto fetchWithCache = [&] {
        config.FetchAsync(3600, [&](FetchOutcome) { config.ActivateAsync(nullptr); });
        Tick();
        Tick();
    };
    fetchWithCache();
    EXPECT_EQ(config.GetDouble("rc_crystal_per_second"), 0.02);
    // The first fetch now lies 4200 seconds back, past the 3600 allowed, so the file is read
    // again.
    clock.Advance(3600);
    fetchWithCache();
    EXPECT_EQ(config.GetDouble("rc_crystal_per_second"), 0.04);
}

TEST(RemoteValueText, ConversionsAcceptWhatTheServerSendsAndNothingElse) {
    // Letter case and surrounding spaces do not matter, but a number other than 0 or 1, such as 2,
    // is refused instead of counting as true.
    EXPECT_EQ(ParseRemoteBool("TRUE"), true);
    EXPECT_EQ(ParseRemoteBool(" 1 "), true);
    EXPECT_EQ(ParseRemoteBool("off"), false);
    EXPECT_EQ(ParseRemoteBool(""), false);
    EXPECT_EQ(ParseRemoteBool("2"), std::nullopt);
    EXPECT_EQ(ParseRemoteLong("60000"), 60000);
    EXPECT_EQ(ParseRemoteLong("-5"), -5);
    // Exponent notation is fine as long as the result is whole: 6e4 is 60000, while 2.9 below is
    // refused, not cut to 2.
    EXPECT_EQ(ParseRemoteLong("6e4"), 60000);
    // This value must not pass through a double, which would round it up to 2^63, one more than
    // fits.
    EXPECT_EQ(ParseRemoteLong("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(ParseRemoteLong("2.9"), std::nullopt);
    EXPECT_EQ(ParseRemoteLong("1e30"), std::nullopt);
    EXPECT_EQ(ParseRemoteLong("12abc"), std::nullopt);
    EXPECT_EQ(ParseRemoteDouble("0.015"), 0.015);
    // Refusing nan and inf keeps values that would spoil later arithmetic out of the
    // configuration.
    EXPECT_EQ(ParseRemoteDouble("nan"), std::nullopt);
    EXPECT_EQ(ParseRemoteDouble("inf"), std::nullopt);
    EXPECT_EQ(ParseRemoteDouble(""), std::nullopt);
    EXPECT_EQ(RemoteDefaultText(RemoteDefault{0.015}), "0.015");
    EXPECT_EQ(RemoteDefaultText(RemoteDefault{true}), "true");
    // 10000000000 does not fit in 32 bits, so a narrower conversion on the way to text would show.
    EXPECT_EQ(RemoteDefaultText(RemoteDefault{std::int64_t{10000000000}}), "10000000000");
}

}  // namespace
}  // namespace qm

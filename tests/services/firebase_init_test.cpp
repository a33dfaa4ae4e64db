// Remote configuration from defaults to applied values, and the play-time minute counter.
#include <gtest/gtest.h>

#include "fake_remote_config.h"
#include "platform/services/recording_analytics.h"
#include "platform/store/memory_file_store.h"
#include "platform/store/preference_store.h"
#include "production/production_world.h"
#include "services/appmetrica_init.h"
#include "services/appmetrica_time_tracking.h"
#include "services/firebase_init.h"

namespace qm::testing {
namespace {

// Counts the taps with a running breaking timer; the comparison adds 1 or 0.
int ScheduledTaps(ProductionWorld& world) {
    int n = 0;
    for (const FactoryEntity& f : world.hub.factoryEntities) {
        for (const TapEntity& tap : f.tapEntities)
            n += tap.breakingTimer > 0;
    }
    return n;
}

class RemoteConfiguration : public ::testing::Test {
protected:
    void SetUp() override {
        world.Prepare();
        world.BuyEveryFactoryAndTap();
        firebase.factoriesManager = &world.factories;
        firebase.coreValuesManager = &world.hub;
        // `away` is read when the function is called, so a test can set it after SetUp, as long as
        // it does so before the values are applied.
        firebase.secondsAway = [this] { return away; };
        firebase.paramAnalytics = &analytics;
        // These two are static and outlive the fixture, so values parsed in one test would
        // otherwise still be there in the next.
        FirebaseInit::breakTapsData.reset();
        FirebaseInit::factoriesCostData.reset();
    }

    ProductionWorld world;
    FakeRemoteConfig remote;
    FirebaseInit firebase{remote};
    std::int64_t away = 0;
    RecordingAnalytics analytics;
};

TEST_F(RemoteConfiguration, FetchedValuesReachTheGame) {
    remote.server["rc_crystal_per_second"] = "0.02";
    // Good JSON with keys left out: the missing times and costs come out as 0 and not as the
    // defaults, which the checks on sites 1 and 7 rely on.
    remote.server["rc_factories_cost_json"] = R"({"f1cost":0,"f1time":60,"f2cost":4000,"f3cost":50})";
    away = 50 * 3600;
    log::Capture capture;
    firebase.Start();
    remote.Settle();

    EXPECT_TRUE(firebase.IsFetched);
    EXPECT_FLOAT_EQ(world.hub.gameProperties.crystalPerSec, 0.02f);
    EXPECT_EQ(world.Site(0).buildTime, 60);
    EXPECT_EQ(world.Site(1).buildCost, 4000);
    EXPECT_EQ(world.Site(1).buildTime, 0) << "no f2time: the second site builds at once";
    EXPECT_EQ(world.Site(7).buildCost, 0);
    // 50 / 24 is 2 whole periods, with one tap for each.
    EXPECT_EQ(ScheduledTaps(world), 2) << "50 hours away with a tap per 24 hours";
    EXPECT_EQ(analytics.Names(RecordedEvent::Service::Params),
              (std::vector<std::string>{"level_start", "RemoteConfigFetched"}));
    EXPECT_TRUE(capture.Has(log::Level::Info, "RemoteConfig configured and ready!"));
    EXPECT_TRUE(capture.Has(log::Level::Info, "Fetch completed successfully!"));
    EXPECT_TRUE(capture.Has(log::Level::Info, "factoriestCosts updated"));
    EXPECT_TRUE(capture.Has(log::Level::Info, " globalTimeHours=24 value=1 localTimeM=3 localValue=1"));
}

TEST_F(RemoteConfiguration, AKeyTheServerLeavesUnsetGivesItsDefault) {
    // The server map is empty here, so the fetch succeeds with nothing in it and the lookups fall
    // through to the registered defaults.
    firebase.Start();
    remote.Settle();
    EXPECT_EQ(world.Site(0).buildCost, 0);
    EXPECT_EQ(world.Site(0).buildTime, 120);
    EXPECT_EQ(world.Site(1).buildCost, 2500);
    EXPECT_EQ(world.Site(7).buildTime, 172800);
    EXPECT_EQ(firebase.getRClong(FirebaseInit::RC_time_between_interstitial), 0);
    EXPECT_FALSE(firebase.getRC(FirebaseInit::RC_SHOW_CHARACTERS));
}

TEST_F(RemoteConfiguration, UnusableRemoteJsonKeepsTheDefaultsInsteadOfZeroes) {
    remote.server["rc_factories_cost_json"] = "{not json";
    // Fields are judged one by one: the hours have the wrong type and stay at 24, while the 2
    // minutes beside them are taken.
    remote.server["rc_breaktaps_json"] = R"({"globalTimeHours":"often","localTimeMinutes":2})";
    remote.server["rc_crystal_per_second"] = "-3";
    log::Capture capture;
    firebase.Start();
    remote.Settle();
    EXPECT_EQ(world.Site(1).buildCost, 2500);
    EXPECT_EQ(world.Site(2).buildTime, 3600);
    EXPECT_EQ(FirebaseInit::getRCBreakTapsJson().globalTimeHours, 24);
    EXPECT_EQ(FirebaseInit::getRCBreakTapsJson().localTimeMinutes, 2);
    EXPECT_FLOAT_EQ(world.hub.gameProperties.crystalPerSec, 0.015f);
    // Three values are unusable: the broken JSON, the hours and the negative rate. More warnings
    // than that are allowed.
    EXPECT_GE(capture.Count(log::Level::Warning), 3);
}

TEST_F(RemoteConfiguration, AFailedFetchAppliesNothing) {
    struct Case {
        FetchOutcome outcome;
        FetchStatus status;
        const char* line;
    };
    // In none of the three cases is the status Success. The middle one matters most, as its call
    // completes and still must not count as fetched.
    for (Case c : {Case{FetchOutcome::Faulted, FetchStatus::Failure, "Fetch failed for unknown reason"},
                   Case{FetchOutcome::Completed, FetchStatus::Pending, "Latest Fetch call still pending."},
                   Case{FetchOutcome::Canceled, FetchStatus::Failure, "Fetch canceled."}}) {
        // 1234 differs from the default 2500 and from the server's 1, so the check would notice
        // either of them being applied.
        world.Site(1).buildCost = 1234;  // the designers' value
        world.hub.gameProperties.crystalPerSec = 0.5f;
        remote.outcome = c.outcome;
        remote.status = c.status;
        remote.server["rc_factories_cost_json"] = R"({"f2cost":1})";
        // With the default of one tap per 24 hours, 100 hours would schedule 4 taps, so the 0
        // expected below shows that no pass ran.
        away = 100 * 3600;
        log::Capture capture;
        firebase.Start();
        remote.Settle();
        EXPECT_FALSE(firebase.IsFetched);
        EXPECT_EQ(world.Site(1).buildCost, 1234);
        EXPECT_FLOAT_EQ(world.hub.gameProperties.crystalPerSec, 0.5f);
        EXPECT_EQ(ScheduledTaps(world), 0);
        EXPECT_TRUE(capture.Has(log::Level::Info, c.line)) << c.line;
    }
}

class PlayTime : public ::testing::Test {
protected:
    void SetUp() override {
        world.Prepare();
        world.BuyEveryFactoryAndTap();
        // The minute count is static as well, so it is set back to 0; the milestone test below
        // never calls `Start` and counts from here.
        AppmetricaTimeTracking::minutesInGame = 0;
        FirebaseInit::breakTapsData.reset();
        tracking.factoriesManager = &world.factories;
        tracking.paramAnalytics = &analytics;
        AppmetricaInit::Start(analytics);
    }
    // Stops reporting while `analytics` still exists, as members are destroyed after TearDown.
    void TearDown() override { AppmetricaInit::Stop(); }

    ProductionWorld world;
    MemoryFileStore files;
    PreferenceStore preferences{files};
    AppmetricaTimeTracking tracking{preferences, world.scheduler};
    RecordingAnalytics analytics;
};

TEST_F(PlayTime, EveryMinuteIsCountedReportedAndStored) {
    // Stored before `Start`, which reads the count back and goes on from it.
    preferences.SetInt("Minutes", 41);
    tracking.Start();
    EXPECT_EQ(AppmetricaTimeTracking::minutesInGame, 41);
    // Slightly more than a minute, so that the minute timer has surely fired once and is far from
    // firing again.
    world.Run(60.05);
    EXPECT_EQ(AppmetricaTimeTracking::minutesInGame, 42);
    EXPECT_EQ(preferences.GetInt("Minutes"), 42);
    ASSERT_EQ(analytics.Events().size(), 1u) << "past 30 the milestones never come again";
    EXPECT_EQ(analytics.Events()[0].name, "playtime");
    EXPECT_EQ(analytics.Events()[0].jsonText, "{\"minute\":\"42\"}");
}

TEST_F(PlayTime, MilestonesAndBreakdownPassesFollowTheLifetimeCount) {
    std::vector<int> passMinutes;
    for (int minute = 1; minute <= 31; ++minute) {
        // Clearing the timers before each minute means that a positive count afterwards comes from
        // that minute's own pass.
        for (FactoryEntity& f : world.hub.factoryEntities) {
            for (TapEntity& tap : f.tapEntities)
                tap.breakingTimer = 0;
        }
        tracking.MinutePassed();
        if (ScheduledTaps(world) > 0) passMinutes.push_back(minute);
    }
    EXPECT_EQ(analytics.Names(RecordedEvent::Service::Params),
              (std::vector<std::string>{"playtime3", "playtime5", "playtime15", "playtime30"}));
    EXPECT_EQ(analytics.Names(RecordedEvent::Service::Events).size(), 31u);
    // Passes come every third minute, the default localTimeMinutes of 3.
    EXPECT_EQ(passMinutes, (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30}));

    // The third field is localTimeMinutes, and 0 there must turn the passes off. The ten minutes
    // that follow are 32 to 41, so with the default of 3 there would have been passes at 33, 36
    // and 39. Minute 31 left the timers at 0, so the final count starts clean.
    FirebaseInit::breakTapsData = BreakTapsJson{24, 1, 0, 1};  // in-play passes off
    for (int minute = 0; minute < 10; ++minute)
        tracking.MinutePassed();
    EXPECT_EQ(ScheduledTaps(world), 0);
}

}  // namespace
}  // namespace qm::testing

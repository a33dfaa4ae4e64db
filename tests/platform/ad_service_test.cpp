/*
 * Checks how a simulated ad service loads, shows and ends ads as ticks are fed to it. The fixture
 * subscribes to the service's events before initialising it and writes them as short strings into
 * one trace, so tests compare their order as well as their content. Show calls only start
 * something; the results arrive in later ticks. The expected times follow from the fixture's
 * settings: one second to load an ad and three to play it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/desktop_ad_service.h"

namespace qm {
namespace {

class AdServiceTest : public ::testing::Test {
protected:
    // The settings are load time, playing time, revenue per impression and network name, and the
    // tests below count on these values. reachability is declared before ads because it is passed
    // to its constructor.
    AdServiceTest() : ads(reachability, DesktopAdSettings{1.0f, 3.0f, 0.02, "desktop"}) {
        ads.rewardedVideoRewarded.Subscribe(
            [this](const std::string& p) { trace.push_back("rewarded:" + p); });
        ads.rewardedVideoClosed.Subscribe([this](const std::string& p) { trace.push_back("closed:" + p); });
        ads.rewardedVideoShowFailed.Subscribe([this](const std::string& p, const std::string& why) {
            trace.push_back("failed:" + p + ":" + why);
        });
        ads.interstitialClosed.Subscribe(
            [this](const std::string& p) { trace.push_back("inter-closed:" + p); });
        ads.interstitialShowFailed.Subscribe([this](const std::string& p, const std::string& why) {
            trace.push_back("inter-failed:" + p + ":" + why);
        });
        // An impression is kept twice: in the trace for its place among the other events, and
        // whole in impressions for its revenue and network fields.
        ads.impressionSucceeded.Subscribe([this](const ImpressionData& d) {
            impressions.push_back(d);
            trace.push_back("impression:" + d.placement);
        });
        ads.Initialize("1a2b3c4d5",
                       {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Offerwall, AdUnit::Banner});
    }
    // Real time passes; the game clock is paused, as it is while a video plays.
    void Seconds(float seconds) {
        GameTime t;
        // With the scale at zero, just unscaledDeltaTime carries time, so a service that counted
        // scaled time would never finish loading or playing.
        t.timeScale = 0;
        t.unscaledDeltaTime = 0.1f;
        // Ticks are 0.1 s long, so 2.8 s becomes 28 of them. Adding 0.5 rounds to the nearest
        // count, as a float product slightly below 28 would otherwise be cut to 27.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i)
            ads.Tick(t);
    }

    DesktopReachability reachability;
    DesktopAdService ads;
    std::vector<std::string> trace;
    std::vector<ImpressionData> impressions;
};

TEST_F(AdServiceTest, WatchedVideoRewardsThenClosesFromTicksOnly) {
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    Seconds(1);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo("doubleMoneyWelcome");
    EXPECT_TRUE(trace.empty());  // nothing is raised from inside the call
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    Seconds(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"impression:doubleMoneyWelcome"}));
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(impressions[0].adUnit, "rewarded_video");
    EXPECT_EQ(impressions[0].adNetwork, "desktop");
    EXPECT_EQ(impressions[0].revenue, 0.02);
    // This brings the playing time to 2.9 s, just short of the 3 s length. The 0.2 s that follow
    // carry it past the end.
    Seconds(2.8f);
    EXPECT_EQ(trace.size(), 1u);  // still playing
    Seconds(0.2f);
    // The reward comes before the close, so a listener that acts on closing already knows whether
    // the video was earned.
    EXPECT_EQ(trace, (std::vector<std::string>{"impression:doubleMoneyWelcome", "rewarded:doubleMoneyWelcome",
                                               "closed:doubleMoneyWelcome"}));
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());  // the next one loads
    // A rewarded video reloads by itself once the last one has closed, and takes the same one
    // second as the first load.
    Seconds(1);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
}

TEST_F(AdServiceTest, SkippedVideoClosesWithoutReward) {
    // A skipped video still counts as an impression, and the missing rewarded event is all that
    // sets it apart from a watched one. Four seconds is well past the end of the three-second
    // video.
    ads.SetRewardedOutcome(AdOutcome::Skipped);
    Seconds(1);
    ads.ShowRewardedVideo("levelUpPrizes");
    Seconds(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"impression:levelUpPrizes", "closed:levelUpPrizes"}));
}

TEST_F(AdServiceTest, ShowFailuresArriveOnTheNextTick) {
    // Each case names the conditions at the moment of showing and the single event they must lead
    // to.
    struct Case {
        const char* label;
        bool online;
        bool loaded;
        AdOutcome outcome;
        const char* expected;
    };
    // Being offline gives the same message as having nothing loaded, even when enough time has
    // passed for a load. The last row passes both checks and fails in playing.
    const Case cases[] = {
        {"not loaded", true, false, AdOutcome::Watched, "failed:p:no ad available"},
        {"offline", false, true, AdOutcome::Watched, "failed:p:no ad available"},
        {"network failure", true, true, AdOutcome::Failed, "failed:p:the ad failed to play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DesktopReachability net(c.online);
        DesktopAdService service(net, DesktopAdSettings{1.0f, 3.0f, 0.0, "desktop"});
        std::vector<std::string> seen;
        service.rewardedVideoShowFailed.Subscribe(
            [&](const std::string& p, const std::string& why) { seen.push_back("failed:" + p + ":" + why); });
        service.impressionSucceeded.Subscribe([&](const ImpressionData&) { seen.push_back("impression"); });
        service.Initialize("1a2b3c4d5", {AdUnit::RewardedVideo});
        service.SetRewardedOutcome(c.outcome);
        GameTime t;
        // One tick of 1.0 s meets the load time, while 0.5 s falls short of it. The second tick
        // below is just as long, so the unloaded case also reaches 1.0 s in the end, but that late
        // load does not rescue a request already made.
        t.unscaledDeltaTime = c.loaded ? 1.0f : 0.5f;
        service.Tick(t);
        service.ShowRewardedVideo("p");
        EXPECT_TRUE(seen.empty());
        service.Tick(t);
        // The whole list is compared, so an impression raised beside the failure would break the
        // test as well.
        EXPECT_EQ(seen, (std::vector<std::string>{c.expected}));
    }
}

TEST_F(AdServiceTest, OneAdAtATime) {
    // Forcing both ads ready skips the loading, so a refusal can come only from the other ad being
    // on screen.
    ads.ForceRewardedAvailable(true);
    ads.ForceInterstitialReady(true);
    ads.ShowRewardedVideo("first");
    ads.ShowInterstitial("second");
    Seconds(0.1f);
    // The first request wins, and the second fails under its own placement name. Both events come
    // out of the same tick, in the order of the calls.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"impression:first", "inter-failed:second:another ad is showing"}));
}

TEST_F(AdServiceTest, InterstitialMustBeLoadedAndIsUsedUp) {
    // Two seconds is twice the load time, which rules out an interstitial that is merely slow.
    // Unlike a rewarded video, it has to be asked for.
    Seconds(2);
    EXPECT_FALSE(ads.IsInterstitialReady());  // nobody asked for one
    ads.LoadInterstitial();
    Seconds(1);
    ASSERT_TRUE(ads.IsInterstitialReady());
    ads.ShowInterstitial("factory_closed");
    // 31 ticks, one more than the playing time needs.
    Seconds(3.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"impression:factory_closed", "inter-closed:factory_closed"}));
    EXPECT_FALSE(ads.IsInterstitialReady());
    // Five more seconds bring no new interstitial: showing one uses it up, and another needs a
    // fresh LoadInterstitial.
    Seconds(5);
    EXPECT_FALSE(ads.IsInterstitialReady());
}

TEST_F(AdServiceTest, RecordsKeyAndMetadataInOrder) {
    ads.SetMetaData("Yahoo_COPPA", "false");
    ads.SetMetaData("do-not-sell", "true");
    ads.SetNetworkStateTracking(true);
    EXPECT_EQ(ads.AppKey(), "1a2b3c4d5");
    EXPECT_TRUE(ads.NetworkStateTracking());
    using Pair = std::pair<std::string, std::string>;
    // Metadata is kept as a list of text pairs in the order of the calls, not sorted by key.
    EXPECT_EQ(ads.MetaData(), (std::vector<Pair>{{"Yahoo_COPPA", "false"}, {"do-not-sell", "true"}}));
}

}  // namespace
}  // namespace qm

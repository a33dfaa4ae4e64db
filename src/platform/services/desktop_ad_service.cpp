/*
 * Simulates ad loading and playback with countdowns that Tick advances. A show request either
 * posts a failure and leaves the loaded ad alone, or empties its slot, starts the play countdown
 * and posts an impression. When that countdown runs out, the closing events are posted. Both ad
 * kinds share one showing slot, so only one ad plays at a time, and listeners hear of results only
 * when Tick runs the queue.
 */
#include "platform/services/desktop_ad_service.h"

#include "platform/log.h"

namespace qm {
namespace {
const char* UnitName(AdUnit unit) {
    switch (unit) {
        case AdUnit::RewardedVideo:
            return "rewarded_video";
        case AdUnit::Interstitial:
            return "interstitial";
        case AdUnit::Offerwall:
            return "offerwall";
        case AdUnit::Banner:
            return "banner";
    }
    return "unknown";
}
}  // namespace

DesktopAdService::DesktopAdService(const Reachability& reachability, DesktopAdSettings settings)
    : reachability_(reachability), settings_(std::move(settings)) {}

void DesktopAdService::Initialize(const std::string& appKey, const std::vector<AdUnit>& units) {
    if (initialized_) {
        log::Warning("Ads: initialized twice; the second call is ignored");
        return;
    }
    initialized_ = true;
    appKey_ = appKey;
    log::Infof("Ads: desktop ad service initialized with key {} and {} ad units", appKey, units.size());
    for (AdUnit unit : units) {
        // Only rewarded videos start loading here, and reload by themselves after closing; an
        // interstitial waits for LoadInterstitial.
        if (unit == AdUnit::RewardedVideo) rewarded_ = {true, settings_.loadSeconds};
    }
}

void DesktopAdService::SetMetaData(const std::string& key, const std::string& value) {
    metaData_.emplace_back(key, value);
    log::Infof("Ads: metadata {} = {}", key, value);
}

bool DesktopAdService::Online() const {
    return reachability_.IsReachable();
}

bool DesktopAdService::IsRewardedVideoAvailable() const {
    // A forced value replaces the whole check, connection included, but Show still refuses while
    // another ad is showing or before Initialize.
    if (forcedRewarded_) return *forcedRewarded_;
    return initialized_ && !showing_ && rewarded_.Loaded() && Online();
}

bool DesktopAdService::IsInterstitialReady() const {
    if (forcedInterstitial_) return *forcedInterstitial_;
    return initialized_ && !showing_ && interstitial_.Loaded() && Online();
}

void DesktopAdService::LoadInterstitial() {
    // A load under way or already finished is kept, so repeated calls do not restart the
    // countdown.
    if (!initialized_ || interstitial_.wanted) return;
    interstitial_ = {true, settings_.loadSeconds};
}

void DesktopAdService::ShowRewardedVideo(const std::string& placement) {
    Show(AdUnit::RewardedVideo, placement, IsRewardedVideoAvailable(), rewardedOutcome_);
}

void DesktopAdService::ShowInterstitial(const std::string& placement) {
    Show(AdUnit::Interstitial, placement, IsInterstitialReady(), interstitialOutcome_);
}

void DesktopAdService::Show(AdUnit unit, const std::string& placement, bool available, AdOutcome outcome) {
    const bool rewarded = unit == AdUnit::RewardedVideo;
    std::string reason;
    // The first matching reason wins, so the order decides what gets reported. A refusal returns
    // before the slot is emptied, so a loaded ad stays loaded even when its outcome is Failed.
    if (showing_) {
        reason = "another ad is showing";
    } else if (!initialized_) {
        reason = "the ad service is not initialized";
    } else if (!available) {
        reason = "no ad available";
    } else if (outcome == AdOutcome::Failed) {
        reason = "the ad failed to play";
    }
    if (!reason.empty()) {
        log::Warningf("Ads: {} for {} not shown: {}", UnitName(unit), placement, reason);
        results_.Post([this, rewarded, placement, reason] {
            (rewarded ? rewardedVideoShowFailed : interstitialShowFailed).Raise(placement, reason);
        });
        return;
    }
    // The ad is used up; the next one loads once this one closes.
    (rewarded ? rewarded_ : interstitial_) = {};
    showing_ = Showing{unit, placement, outcome, settings_.playSeconds};
    shownPlacements_.push_back(placement);
    log::Infof("Ads: showing {} for {} ({} s)", UnitName(unit), placement, settings_.playSeconds);
    ImpressionData impression{settings_.network, UnitName(unit), settings_.network + "_" + UnitName(unit),
                              placement, settings_.revenuePerImpression};
    // Posted at the start of the ad, so it reaches listeners ahead of the reward and closing
    // events, which are queued later.
    results_.Post([this, impression] { impressionSucceeded.Raise(impression); });
}

void DesktopAdService::Finish(const Showing& ad) {
    const bool rewarded = ad.unit == AdUnit::RewardedVideo;
    const bool watched = ad.outcome == AdOutcome::Watched;
    log::Infof("Ads: {} for {} {}", UnitName(ad.unit), ad.placement, watched ? "watched" : "skipped");
    // The next rewarded video needs its full load time again, counted from the tick after this one
    // because Tick has already advanced the loaders.
    if (rewarded) rewarded_ = {true, settings_.loadSeconds};
    const std::string placement = ad.placement;
    results_.Post([this, rewarded, watched, placement] {
        // The reward is raised before the close, so a close handler can already know whether it
        // was earned.
        if (rewarded && watched) rewardedVideoRewarded.Raise(placement);
        (rewarded ? rewardedVideoClosed : interstitialClosed).Raise(placement);
    });
}

void DesktopAdService::Tick(const GameTime& time) {
    const float dt = time.unscaledDeltaTime;  // ads play in real time, the game clock may be paused
    if (Online()) {
        // Loading pauses while offline and resumes where it stopped. With 2 seconds to load and
        // ticks of 0.5, four online ticks bring it to 0, which counts as loaded.
        for (Loader* loader : {&rewarded_, &interstitial_}) {
            if (loader->wanted && loader->secondsLeft > 0) loader->secondsLeft -= dt;
        }
    }
    if (showing_) {
        showing_->secondsLeft -= dt;
        if (showing_->secondsLeft <= 0) {
            // Copied out because the reset destroys the stored ad that Finish still reads.
            Showing ended = *showing_;
            showing_.reset();
            Finish(ended);
        }
    }
    // Run last, so an ad that ended in this tick reports in the same tick, with the showing slot
    // already free for a handler that shows another.
    results_.Run();
}

}  // namespace qm

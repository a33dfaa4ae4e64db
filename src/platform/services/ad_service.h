#pragma once
// The ad mediation service: rewarded videos and interstitials. Every result arrives as an
// event raised from Tick, on the main thread, never from inside the call that asked.
#include <optional>
#include <string>
#include <vector>

#include "platform/app/game_time.h"
#include "platform/event.h"

namespace qm {

enum class AdUnit { RewardedVideo, Interstitial, Offerwall, Banner };

// What the network reports for one ad shown.
struct ImpressionData {
    std::string adNetwork;          // the network that served it
    std::string adUnit;             // "rewarded_video", "interstitial"
    std::string instanceName;       // the network's instance
    std::string placement;          // what the game passed to Show
    std::optional<double> revenue;  // US dollars; absent when the network reports none
};

class AdService {
public:
    virtual ~AdService() = default;

    virtual void Initialize(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
    // Consent and similar flags for the networks, e.g. "do-not-sell" = "true".
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    // Lets the SDK follow connection changes (the desktop only records it).
    virtual void SetNetworkStateTracking(bool enabled) = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    // Ends in rewardedVideoShowFailed, or in rewardedVideoClosed (preceded by
    // rewardedVideoRewarded when the player watched to the end).
    virtual void ShowRewardedVideo(const std::string& placement) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    // Ends in interstitialShowFailed or interstitialClosed. A shown interstitial is used up:
    // load another.
    virtual void ShowInterstitial(const std::string& placement) = 0;

    virtual void Tick(const GameTime& time) = 0;

    Event<const std::string& /*placement*/> rewardedVideoRewarded;
    Event<const std::string& /*placement*/> rewardedVideoClosed;
    Event<const std::string& /*placement*/, const std::string& /*reason*/> rewardedVideoShowFailed;
    Event<const std::string& /*placement*/> interstitialClosed;
    Event<const std::string& /*placement*/, const std::string& /*reason*/> interstitialShowFailed;
    Event<const ImpressionData&> impressionSucceeded;
};

}  // namespace qm

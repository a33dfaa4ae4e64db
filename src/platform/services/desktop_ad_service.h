#pragma once
// Desktop stand-in for the ad network. Ads "load" over a few real seconds while the
// internet is reachable, and a shown ad "plays" for a few real seconds (real time: the
// game pauses its clock during a rewarded video), then ends as the outcome set for it:
// watched, skipped, or failed to play. Tests and the desktop build can force availability
// and outcomes.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/ad_service.h"
#include "platform/services/deferred_calls.h"
#include "platform/services/reachability.h"

namespace qm {

enum class AdOutcome {
    Watched,  // rewarded videos grant their reward
    Skipped,  // closed before the end: no reward
    Failed,   // the network could not play it
};

struct DesktopAdSettings {
    float loadSeconds = 2;
    float playSeconds = 3;
    double revenuePerImpression = 0.01;
    std::string network = "desktop";
};

class DesktopAdService final : public AdService {
public:
    explicit DesktopAdService(const Reachability& reachability, DesktopAdSettings settings = {});

    void Initialize(const std::string& appKey, const std::vector<AdUnit>& units) override;
    void SetMetaData(const std::string& key, const std::string& value) override;
    void SetNetworkStateTracking(bool enabled) override { networkTracking_ = enabled; }
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(const std::string& placement) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial(const std::string& placement) override;
    void Tick(const GameTime& time) override;

    // Controls. nullopt returns to the simulated loading.
    void ForceRewardedAvailable(std::optional<bool> available) { forcedRewarded_ = available; }
    void ForceInterstitialReady(std::optional<bool> ready) { forcedInterstitial_ = ready; }
    void SetRewardedOutcome(AdOutcome outcome) { rewardedOutcome_ = outcome; }
    void SetInterstitialOutcome(AdOutcome outcome) { interstitialOutcome_ = outcome; }

    bool IsInitialized() const { return initialized_; }
    const std::string& AppKey() const { return appKey_; }
    bool NetworkStateTracking() const { return networkTracking_; }
    // Every metadata key and value set, in order.
    const std::vector<std::pair<std::string, std::string>>& MetaData() const { return metaData_; }
    bool IsShowing() const { return showing_.has_value(); }
    const std::vector<std::string>& ShownPlacements() const { return shownPlacements_; }

private:
    struct Loader {
        bool wanted = false;  // loading or loaded
        float secondsLeft = 0;
        bool Loaded() const { return wanted && secondsLeft <= 0; }
    };
    struct Showing {
        AdUnit unit;
        std::string placement;
        AdOutcome outcome;
        float secondsLeft;
    };
    bool Online() const;
    void Show(AdUnit unit, const std::string& placement, bool available, AdOutcome outcome);
    void Finish(const Showing& ad);

    const Reachability& reachability_;
    DesktopAdSettings settings_;
    DeferredCalls results_{"Ads"};
    bool initialized_ = false;
    bool networkTracking_ = false;
    std::string appKey_;
    std::vector<std::pair<std::string, std::string>> metaData_;
    Loader rewarded_, interstitial_;
    std::optional<bool> forcedRewarded_, forcedInterstitial_;
    AdOutcome rewardedOutcome_ = AdOutcome::Watched;
    AdOutcome interstitialOutcome_ = AdOutcome::Watched;
    std::optional<Showing> showing_;
    std::vector<std::string> shownPlacements_;
};

}  // namespace qm

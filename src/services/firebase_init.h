#pragma once
// Remote configuration and the parameterized analytics. At start the five remote values get
// their defaults, then the remote ones are fetched and activated; once they are in force they
// are pushed into the game: the offline tap breakdowns, the crystal price of waiting and the
// eight sites' build costs and times. A failed fetch keeps every default and applies nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/link_check.h"
#include "platform/services/analytics.h"
#include "platform/services/remote_config.h"
#include "services/remote_values.h"

namespace qm {

class CoreValuesManager;
class FactoriesManager;

class FirebaseInit {
public:
    static constexpr std::string_view RC_SHOW_CHARACTERS = "rc_show_tutorial_characters";
    static constexpr std::string_view RC_time_between_interstitial = "rc_time_between_interstitial";
    static constexpr std::string_view RC_breaktaps_json = "rc_breaktaps_json";
    static constexpr std::string_view RC_crystal_per_second = "rc_crystal_per_second";
    static constexpr std::string_view RC_factories_cost_json = "rc_factories_cost_json";

    explicit FirebaseInit(RemoteConfig& remoteConfig);
    ~FirebaseInit();
    FirebaseInit(const FirebaseInit&) = delete;
    FirebaseInit& operator=(const FirebaseInit&) = delete;

    // ---- wiring ----
    FactoriesManager* factoriesManager = nullptr;
    CoreValuesManager* coreValuesManager = nullptr;
    ParamAnalytics* paramAnalytics = nullptr;  // the parameterized service (unit tests may leave it: events dropped)
    // Whole seconds of the last absence, as the offline catch-up measured them.
    std::function<std::int64_t()> secondsAway;
    // Optional: the ad service's integration check (no ad controller yet).
    std::function<void()> validateAdIntegration;
    void CheckLinks(LinkCheck& check) const {
        check.Require("factoriesManager", factoriesManager)
            .Require("coreValuesManager", coreValuesManager)
            .Require("paramAnalytics", paramAnalytics)
            .Require("secondsAway", secondsAway);
    }
    // The instance of the running scene (set by Start, cleared on destruction).
    static inline FirebaseInit* singleton = nullptr;

    // ---- state ----
    bool IsFetched = false;
    std::string debugText;
    // Parsed values; empty until the first parse.
    static inline std::optional<BreakTapsJson> breakTapsData;
    static inline std::optional<FactoriesCost> factoriesCostData;

    // ---- operations ----
    // When the scene starts: defaults, then the fetch once they are set.
    void Start();
    void LogEvent(std::string_view name);
    bool getRC(std::string_view key) const;
    std::int64_t getRClong(std::string_view key) const;
    double getRCDouble(std::string_view key) const;
    // The parsed breakdown schedule (its defaults until a value has been parsed).
    static const BreakTapsJson& getRCBreakTapsJson();
    // Parses the JSON values, then fetches with a cache age of zero.
    void FetchData();
    void ValidateIntegration();

    static constexpr std::string_view kLevelStartEvent = "level_start";

private:
    void FetchComplete(FetchOutcome outcome);
    void jsonDataUpdate();
    void onRemoteDataReceived();

    RemoteConfig& remoteConfig_;
};

}  // namespace qm

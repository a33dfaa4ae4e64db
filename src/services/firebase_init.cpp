/*
 * Brings remote settings into the running game through a chain of callbacks: defaults are set, the
 * JSON values in force are parsed, a fetch runs, and after activation the values are parsed again
 * and pushed into the managers. The parsed schedule and site costs are static, so they can be read
 * without an instance. The linked managers and the analytics service are tested before use, so an
 * unset one skips its own step and the rest still runs.
 */
#include "services/firebase_init.h"

#include <cmath>

#include "core/core_values_manager.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/services/remote_config.h"
#include "production/factories_manager.h"

namespace qm {
namespace {

// Reads one JSON remote value; a value that does not parse falls back to the default text.
template <class T, class Parse>
T ParseRemote(const RemoteConfig& config, std::string_view key, std::string_view defaultText, Parse parse) {
    T value;
    std::vector<std::string> problems;
    const std::string text = config.GetString(key);
    // A false result means the whole text was refused. With a true result the problems concern
    // single members, so they are logged one by one below and the value is still used.
    if (!parse(text, value, problems)) {
        log::Warningf("Remote value {} is unusable ({}); its default is kept", key,
                      problems.empty() ? "?" : problems.front());
        // The refused text left value untouched, so the default text is parsed into a fresh
        // object. Its problems are cleared first because the first one has already been logged.
        problems.clear();
        parse(defaultText, value, problems);
        return value;
    }
    for (const std::string& problem : problems)
        log::Warningf("Remote value {}: {}", key, problem);
    return value;
}

}  // namespace

FirebaseInit::FirebaseInit(RemoteConfig& remoteConfig) : remoteConfig_(remoteConfig) {}

FirebaseInit::~FirebaseInit() {
    // Another instance may have called Start before this one is destroyed; the pointer then
    // belongs to that one and must stay.
    if (singleton == this) singleton = nullptr;
}

void FirebaseInit::Start() {
    singleton = this;
    // Becomes true only in the activation callback of FetchComplete, not when the fetch itself
    // returns.
    IsFetched = false;
    if (paramAnalytics) paramAnalytics->SetCollectionEnabled(true);
    debugText = "Start firebase";
    LogEvent(kLevelStartEvent);
    // FetchData runs from the completion callback, not after this call, because it reads the JSON
    // values at once and needs the defaults in place.
    remoteConfig_.SetDefaultsAsync(
        {{std::string(RC_SHOW_CHARACTERS), RemoteDefault{false}},
         {std::string(RC_time_between_interstitial), RemoteDefault{std::int64_t{0}}},
         {std::string(RC_breaktaps_json), RemoteDefault{std::string(kDefaultBreakTapsJson)}},
         {std::string(RC_crystal_per_second), RemoteDefault{0.015}},
         {std::string(RC_factories_cost_json), RemoteDefault{std::string(kDefaultFactoriesCostJson)}}},
        [this] { FetchData(); });
    log::Info("RemoteConfig configured and ready!");
}

void FirebaseInit::LogEvent(std::string_view name) {
    if (paramAnalytics) paramAnalytics->LogEvent(name);
}

bool FirebaseInit::getRC(std::string_view key) const {
    return remoteConfig_.GetBool(key);
}
std::int64_t FirebaseInit::getRClong(std::string_view key) const {
    return remoteConfig_.GetLong(key);
}
double FirebaseInit::getRCDouble(std::string_view key) const {
    return remoteConfig_.GetDouble(key);
}

const BreakTapsJson& FirebaseInit::getRCBreakTapsJson() {
    // A function-local static, so the returned reference stays valid when nothing has been parsed
    // yet. A reference to the parsed schedule instead sees new numbers after the next parse.
    static const BreakTapsJson defaults;
    return breakTapsData ? *breakTapsData : defaults;
}

void FirebaseInit::ValidateIntegration() {
    if (validateAdIntegration) validateAdIntegration();
}

void FirebaseInit::FetchData() {
    // Parsing before the fetch gives the in-play breakdowns a schedule while the request is still
    // under way. The sites and the crystal price are not touched until onRemoteDataReceived.
    jsonDataUpdate();
    log::Info("Fetching data...");
    remoteConfig_.FetchAsync(0, [this](FetchOutcome outcome) { FetchComplete(outcome); });
}

void FirebaseInit::FetchComplete(FetchOutcome outcome) {
    switch (outcome) {
        case FetchOutcome::Canceled:
            log::Info("Fetch canceled.");
            break;
        case FetchOutcome::Faulted:
            log::Info("Fetch encountered an error.");
            break;
        case FetchOutcome::Completed:
            log::Info("Fetch completed successfully!");
            break;
    }
    // The outcome above is only logged; the last status kept by the service decides whether
    // anything is activated.
    const FetchInfo info = remoteConfig_.Info();
    switch (info.lastStatus) {
        case FetchStatus::Success:
            // The callback ignores its bool, so the values are applied whichever result activation
            // reports. Only here are they pushed into the game, since reading them before
            // activation could still give the earlier ones.
            remoteConfig_.ActivateAsync([this](bool) {
                const FetchInfo now = remoteConfig_.Info();
                log::Infof("Remote data loaded and ready (last fetch time {}).",
                           FormatDateTime(DateTime{now.fetchTimeUnix, 0}));
                IsFetched = true;
                LogEvent("RemoteConfigFetched");
                onRemoteDataReceived();
            });
            break;
        case FetchStatus::Failure:
            log::Info("Fetch failed for unknown reason");
            break;
        case FetchStatus::Throttled:
            log::Info("Fetch throttled until " + FormatDateTime(DateTime{info.throttledUntilUnix, 0}));
            break;
        case FetchStatus::Pending:
            log::Info("Latest Fetch call still pending.");
            break;
        case FetchStatus::NoFetchYet:
            break;
    }
}

void FirebaseInit::jsonDataUpdate() {
    const BreakTapsJson breakTaps = ParseRemote<BreakTapsJson>(remoteConfig_, RC_breaktaps_json,
                                                               kDefaultBreakTapsJson, ParseBreakTapsJson);
    // Replaces the whole schedule, so a member that fell back to its default does not keep a
    // number from an earlier parse.
    breakTapsData = breakTaps;
    log::Infof(" globalTimeHours={} value={} localTimeM={} localValue={}", breakTaps.globalTimeHours,
               breakTaps.globalTimeValue, breakTaps.localTimeMinutes, breakTaps.localTimeValue);
    const FactoriesCost costs = ParseRemote<FactoriesCost>(remoteConfig_, RC_factories_cost_json,
                                                           kDefaultFactoriesCostJson, ParseFactoriesCost);
    factoriesCostData = costs;
    log::Infof(" factoriesCost={},{} all={}", costs.cost[0], costs.time[0], costs.ToText());
}

void FirebaseInit::onRemoteDataReceived() {
    jsonDataUpdate();
    const std::int64_t away = secondsAway ? secondsAway() : 0;
    // The JSON was parsed again just above, so the absence is measured against the new schedule.
    // With 24 hours and 1 tap per period, 180000 seconds away is two whole periods and gives 2
    // taps.
    if (factoriesManager) factoriesManager->TapsToBreak(getRCBreakTapsJson().OfflineTapsCount(away));

    if (coreValuesManager) {
        const double crystalPerSec = getRCDouble(RC_crystal_per_second);
        // A price below zero or not a number would pay the player for skipping.
        if (std::isfinite(crystalPerSec) && crystalPerSec >= 0) {
            coreValuesManager->gameProperties.crystalPerSec = static_cast<float>(crystalPerSec);
        } else {
            log::Warningf("Remote value {} = {} is not a price; crystalPerSec stays {}",
                          RC_crystal_per_second, crystalPerSec,
                          coreValuesManager->gameProperties.crystalPerSec);
        }
    }

    if (factoriesManager && factoriesCostData) {
        auto& sites = factoriesManager->localFactories;
        // Stops at the shorter of the two lists: sites beyond the eighth keep their own cost and
        // time. The cast of the time to int cannot overflow, because ParseFactoriesCost limits it
        // to the int range.
        for (std::size_t i = 0; i < sites.size() && i < factoriesCostData->cost.size(); ++i) {
            sites[i].buildCost = static_cast<double>(factoriesCostData->cost[i]);
            sites[i].buildTime = static_cast<int>(factoriesCostData->time[i]);
        }
        log::Info("factoriestCosts updated");
    }
}

}  // namespace qm

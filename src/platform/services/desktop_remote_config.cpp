/*
 * Keeps three sets of values: defaults, fetched and active. A fetch fills only the fetched set,
 * activation copies it over the active one, and lookups try active before defaults. The
 * asynchronous calls queue their work for Tick, which runs it in the order asked, so a fetch
 * followed by an activation in the same frame activates what that fetch brought.
 */
#include "platform/services/desktop_remote_config.h"

#include "platform/json/json_text.h"

#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace qm {

DesktopRemoteConfig::DesktopRemoteConfig(const Reachability& reachability, const Clock& clock,
                                         std::string sourcePath)
    : reachability_(reachability), clock_(clock), sourcePath_(std::move(sourcePath)) {}

void DesktopRemoteConfig::SetDefaultsAsync(const std::vector<std::pair<std::string, RemoteDefault>>& defaults,
                                           std::function<void()> done) {
    // Defaults merge by key: a later call overwrites the keys it names and keeps the others.
    for (const auto& [key, value] : defaults)
        defaults_[key] = RemoteDefaultText(value);
    completions_.Post([done = std::move(done)] {
        if (done) done();
    });
}

void DesktopRemoteConfig::FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) {
    // Set at once, so Info shows the fetch as pending until Tick completes it.
    info_.lastStatus = FetchStatus::Pending;
    completions_.Post(
        [this, cacheAgeSeconds, done = std::move(done)] { CompleteFetch(cacheAgeSeconds, done); });
}

void DesktopRemoteConfig::CompleteFetch(double cacheAgeSeconds,
                                        const std::function<void(FetchOutcome)>& done) {
    const DateTime now = clock_.Now();
    // A cache age of 0 always goes to the source, and a fetch time of 0 means nothing was fetched
    // yet. With an age of 3600 and a fetch 3000 seconds ago, the cached values are used.
    const bool fresh = cacheAgeSeconds > 0 && info_.fetchTimeUnix != 0 &&
                       now.unixSeconds - info_.fetchTimeUnix < cacheAgeSeconds;
    Values values;
    std::string failure;
    if (fresh) {
        values = fetched_;  // the cached values are young enough; the source is not asked
    } else if (!reachability_.IsReachable()) {
        failure = "no internet connection";
    } else {
        ReadSource(values, failure);
    }
    if (!failure.empty()) {
        log::Warningf("Remote configuration: fetch failed ({}); the active values stay", failure);
        info_.lastStatus = FetchStatus::Failure;
        info_.failureReason = failure;
        // The status and reason are stored before the callback, which may read them through Info.
        if (done) done(FetchOutcome::Faulted);
        return;
    }
    fetched_ = std::move(values);
    fetchedUnactivated_ = true;
    info_.lastStatus = FetchStatus::Success;
    info_.failureReason.clear();
    info_.fetchTimeUnix = now.unixSeconds;
    if (done) done(FetchOutcome::Completed);
}

bool DesktopRemoteConfig::ReadSource(Values& out, std::string& failure) const {
    // Success with no values: once activated, every key falls back to its default.
    if (sourcePath_.empty()) {
        log::Info("Remote configuration: no source file; nothing is set remotely");
        return true;
    }
    std::ifstream in(sourcePath_, std::ios::binary);
    if (!in) {
        failure = "cannot read " + sourcePath_;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    json::Json json;
    std::string error;
    if (!json::ParseJson(text.str(), json, error)) {
        // Keeps the error up to its first colon, or all of it when there is none.
        failure =
            sourcePath_ + " is " + error.substr(0, error.find(':'));  // the line and column go to no one
        return false;
    }
    if (!json.is_object()) {
        failure = sourcePath_ + " is not a JSON object";
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_null()) {
            log::Warningf("Remote configuration: {} is null in {}; ignored", key, sourcePath_);
            continue;
        }
        // The string "3" and the number 3 both end up as the text 3; calling dump on a string
        // would add quotes.
        out[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    log::Infof("Remote configuration: read {} values from {}", out.size(), sourcePath_);
    return true;
}

void DesktopRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    completions_.Post([this, done = std::move(done)] {
        const bool activated = fetchedUnactivated_;
        // The whole set is replaced, so a key gone from the source returns to its default.
        // Activating again without a new successful fetch reports false.
        if (activated) active_ = fetched_;
        fetchedUnactivated_ = false;
        if (done) done(activated);
    });
}

void DesktopRemoteConfig::Tick(const GameTime&) {
    completions_.Run();
}

RemoteValue DesktopRemoteConfig::GetValue(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end()) return {it->second, RemoteValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, RemoteValueSource::Default};
    return {};
}

std::optional<std::string> DesktopRemoteConfig::GetDefault(std::string_view key) const {
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
}

}  // namespace qm

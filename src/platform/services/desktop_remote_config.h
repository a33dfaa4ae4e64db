#pragma once
// Desktop remote configuration: the "server" is a JSON file (--remote-config FILE), read on
// every fetch so values can be changed while the game runs. Members are key → value;
// strings are taken as they are, numbers and booleans by their JSON text, and an object or
// array by its compact JSON text (for the keys whose value is itself JSON).
//
// A fetch completes on the next tick. It fails, keeping what was active, when the internet
// is unreachable or the file is missing or not a JSON object; with no file configured it
// succeeds with no values, like a server on which nothing is set.
#include <map>
#include <string>

#include "platform/datetime.h"
#include "platform/services/deferred_calls.h"
#include "platform/services/reachability.h"
#include "platform/services/remote_config.h"

namespace qm {

class DesktopRemoteConfig final : public RemoteConfig {
public:
    DesktopRemoteConfig(const Reachability& reachability, const Clock& clock, std::string sourcePath = {});

    void SetSourcePath(std::string path) { sourcePath_ = std::move(path); }

    void SetDefaultsAsync(const std::vector<std::pair<std::string, RemoteDefault>>& defaults,
                          std::function<void()> done) override;
    void FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) override;
    void ActivateAsync(std::function<void(bool)> done) override;
    FetchInfo Info() const override { return info_; }
    void Tick(const GameTime& time) override;

    RemoteValue GetValue(std::string_view key) const override;
    std::optional<std::string> GetDefault(std::string_view key) const override;

private:
    using Values = std::map<std::string, std::string, std::less<>>;
    void CompleteFetch(double cacheAgeSeconds, const std::function<void(FetchOutcome)>& done);
    bool ReadSource(Values& out, std::string& failure) const;

    const Reachability& reachability_;
    const Clock& clock_;
    std::string sourcePath_;
    DeferredCalls completions_{"Remote configuration"};
    Values defaults_, fetched_, active_;
    bool fetchedUnactivated_ = false;
    FetchInfo info_;
};

}  // namespace qm

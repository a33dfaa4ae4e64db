/*
 * Values move through three maps: a successful fetch copies `server` to `fetched_`, activation
 * copies that to `active_`, and lookups try `active_` before the defaults. The three asynchronous
 * calls queue closures that `Tick` runs, so a test can still change the public fields after a
 * fetch was asked for.
 */
#pragma once
// A remote configuration service under the test's control: completions run on the next Tick,
// the fetch ends as the test says, and activation makes the "server" values active.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/remote_config.h"

namespace qm::testing {

class FakeRemoteConfig final : public RemoteConfig {
public:
    std::map<std::string, std::string, std::less<>> server;  // what the remote side holds
    FetchOutcome outcome = FetchOutcome::Completed;
    FetchStatus status = FetchStatus::Success;

    void SetDefaultsAsync(const std::vector<std::pair<std::string, RemoteDefault>>& defaults,
                          std::function<void()> done) override {
        for (const auto& [key, value] : defaults)
            defaults_[key] = RemoteDefaultText(value);
        pending_.push_back(std::move(done));
    }
    void FetchAsync(double, std::function<void(FetchOutcome)> done) override {
        // Status and outcome are read when this runs, and they are independent: a fetch may
        // complete with a status that copies nothing.
        pending_.push_back([this, done] {
            info_.lastStatus = status;
            if (status == FetchStatus::Success) {
                fetched_ = server;
                info_.fetchTimeUnix = 1700000000;
            }
            done(outcome);
        });
    }
    void ActivateAsync(std::function<void(bool)> done) override {
        pending_.push_back([this, done] {
            active_ = fetched_;
            done(true);
        });
    }
    FetchInfo Info() const override { return info_; }
    void Tick(const GameTime&) override {
        // The queue is emptied before the calls run, so a completion that starts another request
        // adds it for the next Tick and does not disturb this loop.
        auto calls = std::move(pending_);
        pending_.clear();
        for (auto& call : calls)
            call();
    }
    RemoteValue GetValue(std::string_view key) const override {
        if (auto it = active_.find(key); it != active_.end()) return {it->second, RemoteValueSource::Remote};
        if (auto it = defaults_.find(key); it != defaults_.end())
            return {it->second, RemoteValueSource::Default};
        return {};
    }
    std::optional<std::string> GetDefault(std::string_view key) const override {
        if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
        return std::nullopt;
    }
    // Five rounds finish a chain of up to five requests, each started by the completion before it.
    void Settle() {
        for (int i = 0; i < 5; ++i)
            Tick({});
    }

private:
    std::map<std::string, std::string, std::less<>> defaults_, fetched_, active_;
    std::vector<std::function<void()>> pending_;
    FetchInfo info_;
};

}  // namespace qm::testing

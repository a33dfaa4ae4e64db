#pragma once
// The remote configuration service: designer values the game can change without an
// update. The game sets defaults, fetches, activates, then reads typed values by key.
// Completions arrive from Tick, on the main thread.
//
// Reads never fail: a key with no remote value gives its default; a remote value that
// does not convert to the type asked for gives the default too, with a warning (a bad
// value on the server must not become a 0 in the game); a key with neither gives the
// type's zero ("static" source).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/app/game_time.h"

namespace qm {

enum class RemoteValueSource { Static, Default, Remote };

enum class FetchStatus { NoFetchYet, Success, Failure, Throttled, Pending };

// How the fetch task itself ended.
enum class FetchOutcome { Completed, Faulted, Canceled };

struct FetchInfo {
    FetchStatus lastStatus = FetchStatus::NoFetchYet;
    std::string failureReason;
    std::int64_t fetchTimeUnix = 0;       // the last successful fetch
    std::int64_t throttledUntilUnix = 0;  // only for FetchStatus::Throttled
};

using RemoteDefault = std::variant<bool, std::int64_t, double, std::string>;

struct RemoteValue {
    std::string text;
    RemoteValueSource source = RemoteValueSource::Static;
};

template <class T>
struct RemoteRead {
    T value{};
    RemoteValueSource source = RemoteValueSource::Static;
};

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    // Defaults are in force at once; `done` follows on a later tick.
    virtual void SetDefaultsAsync(const std::vector<std::pair<std::string, RemoteDefault>>& defaults,
                                  std::function<void()> done) = 0;
    // cacheAgeSeconds 0: always ask the source.
    virtual void FetchAsync(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) = 0;
    // Makes the last fetched values the active ones; `done(false)` when there was no new fetch.
    virtual void ActivateAsync(std::function<void(bool)> done) = 0;
    virtual FetchInfo Info() const = 0;
    virtual void Tick(const GameTime& time) = 0;

    // The active value of a key: remote when activated and set, else the default.
    virtual RemoteValue GetValue(std::string_view key) const = 0;
    virtual std::optional<std::string> GetDefault(std::string_view key) const = 0;

    RemoteRead<bool> ReadBool(std::string_view key) const;
    RemoteRead<std::int64_t> ReadLong(std::string_view key) const;
    RemoteRead<double> ReadDouble(std::string_view key) const;
    RemoteRead<std::string> ReadString(std::string_view key) const;

    bool GetBool(std::string_view key) const { return ReadBool(key).value; }
    std::int64_t GetLong(std::string_view key) const { return ReadLong(key).value; }
    double GetDouble(std::string_view key) const { return ReadDouble(key).value; }
    std::string GetString(std::string_view key) const { return ReadString(key).value; }
};

// The text form in which a default is stored ("true", "60000", "0.015").
std::string RemoteDefaultText(const RemoteDefault& value);
// Conversions of a value's text; nullopt when it is not of that type.
std::optional<bool> ParseRemoteBool(std::string_view text);
std::optional<std::int64_t> ParseRemoteLong(std::string_view text);
std::optional<double> ParseRemoteDouble(std::string_view text);

}  // namespace qm

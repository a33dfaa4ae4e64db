#pragma once
// The two remote values whose text is itself JSON. Reading is tolerant, because the text comes
// from a server the game does not control: a text that is not a JSON object keeps every
// default; a member of the wrong type, or a value the game cannot use, keeps that member's
// default; each such case is reported in `problems`. A member left out reads as 0.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// When and how many taps break ("rc_breaktaps_json").
struct BreakTapsJson {
    int globalTimeHours = 24;  // hours of one period of absence
    int globalTimeValue = 1;   // taps scheduled per whole period of absence
    int localTimeMinutes = 3;  // minutes of play between in-play passes; 0 turns them off
    int localTimeValue = 1;    // taps scheduled per in-play pass

    // Taps to schedule after an absence: whole periods times the value (0 when periods are 0 h).
    int OfflineTapsCount(std::int64_t secondsAway) const;
    std::string ToText() const;
};

// Build cost (coins) and time (seconds) of the eight sites ("rc_factories_cost_json").
struct FactoriesCost {
    std::array<std::int64_t, 8> cost{0,         2500,      1000000,    20000000,
                                     100000000, 500000000, 2000000000, 10000000000};
    std::array<std::int64_t, 8> time{120, 300, 3600, 7200, 14400, 36000, 86400, 172800};
    std::string ToText() const;  // {"f1cost":..,"f1time":..,...}
};

inline constexpr std::string_view kDefaultBreakTapsJson =
    "{\"globalTimeHours\":24,\"globalTimeValue\":1,\"localTimeMinutes\":3,\"localTimeValue\":1}";
inline constexpr std::string_view kDefaultFactoriesCostJson =
    "{\"f1cost\":0,\"f1time\":120,\"f2cost\":2500,\"f2time\":300,\"f3cost\":1000000,\"f3time\":3600,"
    "\"f4cost\":20000000,\"f4time\":7200,\"f5cost\":100000000,\"f5time\":14400,\"f6cost\":500000000,"
    "\"f6time\":36000,\"f7cost\":2000000000,\"f7time\":86400,\"f8cost\":10000000000,\"f8time\":172800}";

// False (and `out` untouched) when the text is not a JSON object.
bool ParseBreakTapsJson(std::string_view text, BreakTapsJson& out, std::vector<std::string>& problems);
bool ParseFactoriesCost(std::string_view text, FactoriesCost& out, std::vector<std::string>& problems);

}  // namespace qm

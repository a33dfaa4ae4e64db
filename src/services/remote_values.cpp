/*
 * Turns the JSON text of two remote values into plain structs and back. Both parsers first require
 * a JSON object, then read each member with its own range check and fallback, and only at the end
 * write the result to the caller. Problems are collected rather than thrown: a bad member costs
 * only itself, while a text that is no object fails the whole parse. The offline tap count is
 * worked out here from the parsed schedule.
 */
#include "services/remote_values.h"

#include "platform/json/json_text.h"

#include <fmt/format.h>

#include <limits>

namespace qm {
namespace {

using Json = json::Json;

bool ParseObject(std::string_view text, Json& out, std::vector<std::string>& problems) {
    Json parsed;
    std::string error;
    if (!json::ParseJson(text, parsed, error)) {
        problems.push_back(error);
        return false;
    }
    if (!parsed.is_object()) {
        problems.push_back("not a JSON object");
        return false;
    }
    out = std::move(parsed);
    return true;
}

// A missing member reads as 0 (and is noted in `missing`); a present one must be a whole
// number in [0, max], else the member keeps `fallback`.
std::int64_t Member(const Json& object, const std::string& name, std::int64_t max, std::int64_t fallback,
                    std::vector<std::string>& problems, std::vector<std::string>& missing) {
    auto it = object.find(name);
    if (it == object.end()) {
        missing.push_back(name);
        // Returns 0, not the fallback, so leaving out localTimeMinutes switches the in-play
        // breakdowns off instead of restoring 3.
        return 0;
    }
    const Json& v = *it;
    // Compared as unsigned before the cast, so a number above the signed 64-bit range cannot pass
    // by wrapping. A fraction such as 3.5 fails both this test and the next, and the member keeps
    // its fallback.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)) {
        return static_cast<std::int64_t>(v.get<std::uint64_t>());
    }
    if (v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= max) {
        return v.get<std::int64_t>();
    }
    problems.push_back(fmt::format("{} = {} is not a whole number from 0 to {}; kept {}", name,
                                   json::Excerpt(v), max, fallback));
    return fallback;
}

// A value that leaves members out is taken as meant (they read as 0), but a 0 build time or
// price is seldom wanted: one line names them all.
void NoteMissing(const std::vector<std::string>& missing, std::vector<std::string>& problems) {
    if (missing.empty()) return;
    std::string names;
    for (const std::string& name : missing)
        names += (names.empty() ? "" : ", ") + name;
    problems.push_back(
        fmt::format("{} missing, read as 0: {}", missing.size() == 1 ? "a member is" : "members are", names));
}

}  // namespace

int BreakTapsJson::OfflineTapsCount(std::int64_t secondsAway) const {
    if (globalTimeHours <= 0 || secondsAway <= 0) return 0;
    // Division drops the unfinished period: with 24 hours, 90000 seconds give 1 and 86399 give 0.
    // The hours are widened first because a 32-bit product with 3600 would overflow above 596523
    // hours.
    const std::int64_t periods = secondsAway / (static_cast<std::int64_t>(globalTimeHours) * 3600);
    const std::int64_t taps = periods * globalTimeValue;
    // A parsed value may be as large as the int maximum, so two periods can already exceed it; the
    // count is then capped instead of wrapping.
    return taps > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(taps);
}

std::string BreakTapsJson::ToText() const {
    return fmt::format(
        R"({{"globalTimeHours":{},"globalTimeValue":{},"localTimeMinutes":{},"localTimeValue":{}}})",
        globalTimeHours, globalTimeValue, localTimeMinutes, localTimeValue);
}

std::string FactoriesCost::ToText() const {
    std::string text = "{";
    for (std::size_t i = 0; i < cost.size(); ++i) {
        if (i > 0) text += ",";
        // Member names count from 1 while the arrays count from 0: cost[0] is written as f1cost.
        // These are the names ParseFactoriesCost looks up, so the text can be read back.
        text += fmt::format(R"("f{0}cost":{1},"f{0}time":{2})", i + 1, cost[i], time[i]);
    }
    return text + "}";
}

bool ParseBreakTapsJson(std::string_view text, BreakTapsJson& out, std::vector<std::string>& problems) {
    Json object;
    if (!ParseObject(text, object, problems)) return false;
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    // Filled separately and copied to out at the end. Past ParseObject nothing returns false, so
    // unusable members still give a true result with entries in problems.
    BreakTapsJson parsed;
    const BreakTapsJson defaults;
    std::vector<std::string> missing;
    const auto member = [&](const char* name, int fallback) {
        // The cast loses nothing: Member returns 0, a number up to kMax, or a fallback that was an
        // int already.
        return static_cast<int>(Member(object, name, kMax, fallback, problems, missing));
    };
    parsed.globalTimeHours = member("globalTimeHours", defaults.globalTimeHours);
    parsed.globalTimeValue = member("globalTimeValue", defaults.globalTimeValue);
    parsed.localTimeMinutes = member("localTimeMinutes", defaults.localTimeMinutes);
    parsed.localTimeValue = member("localTimeValue", defaults.localTimeValue);
    NoteMissing(missing, problems);
    out = parsed;
    return true;
}

bool ParseFactoriesCost(std::string_view text, FactoriesCost& out, std::vector<std::string>& problems) {
    Json object;
    if (!ParseObject(text, object, problems)) return false;
    const FactoriesCost defaults;
    FactoriesCost parsed;
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < parsed.cost.size(); ++i) {
        // For i = 2 this reads f3cost and f3time, whose fallbacks are 1000000 and 3600. Cost and
        // time are checked separately, so a bad cost does not discard a good time.
        const std::string n = std::to_string(i + 1);
        // Costs are paid in money (a double): keep them where a double is still exact.
        parsed.cost[i] =
            Member(object, "f" + n + "cost", std::int64_t{1} << 53, defaults.cost[i], problems, missing);
        // Build times end up in 32-bit seconds.
        parsed.time[i] = Member(object, "f" + n + "time", std::numeric_limits<int>::max(), defaults.time[i],
                                problems, missing);
    }
    NoteMissing(missing, problems);
    out = parsed;
    return true;
}

}  // namespace qm

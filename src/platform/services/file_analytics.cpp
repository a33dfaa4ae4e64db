/*
 * Turns each event into one line of JSON, then logs it and appends it to the file. Events without
 * parameters take a quick path that formats the line directly; names that need escaping, and
 * events with parameters, go through the JSON library. Both paths end in Write.
 */
#include "platform/services/file_analytics.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace qm {
namespace {
using Json = nlohmann::ordered_json;

// The ordered JSON type keeps insertion order, so these fields match the quick path's layout.
Json Line(std::int64_t time, const char* service, std::string_view name) {
    Json line = Json::object();
    line["time"] = time;
    line["service"] = service;
    line["name"] = std::string(name);
    return line;
}

// Designer text may carry bytes that are not UTF-8; they must not cost the event.
std::string Text(const Json& line) {
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A name JSON writes as it stands: printable ASCII without quotes or backslashes.
bool PlainName(std::string_view name) {
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; });
}
}  // namespace

// Only the name is checked; service and rest go in unescaped and must already be valid JSON text.
bool FileAnalytics::WritePlain(std::string_view service, std::string_view name, std::string_view rest) {
    if (!PlainName(name)) return false;
    // The same line the JSON writer makes, built in the kept buffer.
    line_.clear();
    // Doubled braces print as single ones: "start" at time 5 gives
    // {"time":5,"service":"events","name":"start"}.
    fmt::format_to(std::back_inserter(line_), R"({{"time":{},"service":"{}","name":"{}"{}}})",
                   clock_.Now().unixSeconds, service, name, rest);
    Write(line_);
    return true;
}

FileAnalytics::FileAnalytics(std::string path, const Clock& clock) : path_(std::move(path)), clock_(clock) {}

void FileAnalytics::ReportEvent(std::string_view name) {
    if (!WritePlain("events", name, "")) Write(Text(Line(clock_.Now().unixSeconds, "events", name)));
}

void FileAnalytics::ReportEvent(std::string_view name, std::string_view jsonText) {
    Json line = Line(clock_.Now().unixSeconds, "events", name);
    // With exceptions off, bad text yields a discarded value instead of a throw.
    Json parsed = Json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        log::Warningf("Analytics: the parameters of \"{}\" are not JSON: {}", name, jsonText);
        line["badJson"] = std::string(jsonText);
    } else {
        line["json"] = std::move(parsed);
    }
    Write(Text(line));
}

void FileAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params) {
    // The switch covers this service only; ReportEvent keeps writing.
    if (!collecting_) return;
    if (params.empty() && WritePlain("params", name, R"(,"params":{})")) return;
    Json line = Line(clock_.Now().unixSeconds, "params", name);
    Json values = Json::object();
    for (const AnalyticsParam& p : params) {
        // Visiting keeps the type, so 0.01 is written as a number. A repeated name keeps its last
        // value.
        std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
    }
    line["params"] = std::move(values);
    Write(Text(line));
}

void FileAnalytics::Write(std::string_view line) {
    log::Infof("Analytics: {}", line);
    if (path_.empty() || fileFailed_) return;
    if (!file_.is_open()) {
        // Opened on the first event and in append mode, so earlier sessions' lines stay.
        file_.open(path_, std::ios::app | std::ios::binary);
        if (!file_) {
            fileFailed_ = true;  // said once, not on every event
            log::Warningf("Analytics: cannot write {}; events go to the log only", path_);
            return;
        }
    }
    file_ << line << '\n';
    // Flushed per event so that a crash does not lose lines still in the stream's buffer.
    file_.flush();
}

}  // namespace qm

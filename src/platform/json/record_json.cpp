/*
 * Turns numbers into JSON, records rejected values and parses text into an object, the parts of
 * record handling that need no template. ToJson calls the two number writers, and FromJson calls
 * Warn. FromText runs ParseObject first and fills the record only if that succeeds.
 */
#include "platform/json/record_json.h"

#include <charconv>

#include "platform/log.h"

namespace qm::json {

std::string FloatText(double value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

namespace detail {

Json WriteFloat(float v) {
    if (!std::isfinite(v)) {
        log::Warning("A non-finite number was about to be saved; 0 is written instead");
        return 0.0;
    }
    // Shortest text that reads back as this float, then the double of that text: "0.1", not
    // "0.100000001490116".
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    return d;
}

Json WriteDouble(double v) {
    if (!std::isfinite(v)) {
        log::Warning("A non-finite number was about to be saved; 0 is written instead");
        return 0.0;
    }
    return v;
}

void Warn(ReadReport& report, const std::string& path, std::string_view expected, const Json& got) {
    report.warnings.push_back(path + ": expected " + std::string(expected) + ", found " + Excerpt(got) +
                              "; kept the default");
    // Pushed together with the message, so warnings[i] and paths[i] describe the same member.
    report.paths.push_back(path);
}

}  // namespace detail

bool ParseObject(std::string_view text, Json& out, std::string* error) {
    Json j;
    std::string why;
    if (!ParseJson(text, j, why)) {
        if (error) *error = why;
        return false;
    }
    // Valid JSON such as "[1]" parses but stops here; `out` is assigned only once both checks have
    // passed.
    if (!j.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    out = std::move(j);
    return true;
}

}  // namespace qm::json

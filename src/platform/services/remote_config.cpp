/*
 * Turns the text held for a configuration key into a typed value and reports which source supplied
 * it. ReadBool, ReadLong and ReadDouble each hand a parser to the Read template, which takes the
 * active value from GetValue and turns to GetDefault only when a remote text does not parse.
 * ReadString passes the text through as it is. RemoteDefaultText goes the other way, from a typed
 * default to text.
 */
#include "platform/services/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/log.h"

namespace qm {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Reads the value as the type; a remote value that does not convert falls back to the default.
template <class T>
RemoteRead<T> Read(const RemoteConfig& config, std::string_view key, const char* typeName,
                   std::optional<T> (*parse)(std::string_view)) {
    const RemoteValue value = config.GetValue(key);
    // Returns before parsing, so a key without any value gives the type's zero and no warning.
    if (value.source == RemoteValueSource::Static) return {};
    if (auto parsed = parse(value.text)) return {*parsed, value.source};
    if (value.source == RemoteValueSource::Remote) {
        log::Warningf("Remote configuration: {} = \"{}\" is not a {}; using its default", key, value.text,
                      typeName);
        if (auto fallback = config.GetDefault(key)) {
            // Reported as Default, so the caller can tell that the remote value was not used.
            if (auto parsed = parse(*fallback)) return {*parsed, RemoteValueSource::Default};
        }
    } else {
        log::Warningf("Remote configuration: the default of {} (\"{}\") is not a {}", key, value.text,
                      typeName);
    }
    return {};
}

}  // namespace

std::string RemoteDefaultText(const RemoteDefault& value) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
        // Gives the shortest text that reads back as the same double: 0.015 stays "0.015", and
        // 1e-7 is not rounded to zero as std::to_string would do.
        std::string operator()(double d) const { return fmt::format("{}", d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

std::optional<bool> ParseRemoteBool(std::string_view text) {
    const std::string t = Lower(Trim(text));
    if (t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on") return true;
    // Blank text counts as false and so causes no fallback, whereas the number parsers refuse it.
    if (t == "0" || t == "false" || t == "f" || t == "no" || t == "n" || t == "off" || t.empty())
        return false;
    return std::nullopt;
}

std::optional<std::int64_t> ParseRemoteLong(std::string_view text) {
    text = Trim(text);
    std::int64_t n = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops at the first character it cannot use: "60000.0" gives 60000 with `end` at
    // the dot, so the end test sends it on to the double path.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return n;
    // "60000.0" or "6e4" are whole numbers too; 2.5 is not, and is refused rather than cut.
    auto d = ParseRemoteDouble(text);
    // The bound lies just below 2^63 (about 9.223e18), because casting a double beyond the int64
    // range is undefined. Digits that overflowed above arrive here too and are refused.
    if (d && std::trunc(*d) == *d && std::fabs(*d) < 9.2e18) return static_cast<std::int64_t>(*d);
    return std::nullopt;
}

std::optional<double> ParseRemoteDouble(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    double d = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), d);
    // from_chars accepts "inf" and "nan", hence the isfinite test; the end test refuses trailing
    // text such as "5s".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

RemoteRead<bool> RemoteConfig::ReadBool(std::string_view key) const {
    return Read<bool>(*this, key, "bool", &ParseRemoteBool);
}

RemoteRead<std::int64_t> RemoteConfig::ReadLong(std::string_view key) const {
    return Read<std::int64_t>(*this, key, "whole number", &ParseRemoteLong);
}

RemoteRead<double> RemoteConfig::ReadDouble(std::string_view key) const {
    return Read<double>(*this, key, "number", &ParseRemoteDouble);
}

RemoteRead<std::string> RemoteConfig::ReadString(std::string_view key) const {
    RemoteValue value = GetValue(key);
    return {std::move(value.text), value.source};
}

}  // namespace qm

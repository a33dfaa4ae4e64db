#pragma once
// JSON for plain records, on nlohmann::ordered_json so members keep declaration order.
//
// Declare a record's fields once, right after the struct, in the same namespace:
//
//     struct TapEntity { bool isBought = false; float timer = 0; };
//     QM_JSON_RECORD(TapEntity, isBought, timer)
//
// Writing: one member per field, in that order; floats with the shortest text that reads
// back the same value; a non-finite number is written as 0 (with a warning); enums as
// integers; Color as {r,g,b,a}; Vec2 {x,y}; Vec3 {x,y,z}; vectors as arrays.
// Reading is tolerant: start from the record's defaults, take each member whose name
// matches a field, ignore unknown members; a member of the wrong type, a null, or a number
// out of range for its field keeps the field's default and is reported (a warning and the
// member's path), so that a caller can look for the value elsewhere.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/json_text.h"
#include "platform/json/record_fields.h"
#include "platform/math.h"
#include "platform/number_cast.h"

namespace qm::json {

// What reading found worth telling: each member that kept its default, as a message and as
// its path ("mFactories[2].tapEntities[0].fillingTimer"; "" for the whole value).
struct ReadReport {
    std::vector<std::string> warnings;
    std::vector<std::string> paths;
    bool Clean() const { return warnings.empty(); }
};

template <class T>
concept Record = requires(T& t) {
    QmVisitFields(t, [](const char*, auto&) {});
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

std::string FloatText(double value);  // helper for diagnostics

namespace detail {
Json WriteFloat(float v);
Json WriteDouble(double v);
void Warn(ReadReport& report, const std::string& path, std::string_view expected, const Json& got);

// Sets `out` when `v` is finite and rounds to a finite T. The shortest text of FLT_MAX,
// "3.4028235e+38", reads as a double just above FLT_MAX yet stands for it, so the bound is
// the point halfway to the next power of two, below which a float rounds down to FLT_MAX.
template <class T>
bool NarrowFinite(double v, T& out) {
    if (!std::isfinite(v)) return false;
    if constexpr (std::is_same_v<T, float>) {
        constexpr double kHalfwayPastMax = 0x1.ffffffp127;
        constexpr float kMax = std::numeric_limits<float>::max();
        if (std::fabs(v) >= kHalfwayPastMax) return false;
        out = v > kMax ? kMax : v < -kMax ? -kMax : static_cast<float>(v);
    } else {
        out = static_cast<T>(v);
    }
    return true;
}
}  // namespace detail

template <class T>
Json ToJson(const T& value);
template <class T>
void FromJson(const Json& j, T& out, ReadReport& report, const std::string& path = "");

template <class T>
Json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return detail::WriteFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return detail::WriteDouble(value);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, Color>) {
        Json j = Json::object();
        j["r"] = detail::WriteFloat(value.r);
        j["g"] = detail::WriteFloat(value.g);
        j["b"] = detail::WriteFloat(value.b);
        j["a"] = detail::WriteFloat(value.a);
        return j;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        Json j = Json::object();
        j["x"] = detail::WriteFloat(value.x);
        j["y"] = detail::WriteFloat(value.y);
        return j;
    } else if constexpr (std::is_same_v<T, Vec3>) {
        Json j = Json::object();
        j["x"] = detail::WriteFloat(value.x);
        j["y"] = detail::WriteFloat(value.y);
        j["z"] = detail::WriteFloat(value.z);
        return j;
    } else if constexpr (IsVector<T>::value) {
        Json j = Json::array();
        for (const auto& item : value)
            j.push_back(ToJson(item));
        return j;
    } else {
        static_assert(Record<T>, "no JSON form for this type: declare it with QM_JSON_RECORD");
        Json j = Json::object();
        QmVisitFields(value, [&](const char* name, const auto& field) { j[name] = ToJson(field); });
        return j;
    }
}

template <class Int>
void ReadInteger(const Json& j, Int& out, ReadReport& report, const std::string& path) {
    using Limits = std::numeric_limits<Int>;
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(Limits::max())) {
            out = static_cast<Int>(v);
            return;
        }
        detail::Warn(report, path, "an integer in range", j);
        return;
    }
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (std::cmp_greater_equal(v, Limits::min()) && std::cmp_less_equal(v, Limits::max())) {
            out = static_cast<Int>(v);
            return;
        }
        detail::Warn(report, path, "an integer in range", j);
        return;
    }
    if (j.is_number_float()) {
        // 3.0 is an integer written by a lenient writer; 2.9 is not.
        if (auto v = ExactInteger<Int>(j.get<double>())) {
            out = *v;
            return;
        }
    }
    detail::Warn(report, path, "an integer", j);
}

template <class T>
void FromJson(const Json& j, T& out, ReadReport& report, const std::string& path) {
    if (j.is_null()) {
        // Never written by the game: something else damaged the file.
        detail::Warn(report, path, "a value", j);
        return;
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean())
            out = j.get<bool>();
        else
            detail::Warn(report, path, "a boolean", j);
    } else if constexpr (std::is_enum_v<T>) {
        // Read in the enum's own integer type: a wider value would not fit the enum.
        auto raw = static_cast<std::underlying_type_t<T>>(out);
        ReadInteger(j, raw, report, path);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (j.is_number()) {
            if (!detail::NarrowFinite(j.get<double>(), out)) {
                detail::Warn(report, path, "a finite number", j);
            }
        } else {
            detail::Warn(report, path, "a number", j);
        }
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(j, out, report, path);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string())
            out = j.get<std::string>();
        else
            detail::Warn(report, path, "a text", j);
    } else if constexpr (std::is_same_v<T, Color> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>) {
        if (!j.is_object()) {
            detail::Warn(report, path, "an object", j);
            return;
        }
        auto member = [&](const char* name, float& field) {
            auto it = j.find(name);
            if (it != j.end()) FromJson(*it, field, report, path + "." + name);
        };
        if constexpr (std::is_same_v<T, Color>) {
            member("r", out.r), member("g", out.g), member("b", out.b), member("a", out.a);
        } else if constexpr (std::is_same_v<T, Vec2>) {
            member("x", out.x), member("y", out.y);
        } else {
            member("x", out.x), member("y", out.y), member("z", out.z);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            detail::Warn(report, path, "a list", j);
            return;
        }
        out.clear();
        out.reserve(j.size());
        std::size_t index = 0;
        for (const auto& item : j) {
            typename T::value_type element{};
            FromJson(item, element, report, path + "[" + std::to_string(index++) + "]");
            out.push_back(std::move(element));
        }
    } else {
        static_assert(Record<T>, "no JSON form for this type: declare it with QM_JSON_RECORD");
        if (!j.is_object()) {
            detail::Warn(report, path, "an object", j);
            return;
        }
        QmVisitFields(out, [&](const char* name, auto& field) {
            auto it = j.find(name);
            if (it != j.end()) FromJson(*it, field, report, path.empty() ? name : path + "." + name);
        });
    }
}

// One line of compact JSON (invalid UTF-8 in texts is replaced, never thrown).
template <class T>
std::string ToText(const T& record) {
    return ToJson(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Parses `text` into `out`. Returns false, with `error` set, when the text is not a JSON object
// (or is nested too deep to read safely, see json_text.h); `out` is then left untouched.
bool ParseObject(std::string_view text, Json& out, std::string* error);

template <class T>
bool FromText(std::string_view text, T& out, ReadReport& report, std::string* error = nullptr) {
    Json j;
    if (!ParseObject(text, j, error)) return false;
    FromJson(j, out, report);
    return true;
}

}  // namespace qm::json

#pragma once
// Strict reading of designer data into structs declared with QM_JSON_RECORD.
//
// Save files are read tolerantly (an old save must still load); content ships with the game,
// so any mistake in it is a bug to be told at once, with the file and the field:
//   - every field must be present, unless the struct lists it in `kOptionalFields`
//     (then it keeps its default):  static constexpr const char* kOptionalFields[] = {"note"};
//   - a member that is no field of the struct is an error (it is usually a typo), except
//     members whose name starts with '_', which designers may use as comments;
//   - a value of the wrong type, a null, a fraction for an integer field or a number out of
//     the field's range is an error;
//   - a Color needs r, g, b (a is optional, default 1); Vec2 x, y; Vec3 x, y, z;
//   - std::map<std::string, T> fields read a JSON object of named entries;
//   - after a record is read, `ValidateContent(const T&, const ContentCheck&)` is called when
//     one is declared next to the struct (found by argument-dependent lookup).
#include <fmt/format.h>

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/content/content_check.h"
#include "platform/json/record_json.h"

namespace qm::content_detail {

// A value as it appears in the file, cut short for a message.
std::string Shown(const json::Json& value);

template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

template <class T>
concept HasOptionalFields = requires {
    T::kOptionalFields;
};

template <class T>
bool IsOptionalField(std::string_view name) {
    if constexpr (HasOptionalFields<T>) {
        for (std::string_view optional : T::kOptionalFields) {
            if (optional == name) return true;
        }
    }
    return false;
}

template <class T>
concept HasValidation = requires(const T& so, const ContentCheck& check) {
    ValidateContent(so, check);
};

template <class T>
struct IntegerOf {
    using type = T;
};
template <class T>
requires std::is_enum_v<T>
struct IntegerOf<T> {
    using type = std::underlying_type_t<T>;
};

[[noreturn]] void WrongValue(const ContentCheck& at, std::string_view expected, const json::Json& found);

// Reads the members of a small value object (Color, Vec2, Vec3).
void ReadFloatMembers(const json::Json& j, const ContentCheck& at,
                      std::initializer_list<const char*> required,
                      std::initializer_list<const char*> optional, std::initializer_list<float*> fields);

template <class T>
void ReadStrict(const json::Json& j, T& out, const ContentCheck& at) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) WrongValue(at, "true or false", j);
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        using Int = typename IntegerOf<T>::type;
        Int value{};
        json::ReadReport report;
        if (!j.is_null()) json::ReadInteger(j, value, report, at.Path());
        if (j.is_null() || !report.Clean()) {
            WrongValue(at,
                       fmt::format("a whole number from {} to {}", +std::numeric_limits<Int>::min(),
                                   +std::numeric_limits<Int>::max()),
                       j);
        }
        out = static_cast<T>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) WrongValue(at, "a number", j);
        if (!json::detail::NarrowFinite(j.get<double>(), out)) WrongValue(at, "a number in range", j);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) WrongValue(at, "a text", j);
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Color>) {
        ReadFloatMembers(j, at, {"r", "g", "b"}, {"a"}, {&out.r, &out.g, &out.b, &out.a});
    } else if constexpr (std::is_same_v<T, Vec2>) {
        ReadFloatMembers(j, at, {"x", "y"}, {}, {&out.x, &out.y});
    } else if constexpr (std::is_same_v<T, Vec3>) {
        ReadFloatMembers(j, at, {"x", "y", "z"}, {}, {&out.x, &out.y, &out.z});
    } else if constexpr (json::IsVector<T>::value) {
        if (!j.is_array()) WrongValue(at, "a list", j);
        out.clear();
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type element{};
            ReadStrict(j[i], element, at.Element(i));
            out.push_back(std::move(element));
        }
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) WrongValue(at, "an object of named entries", j);
        out.clear();
        for (const auto& [key, value] : j.items()) {
            typename T::mapped_type element{};
            ReadStrict(value, element, at.In(key));
            out.emplace(key, std::move(element));
        }
    } else {
        static_assert(json::Record<T>, "no content form for this type: declare it with QM_JSON_RECORD");
        if (!j.is_object()) WrongValue(at, "an object", j);
        std::vector<std::string_view> names;
        QmVisitFields(static_cast<const T&>(out),
                      [&](const char* name, const auto&) { names.push_back(name); });
        for (const auto& [key, value] : j.items()) {
            if (key.starts_with('_')) continue;
            bool known = false;
            for (std::string_view name : names)
                known = known || name == key;
            if (!known) at.Fail(key, "is not a field here (a typo?)");
        }
        QmVisitFields(out, [&](const char* name, auto& field) {
            auto it = j.find(name);
            if (it != j.end())
                ReadStrict(*it, field, at.In(name));
            else if (!IsOptionalField<T>(name))
                at.Fail(name, "missing");
        });
        if constexpr (HasValidation<T>) ValidateContent(static_cast<const T&>(out), at);
    }
}

}  // namespace qm::content_detail

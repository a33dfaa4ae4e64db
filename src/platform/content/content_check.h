#pragma once
// Checks of designer values after they are read. Each failed check throws a ContentError
// naming the file and the field's full path ("factories[2].cost: must be above 0, found -5").
//
//     void ValidateContent(const UpgradeSO& so, const ContentCheck& check) {
//         check.NotEmpty("id", so.id);
//         check.Range("maxLevel", so.maxLevel, 1, 500);
//         check.NotEmpty("steps", so.steps);
//     }
#include <fmt/format.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_error.h"

namespace qm {

class ContentCheck {
public:
    explicit ContentCheck(std::string file, std::string path = "");

    const std::string& File() const { return file_; }
    const std::string& Path() const { return path_; }
    // The full path of a field below this one: "" + "a" = "a", "x[1]" + "a" = "x[1].a".
    std::string FieldPath(std::string_view field) const;
    ContentCheck In(std::string_view field) const;                     // a nested record
    ContentCheck At(std::string_view field, std::size_t index) const;  // an element of a list field
    ContentCheck Element(std::size_t index) const;                     // this path is a list: "x" -> "x[3]"

    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;
    void Require(bool ok, std::string_view field, std::string_view problem) const {
        if (!ok) Fail(field, problem);
    }

    // Inclusive bounds.
    template <class N>
    void Range(std::string_view field, N value, N min, N max) const {
        if (!(value >= min && value <= max)) {
            Fail(field, fmt::format("must be between {} and {}, found {}", min, max, value));
        }
    }
    template <class N>
    void AtLeast(std::string_view field, N value, N min) const {
        if (!(value >= min)) Fail(field, fmt::format("must be at least {}, found {}", min, value));
    }
    template <class N>
    void Positive(std::string_view field, N value) const {
        if (!(value > N{})) Fail(field, fmt::format("must be above 0, found {}", value));
    }

    void NotEmpty(std::string_view field, const std::string& text) const;
    template <class T>
    void NotEmpty(std::string_view field, const std::vector<T>& list) const {
        if (list.empty()) Fail(field, "must hold at least one entry");
    }

    // Every element's `id` is different: `UniqueIds("factories", so.factories, &FactorySO::id)`.
    template <class T, class Id>
    void UniqueIds(std::string_view field, const std::vector<T>& list, Id T::*id) const {
        std::map<Id, std::size_t> seen;
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto [it, fresh] = seen.emplace(list[i].*id, i);
            if (!fresh) {
                At(field, i).Fail("", fmt::format("id '{}' is used twice (first at {}[{}])", list[i].*id,
                                                  FieldPath(field), it->second));
            }
        }
    }

    // `id` names something that exists (a cross reference between content files).
    template <class Ids>
    void KnownId(std::string_view field, const std::string& id, const Ids& known) const {
        for (const auto& k : known) {
            if (k == id) return;
        }
        Fail(field, fmt::format("unknown id '{}'", id));
    }

private:
    std::string file_;
    std::string path_;
};

}  // namespace qm

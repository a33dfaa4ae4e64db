/*
 * Holds the non-template part of strict content reading. A ContentReader pairs a JSON object with
 * its ContentCheck; Object and Items go one level down and extend both together, so errors name
 * the full path. Faults travel up as exceptions until LoadContentOrExplain logs them and returns
 * false.
 */
#include "platform/content/content_loader.h"

#include "platform/log.h"

namespace qm {

namespace content_detail {

std::string Shown(const json::Json& value) {
    return json::Excerpt(value);
}

void WrongValue(const ContentCheck& at, std::string_view expected, const json::Json& found) {
    at.Fail("", fmt::format("expected {}, found {}", expected, Shown(found)));
}

void ReadFloatMembers(const json::Json& j, const ContentCheck& at,
                      std::initializer_list<const char*> required,
                      std::initializer_list<const char*> optional, std::initializer_list<float*> fields) {
    if (!j.is_object()) WrongValue(at, "an object", j);
    // Required names come first and optional ones after, and fields must list its targets in that
    // same order and number. For a Color the names are r, g, b, a: index 3 is not below the
    // required count of 3, so a missing "a" keeps its value.
    std::vector<std::string_view> names(required.begin(), required.end());
    names.insert(names.end(), optional.begin(), optional.end());
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (std::string_view name : names)
            known = known || name == key;
        if (!known) at.Fail(key, "is not a field here (a typo?)");
    }
    auto field = fields.begin();
    for (std::size_t i = 0; i < names.size(); ++i, ++field) {
        auto it = j.find(names[i]);
        if (it != j.end())
            ReadStrict(*it, **field, at.In(names[i]));
        else if (i < required.size())
            at.Fail(names[i], "missing");
    }
}

}  // namespace content_detail

ContentReader::ContentReader(const json::Json& value, ContentCheck where)
    : value_(&value), where_(std::move(where)) {
    // Has, Member and the other readers rely on the value being an object, so anything else is
    // refused on construction. Only a pointer to it is kept.
    if (!value.is_object()) content_detail::WrongValue(where_, "an object", value);
}

bool ContentReader::Has(std::string_view field) const {
    return value_->contains(field);
}

const json::Json& ContentReader::Member(std::string_view field) const {
    auto it = value_->find(field);
    // Fail does not return, so the iterator is dereferenced only when the member was found.
    if (it == value_->end()) where_.Fail(field, "missing");
    return *it;
}

ContentReader ContentReader::Object(std::string_view field) const {
    return ContentReader(Member(field), where_.In(field));
}

std::vector<ContentReader> ContentReader::Items(std::string_view field, std::size_t atLeast) const {
    const json::Json& list = Member(field);
    if (!list.is_array()) content_detail::WrongValue(where_.In(field), "a list", list);
    if (list.size() < atLeast) {
        where_.Fail(field, fmt::format("must hold at least {} entries, found {}", atLeast, list.size()));
    }
    std::vector<ContentReader> items;
    items.reserve(list.size());
    // Building a reader for each entry also checks it: an entry that is not an object throws with
    // its index in the path, such as "cars[2]".
    for (std::size_t i = 0; i < list.size(); ++i)
        items.emplace_back(list[i], where_.At(field, i));
    return items;
}

bool LoadContentOrExplain(const std::function<void()>& load) {
    try {
        load();
        return true;
    } catch (const ContentError& e) {
        log::Errorf("Cannot start: {}", e.what());
        return false;
    } catch (const json::Json::exception& e) {
        // A reader met something its checks did not foresee: still a content fault, not a crash.
        log::Errorf("Cannot start: a content file could not be read ({})", e.what());
        return false;
    }
}

}  // namespace qm

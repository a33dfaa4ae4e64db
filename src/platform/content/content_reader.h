#pragma once
// Hand-written reading of a content object, for data whose JSON shape is not a plain struct
// (a catalogue keyed by id, a table that is converted while read...). The same strict rules
// and messages as the record reader; a reader refers to the parsed JSON and must not
// outlive it.
//
//     json::Json root = folder.ReadJson("balance/cars.json");
//     ContentReader cars(root, ContentCheck(ContentFolder::DisplayName("balance/cars.json")));
//     int maxCars = cars.Get<int>("maxCarsAtMap");
//     cars.Check().Range("maxCarsAtMap", maxCars, 0, 100);
//     for (const ContentReader& car : cars.Items("carProperties"))
//     meshes.push_back(car.Get<std::string>("mesh"));
#include <string_view>
#include <vector>

#include "platform/content/content_record.h"

namespace qm {

class ContentReader {
public:
    ContentReader(const json::Json& value, ContentCheck where);

    const ContentCheck& Check() const { return where_; }
    const json::Json& Value() const { return *value_; }
    bool Has(std::string_view field) const;

    // A required field, read strictly (any type the record reader knows, records included).
    template <class T>
    T Get(std::string_view field) const {
        T out{};
        content_detail::ReadStrict(Member(field), out, where_.In(field));
        return out;
    }
    // An optional field: `fallback` when absent, an error when present but wrong.
    template <class T>
    T GetOr(std::string_view field, T fallback) const {
        if (!Has(field)) return fallback;
        return Get<T>(field);
    }
    ContentReader Object(std::string_view field) const;
    // The elements of a list field; `atLeast` entries are required.
    std::vector<ContentReader> Items(std::string_view field, std::size_t atLeast = 0) const;

private:
    const json::Json& Member(std::string_view field) const;  // throws "missing"
    const json::Json* value_;
    ContentCheck where_;
};

}  // namespace qm

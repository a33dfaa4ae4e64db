#pragma once
// Shared by the translation units of JsonDataManager: reading one record through the save store.
#include "persistence/json_data_manager.h"
#include "platform/log.h"

namespace qm {

template <class Record>
LoadStatus JsonDataManager::LoadRecord(std::string_view fileName, Record& record) {
    return store_.Load(fileName, [&](std::string_view text) {
        Record parsed{};
        auto result = FromSaveText(text, parsed);
        if (result.ok) record = std::move(parsed);
        return result;
    });
}

// The packaging list a drink record carries for its type.
template <class DrinkType>
std::vector<DrinkPackagingEntity> PackagingEntitiesOf(const DrinkType& type) {
    std::vector<DrinkPackagingEntity> out;
    out.reserve(type.drinkPackagings.size());
    for (const auto& packaging : type.drinkPackagings)
        out.push_back({packaging.id});
    return out;
}

inline constexpr std::string_view kDefaultColorIdText = "color_default";
inline constexpr std::string_view kDefaultPackagingIdText = "a";

}  // namespace qm

#pragma once
// Loading designer data (`...SO` assets) from the content folder, checked at start-up.
//
// Every problem with content - a missing file, bad JSON, a missing or wrong field, a value
// out of range - throws ContentError with a message naming the file and the field. Start-up
// catches it once, logs it and stops with that message: content errors are shipped bugs,
// never something to play on with made-up values.
//
//     // game_properties_so.h (next to the struct, same namespace):
//     struct GamePropertiesSO {
//         float expPerDay = 0;
//         int factoriesCount = 0;
//         std::string note;  // may be left out of the file
//         static constexpr const char* kOptionalFields[] = {"note"};
//     };
//     QM_JSON_RECORD(GamePropertiesSO, expPerDay, factoriesCount, note)
//
//     // its loader (.cpp):
//     void ValidateContent(const GamePropertiesSO& so, const ContentCheck& check) {
//         check.Positive("expPerDay", so.expPerDay);
//         check.Range("factoriesCount", so.factoriesCount, 1, 20);
//     }
//     GamePropertiesSO props = LoadRecord<GamePropertiesSO>(folder, "balance/game_properties.json");
//     std::vector<UpgradeSO> ups = LoadRecordList(folder, "upgrades/upgrades.json", &UpgradeSO::id);
//
//     // start-up:
//     ContentFolder folder(FindContentFolder(options.contentDir));
//     if (!LoadContentOrExplain([&] { hub.LoadAssets(folder); })) return 1;
//
// Reading rules: content_record.h. Checks: content_check.h. Free-form reading: content_reader.h.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/content/content_check.h"
#include "platform/content/content_error.h"
#include "platform/content/content_folder.h"
#include "platform/content/content_reader.h"
#include "platform/content/content_record.h"

namespace qm {

// Reads an already parsed value strictly; `file` is the name for messages.
template <class T>
T ReadContent(const json::Json& value, std::string_view file) {
    T out{};
    content_detail::ReadStrict(value, out, ContentCheck(std::string(file)));
    return out;
}

// A file holding one record (a JSON object).
template <class T>
T LoadRecord(const ContentFolder& folder, std::string_view relativePath) {
    return ReadContent<T>(folder.ReadJson(relativePath), ContentFolder::DisplayName(relativePath));
}

// A file holding a list of records (a JSON array); an empty list is an error.
template <class T>
std::vector<T> LoadRecordList(const ContentFolder& folder, std::string_view relativePath) {
    const std::string file = ContentFolder::DisplayName(relativePath);
    auto list = ReadContent<std::vector<T>>(folder.ReadJson(relativePath), file);
    if (list.empty()) throw ContentError::InFile(file, "the list is empty");
    return list;
}

// The same, and no two records share the same `id`.
template <class T, class Id>
std::vector<T> LoadRecordList(const ContentFolder& folder, std::string_view relativePath, Id T::*id) {
    auto list = LoadRecordList<T>(folder, relativePath);
    ContentCheck(ContentFolder::DisplayName(relativePath)).UniqueIds("", list, id);
    return list;
}

// Runs `load`; a ContentError (or an error of the JSON library that a reader let through)
// becomes one error line ("Cannot start: <message>") and false, so the caller can stop start-up
// cleanly. Other exceptions are bugs and pass through.
bool LoadContentOrExplain(const std::function<void()>& load);

}  // namespace qm

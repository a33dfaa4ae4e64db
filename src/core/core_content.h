#pragma once
// The core's designer files in the content folder:
//   balance/game_properties.json  every GamePropertiesSO field;
//   balance/store.json            the store page the rate button opens.
// Loading is strict: a missing file, a missing, misspelt or mistyped member or a value out of
// range throws ContentError with a message naming the file and the field, and start-up stops
// with that message rather than play on made-up numbers.
#include <string>
#include <string_view>

#include "core/game_properties.h"
#include "platform/json/record_fields.h"

namespace qm {

class ContentCheck;
class ContentFolder;

inline constexpr std::string_view kGamePropertiesFile = "balance/game_properties.json";
inline constexpr std::string_view kStoreSettingsFile = "balance/store.json";

struct StoreSettingsSO {
    std::string storePageUrl;
};
QM_JSON_RECORD(StoreSettingsSO, storePageUrl)

// The ranges the game needs to play (called by the content reader after each record is read).
void ValidateContent(const GamePropertiesSO& so, const ContentCheck& check);
void ValidateContent(const StoreSettingsSO& so, const ContentCheck& check);

GamePropertiesSO LoadGameProperties(const ContentFolder& folder);
StoreSettingsSO LoadStoreSettings(const ContentFolder& folder);

}  // namespace qm

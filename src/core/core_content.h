#pragma once
// Reading the core's designer files from the content folder:
//   balance/game_properties.json  every GamePropertiesSO field, required;
//   balance/store.json            the store page the rate button opens.
// Every problem is one message naming the file and the field, logged as an error. A field
// that is missing, of the wrong type or out of range keeps its built-in value, so a damaged
// file still gives a playable game.
#include <string>
#include <string_view>
#include <vector>

#include "core/game_properties.h"

namespace qm {

inline constexpr std::string_view kGamePropertiesFile = "balance/game_properties.json";
inline constexpr std::string_view kStoreSettingsFile = "balance/store.json";

struct GamePropertiesLoad {
    GamePropertiesSO values;
    std::vector<std::string> errors;
};

// Reads `text` as the balance file called `fileName` in messages.
GamePropertiesLoad ParseGameProperties(std::string_view text, std::string_view fileName = kGamePropertiesFile);
// Reads contentDir/balance/game_properties.json and logs every problem.
GamePropertiesLoad LoadGameProperties(const std::string& contentDir);

struct StoreSettingsLoad {
    std::string storePageUrl;
    std::vector<std::string> errors;
};
StoreSettingsLoad ParseStoreSettings(std::string_view text, std::string_view fileName = kStoreSettingsFile);
StoreSettingsLoad LoadStoreSettings(const std::string& contentDir);

}  // namespace qm

/*
 * Loads the game properties and store settings records and holds the range rules for both. The
 * Load functions only name the record type and its file; the record reader picks the matching
 * ValidateContent overload by type and runs it once the fields are filled.
 */
#include "core/core_content.h"

#include "platform/content/content_loader.h"

namespace qm {

void ValidateContent(const GamePropertiesSO& so, const ContentCheck& check) {
    check.AtLeast("expPerDay", so.expPerDay, 0.0f);
    // A day length serves as a divisor, as in FormatDate, so zero is refused here, while the
    // AtLeast 0 fields accept it.
    check.Positive("secsInOneGameDay", so.secsInOneGameDay);
    check.AtLeast("marketingRequiredLvl", so.marketingRequiredLvl, 1);
    check.AtLeast("trendRequiredLvl", so.trendRequiredLvl, 1);
    check.AtLeast("labRequiredLvl", so.labRequiredLvl, 1);
    check.AtLeast("questsRequiredLvl", so.questsRequiredLvl, 1);
    check.AtLeast("maxSecExit", so.maxSecExit, 0);
    check.AtLeast("withAssistantSecs", so.withAssistantSecs, 0);
    check.AtLeast("crystalPerSec", so.crystalPerSec, 0.0f);
    check.AtLeast("factoriesCount", so.factoriesCount, 1);
    check.AtLeast("maxIngredientsCount", so.maxIngredientsCount, 1);
    check.AtLeast("tapRepairingTime", so.tapRepairingTime, 0.0f);
    // A bottle change of no time would make the income estimate, and every reward scaled by
    // it, infinite.
    check.Positive("switchingBottleTime", so.switchingBottleTime);
    check.Positive("refreshTime", so.refreshTime);
    check.Range("readyForUntruckThreshold", so.readyForUntruckThreshold, 0.0f, 1.0f);
    check.Positive("tapBreakTimerRange.x", so.tapBreakTimerRange.x);
    // The upper end is checked against the lower one: with x = 30, y = 30 passes as a fixed time
    // and y = 29 fails.
    check.AtLeast("tapBreakTimerRange.y", so.tapBreakTimerRange.y, so.tapBreakTimerRange.x);
    check.AtLeast("maxGeneralLevel", so.maxGeneralLevel, 2);
}

void ValidateContent(const StoreSettingsSO& so, const ContentCheck& check) {
    // The address goes to the system's link opener: keep it to store links.
    check.Require(so.storePageUrl.starts_with("https://") || so.storePageUrl.starts_with("market://"),
                  "storePageUrl",
                  "must be an https:// or market:// address, found '" + so.storePageUrl + "'");
}

GamePropertiesSO LoadGameProperties(const ContentFolder& folder) {
    return LoadRecord<GamePropertiesSO>(folder, kGamePropertiesFile);
}

StoreSettingsSO LoadStoreSettings(const ContentFolder& folder) {
    return LoadRecord<StoreSettingsSO>(folder, kStoreSettingsFile);
}

}  // namespace qm

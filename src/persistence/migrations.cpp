// One-time migrations of saves made by older versions. The save's manifest names the ones its
// records have had; a save from before the manifest relies on the preference of each name, 1
// once it ran (or was never needed: a new game starts with all of them set). The preferences
// are still written, for what reads them.
#include <algorithm>

#include "catalogue/factory_sites.h"
#include "core/core_values_manager.h"
#include "persistence/json_data_manager.h"
#include "persistence/json_data_manager_impl.h"
#include "platform/log.h"
#include "platform/store/preference_store.h"

namespace qm {

namespace {

// Old versions kept upgrade levels on fixed scales; this is the scale of each upgrade id.
struct OldScale {
    std::string_view upgradeId;
    float scale;
};
constexpr OldScale kOldTransportScales[] = {{"trucks_speed", 100}, {"trucks_capacity", 200}};
constexpr OldScale kOldFactoryScales[] = {{"production_time", 100}, {"max_lot_count", 100}, {"recipe", 200}};

template <class Scales, class MaxLevelOf>
void Rescale(std::vector<UpgradeEntity>& upgrades, const Scales& scales, MaxLevelOf maxLevelOf) {
    for (auto& upgrade : upgrades) {
        auto it = std::find_if(std::begin(scales), std::end(scales),
                               [&](const OldScale& s) { return s.upgradeId == upgrade.upgradeId; });
        if (it == std::end(scales)) continue;
        int maxLevel = maxLevelOf(upgrade.upgradeId);
        if (maxLevel <= 0) {
            log::Warningf("Upgrade \"{}\" has no definition; its level {} is kept", upgrade.upgradeId,
                          upgrade.upgradeLevel);
            continue;
        }
        float fraction = static_cast<float>(upgrade.upgradeLevel) / it->scale;
        int level = static_cast<int>(fraction * static_cast<float>(maxLevel));
        // Levels start at 1: a low old level must not fall to 0 on a short new scale.
        upgrade.upgradeLevel = std::clamp(level, 1, maxLevel);
    }
}

constexpr std::string_view kMigrations[] = {pref_keys::kMigration125, pref_keys::kMigration131,
                                            pref_keys::kMigration136};

}  // namespace

bool JsonDataManager::MigrationDone(std::string_view key) const {
    if (isNewGame_) return true;
    if (manifestLoaded_) {
        return std::find(manifest_.migrations.begin(), manifest_.migrations.end(), key) !=
               manifest_.migrations.end();
    }
    // Neither the save nor the settings know: a migration run twice would undo the player's work
    // (drinks reset, upgrade levels scaled down again), one left out only keeps old numbers.
    if (!settingsKnewSave_) return true;
    return prefs_.GetInt(key, 0) != 0;
}

void JsonDataManager::ApplyMigrations() {
    auto& hub = *coreValuesManager;
    const bool run125 = !MigrationDone(pref_keys::kMigration125);
    const bool run131 = !MigrationDone(pref_keys::kMigration131);
    const bool run136 = !MigrationDone(pref_keys::kMigration136);
    // From here on the records in memory have had them all; the next full save says so.
    manifest_.migrations.assign(std::begin(kMigrations), std::end(kMigrations));
    for (auto key : kMigrations)
        prefs_.SetInt(key, 1);
    if (run125) {
        log::Info("Migrating the save: drinks of bought factories start afresh");
        for (auto& factory : hub.factoryEntities) {
            if (!factory.isBought) continue;
            const auto* site = FindSite(factory.id);
            DrinkEntity drink;
            drink.colorsIds = {std::string(kDefaultColorIdText), std::string(kDefaultColorIdText)};
            drink.drinkPackagingId = std::string(kDefaultPackagingIdText);
            drink.drinkTypeId =
                site ? site->factoryDrinkType.drinkTypeObjectId : factory.drinkEntity.drinkTypeId;
            // A zero colour would draw the liquid invisible.
            drink.fluidColor = content.defaultFluidColor;
            factory.drinkEntity = std::move(drink);
        }
        // The lab record is rebuilt from the live items at every save, so mark those too.
        auto& entries = hub.labEntity.elementEntities;
        for (std::size_t i = 0; i < entries.size() && i < 2; ++i)
            entries[i].isResearched = true;
        if (content.labElements) {
            for (std::size_t i = 0; i < content.labElements->size() && i < 2; ++i) {
                (*content.labElements)[i].isResearched = true;
            }
        }
    }
    if (run131) {
        log::Info("Migrating the save: music and sounds on");
        hub.coreDataValues.isMusicEnable = true;
        hub.coreDataValues.isSoundsEnable = true;
    }
    if (run136) {
        log::Info("Migrating the save: upgrade levels to the current scales");
        Rescale(hub.transportEntity.upgradeEntities, kOldTransportScales,
                [&](std::string_view id) { return LogisticUpgradeMaxLevel(id); });
        for (auto& factory : hub.factoryEntities) {
            Rescale(factory.upgradeEntities, kOldFactoryScales,
                    [&](std::string_view id) { return FactoryUpgradeMaxLevel(id); });
        }
    }
}

}  // namespace qm

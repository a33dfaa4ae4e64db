// One-time migrations of saves made by older versions, each keyed by a preference that is 1
// once it has run (or was never needed: a new game starts with all of them set).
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

}  // namespace

void JsonDataManager::ApplyMigrations() {
    auto& hub = *coreValuesManager;
    if (isNewGame_) {
        prefs_.SetInt(pref_keys::kMigration125, 1);
        prefs_.SetInt(pref_keys::kMigration131, 1);
        prefs_.SetInt(pref_keys::kMigration136, 1);
        return;
    }
    if (prefs_.GetInt(pref_keys::kMigration125, 0) == 0) {
        prefs_.SetInt(pref_keys::kMigration125, 1);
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
    if (prefs_.GetInt(pref_keys::kMigration131, 0) == 0) {
        prefs_.SetInt(pref_keys::kMigration131, 1);
        log::Info("Migrating the save: music and sounds on");
        hub.coreDataValues.isMusicEnable = true;
        hub.coreDataValues.isSoundsEnable = true;
    }
    if (prefs_.GetInt(pref_keys::kMigration136, 0) == 0) {
        prefs_.SetInt(pref_keys::kMigration136, 1);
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

// Factory records at start: first-run records, reconciliation with the town's factories,
// construction finished while away, default drinks, upgrades, taps and storage order.
#include <algorithm>
#include <numeric>
#include <set>

#include "catalogue/factory_sites.h"
#include "catalogue/upgrade_catalogue.h"
#include "core/core_values_manager.h"
#include "persistence/json_data_manager.h"
#include "persistence/json_data_manager_impl.h"
#include "persistence/save_file_names.h"
#include "persistence/tutor_steps_access.h"
#include "platform/log.h"
#include "platform/random.h"

namespace qm {

namespace {
// CheckTaps resizes to this count and then indexes tap 0 without a check, so the count must stay
// at least 1. Changing it makes CheckTaps replace the taps of existing saves, bought ones
// included.
constexpr int kTapsPerFactory = 3;
// Matters only when a record is created: its first tap starts unbought. CheckTaps, which
// ReconcileFactories runs, marks tap 0 bought for this factory too.
constexpr std::string_view kFirstFactoryWithoutTap = "factory_1";
}  // namespace

FactoryEntity JsonDataManager::SetupNewFactoryEntity(std::string_view factoryId) {
    FactoryEntity factory;
    factory.id = std::string(factoryId);
    factory.level = 1;
    factory.isAvailable = true;
    factory.criticalOverload = 90;
    if (content.upgrades) {
        for (const auto& t : content.upgrades->factoryUpgrades)
            factory.upgradeEntities.push_back({t.upgradeId, 1, 0, 0});
    }
    factory.tapEntities.assign(kTapsPerFactory, TapEntity{});
    if (factoryId != kFirstFactoryWithoutTap) factory.tapEntities[0].isBought = true;
    // PrepareFactoriesRecords and ReconcileFactories append the record after this call returns, so
    // only the first factory of a fresh list finds the list empty. Appending first would lose the
    // early breakdown.
    if (coreValuesManager && coreValuesManager->factoryEntities.empty()) {
        // The very first factory's first breakdown comes early, so the player meets it soon.
        float lower = coreValuesManager->gameProperties.tapBreakTimerRange.x;
        // With a lower bound of 100, the timer lands between 80 and 120.
        factory.tapEntities[0].breakingTimer = random_.Range(0.8f, 1.2f) * lower;
    }
    return factory;
}

// Replaces the whole drink, so the price and anything else not set here return to the DrinkEntity
// defaults. With a null type the id stays empty, and CheckDrink tries again the next time it runs.
void JsonDataManager::DefaultDrink(FactoryEntity& factory, const DrinkTypeObject* type) const {
    DrinkEntity drink;
    drink.colorsIds = {std::string(kDefaultColorIdText), std::string(kDefaultColorIdText)};
    drink.drinkPackagingId = std::string(kDefaultPackagingIdText);
    drink.fluidColor = content.defaultFluidColor;
    if (type) {
        drink.drinkTypeId = type->id;
        drink.drinkPackagingEntities = PackagingEntitiesOf(*type);
    } else {
        log::Errorf("Factory {} has no drink type in the catalogue; it keeps no drink", factory.id);
    }
    factory.drinkEntity = std::move(drink);
}

// Handles only a record with no type id. An id that is filled in but unknown is left to
// CheckDrinkParts, which therefore runs second.
void JsonDataManager::CheckDrink(FactoryEntity& factory) {
    if (!factory.drinkEntity.drinkTypeId.empty()) return;
    const auto* site = FindSite(factory.id);
    DefaultDrink(factory, site ? SiteDrinkType(*site) : nullptr);
}

void JsonDataManager::CheckDrinkParts(FactoryEntity& factory) {
    auto& drink = factory.drinkEntity;
    const auto* type = FindDrinkType(drink.drinkTypeId);
    if (!type) {
        // The saved type left the catalogue: the factory's own type is the only one it can make.
        log::Warningf("Drink type \"{}\" of {} is not in the catalogue; the factory gets its default drink",
                      drink.drinkTypeId, factory.id);
        const auto* site = FindSite(factory.id);
        DefaultDrink(factory, site ? SiteDrinkType(*site) : nullptr);
        // The default drink already has its packaging and exactly two colours, so the checks below
        // have nothing to add.
        return;
    }
    log::Info(type->id);
    bool packagingExists = std::any_of(type->drinkPackagings.begin(), type->drinkPackagings.end(),
                                       [&](const auto& p) { return p.id == drink.drinkPackagingId; });
    // The colours are reset together with the packaging, so colours chosen for a packaging that is
    // gone are not carried over to the default one.
    if (!packagingExists) {
        drink.drinkPackagingId = std::string(kDefaultPackagingIdText);
        drink.colorsIds = {std::string(kDefaultColorIdText), std::string(kDefaultColorIdText)};
    }
    // The creator reads exactly a prime and a secondary colour.
    if (drink.colorsIds.size() != 2) {
        // Surviving entries keep their place: one saved colour gains a default secondary, and of
        // three the first two remain. Resizing fills only new slots, so the loop below replaces
        // kept entries that are blank.
        drink.colorsIds.resize(2, std::string(kDefaultColorIdText));
        for (auto& id : drink.colorsIds) {
            if (id.empty()) id = std::string(kDefaultColorIdText);
        }
    }
}

// Matches by upgrade id alone: a surviving record keeps its level, and a missing one is appended
// at level 1, so the order can differ from the templates. An empty template list removes every
// upgrade.
void JsonDataManager::CheckNewUpgrades(std::vector<UpgradeEntity>& upgrades,
                                       const std::vector<UpgradeEntity>& templates) {
    auto hasTemplate = [&](const UpgradeEntity& u) {
        return std::any_of(templates.begin(), templates.end(),
                           [&](const auto& t) { return t.upgradeId == u.upgradeId; });
    };
    std::erase_if(upgrades, [&](const UpgradeEntity& u) { return !hasTemplate(u); });
    for (const auto& t : templates) {
        bool present = std::any_of(upgrades.begin(), upgrades.end(),
                                   [&](const auto& u) { return u.upgradeId == t.upgradeId; });
        if (present) continue;
        upgrades.push_back({t.upgradeId, 1, 0, 0});
        log::Info("Added new upgrade " + t.upgradeId);
    }
}

void JsonDataManager::CheckTaps(FactoryEntity& factory) {
    // A wrong count discards the saved taps entirely instead of padding or trimming them. It also
    // guarantees that index 0 below exists.
    if (factory.tapEntities.size() != kTapsPerFactory)
        factory.tapEntities.assign(kTapsPerFactory, TapEntity{});
    for (auto& tap : factory.tapEntities) {
        tap.isSwitching = false;
        // Each tap draws its own factor, so taps saved at the same point resume at different ones.
        // A timer of 4 with a factor of 0.25 resumes at 1; zero stays zero.
        tap.fillingTimer *= random_.Range(0.0f, 1.0f);
    }
    factory.tapEntities[0].isBought = true;
}

// Draws the storage order once: a list that already has entries is kept as it is, so the shuffle
// survives later starts.
void JsonDataManager::CheckStorage(FactoryEntity& factory) {
    if (!factory.storageBoxesIndexes.empty()) return;
    int maxLevel = FactoryUpgradeMaxLevel(kMaxLotCountUpgrade);
    // The size below is maxLevel - 1. A level of 0 would turn -1 into an enormous unsigned size,
    // and a level of 1 would leave no places.
    if (maxLevel < 2) {
        log::Warningf("No storage places for {}: the upgrade \"{}\" has no maximum level", factory.id,
                      kMaxLotCountUpgrade);
        return;
    }
    // A maximum level of 5 gives the indexes 0 to 3 in random order.
    factory.storageBoxesIndexes.resize(static_cast<std::size_t>(maxLevel - 1));
    std::iota(factory.storageBoxesIndexes.begin(), factory.storageBoxesIndexes.end(), 0);
    random_.Shuffle(factory.storageBoxesIndexes);
}

void JsonDataManager::PrepareFactoriesRecords() {
    auto& hub = *coreValuesManager;
    FactoryEntitiesHolder holder;
    auto status = LoadRecord(save_files::kFactories, holder);
    if (HasRecord(status)) {
        hub.factoryEntities = std::move(holder.mFactories);
        ReconcileFactories();
        return;
    }
    hub.factoryEntities.clear();
    if (!content.factorySites) return;
    const auto& sites = content.factorySites->sites;
    for (std::size_t i = 0; i < sites.size(); ++i) {
        auto factory = SetupNewFactoryEntity(sites[i].mId);
        // Numbers start at 1, and ReconcileFactories relies on that when it looks for factory 1 to
        // close its tutorial step.
        factory.factoryNumber = static_cast<int>(i) + 1;
        hub.factoryEntities.push_back(std::move(factory));
        CheckDrink(hub.factoryEntities.back());
        CheckDrinkParts(hub.factoryEntities.back());
    }
    if (!hub.factoryEntities.empty()) hub.factoryEntities.front().isAvailable = true;
}

// The load status is not examined: LoadRecord fills the holder only after a successful parse, so
// otherwise reconciliation starts from a default holder and creates records from the sites.
void JsonDataManager::ReadFactoriesData() {
    FactoryEntitiesHolder holder;
    LoadRecord(save_files::kFactories, holder);
    coreValuesManager->factoryEntities = std::move(holder.mFactories);
    ReconcileFactories();
    SaveFactoriesData();
}

// Order matters: stale and repeated records go first, then missing sites get records, so the loop
// at the end advances construction and repairs contents for old and new factories alike.
void JsonDataManager::ReconcileFactories() {
    auto& factories = coreValuesManager->factoryEntities;
    const float away = SecondsAway();
    builtWhileAway_.clear();

    std::set<std::string, std::less<>> seen;
    std::erase_if(factories, [&](const FactoryEntity& f) {
        if (!FindSite(f.id)) {
            log::Warning("Factory with " + f.id + " id does not exist anymore");
            return true;
        }
        // The set is captured by reference and fills as records are visited, so the first record
        // of an id wins. It then tells the next step which sites already have one.
        if (!seen.insert(f.id).second) {
            log::Warning("Factory with " + f.id + " id is saved twice; the second record is dropped");
            return true;
        }
        return false;
    });
    if (content.factorySites) {
        for (const auto& site : content.factorySites->sites) {
            if (seen.count(site.mId)) continue;
            factories.push_back(SetupNewFactoryEntity(site.mId));
            log::Warning("Add new factory with " + site.mId);
        }
    }

    const std::vector<UpgradeEntity> noTemplates;
    const auto& templates = content.upgrades ? content.upgrades->factoryUpgrades : noTemplates;
    for (auto& factory : factories) {
        if (factory.isBuilding) {
            // Taken before the subtraction because it is the moment within the absence when
            // building ended. With 120 seconds left and 600 away, 120 is stored, and
            // UpdateGameValuesAfterExit credits 480 seconds of work.
            const float leftBefore = std::max(0.0f, factory.timerForBuildLeft);
            factory.timerForBuildLeft -= away;
            // The comparison is strict: a timer landing exactly on 0 leaves the factory still
            // under construction.
            if (factory.timerForBuildLeft < 0) {
                builtWhileAway_[factory.id] = leftBefore;
                if (factory.factoryNumber == 1) {
                    SetTutor(TutorsType::firstFactorySkipBuilding, true);
                    if (tutorManager) tutorManager->CloseTutor(TutorsType::firstFactorySkipBuilding);
                }
                factory.isBuilding = false;
                factory.isBought = true;
                factory.timerForBuildLeft = 0;
            }
        }
        CheckDrink(factory);
        CheckDrinkParts(factory);
        CheckNewUpgrades(factory.upgradeEntities, templates);
        CheckTaps(factory);
        CheckStorage(factory);
    }
}

}  // namespace qm

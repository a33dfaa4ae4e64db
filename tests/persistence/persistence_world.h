/*
 * Links a hub, a game manager, a data manager and a welcome screen into a working set over fixed
 * test content, so that tests can save and load without a disk. The constructor fills the
 * catalogues and joins the managers by raw pointers to its own members; Start then loads the
 * preferences and prepares the records. After that, tests change records through the hub or the
 * helpers and save through the data manager. Two Worlds over one store share nothing else, as each
 * has its own clock and random numbers. ReadSaved and WriteSaved reach a single file directly.
 */
#pragma once
// One start of the game as far as the save files are concerned: the hub, the game manager, a
// small catalogue of drinks, sites, upgrades, research items and every tutorial step, the
// persistence manager and the welcome-back screen, over an in-memory data folder that
// outlives it. Making a second World over the same files is the next start of the app.
#include <memory>

#include "catalogue/factory_sites.h"
#include "catalogue/upgrade_catalogue.h"
#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "persistence/fault_file_store.h"
#include "persistence/json_data_manager.h"
#include "persistence/save_file_names.h"
#include "persistence/welcome_screen_manager.h"
#include "platform/datetime.h"
#include "platform/random.h"
#include "platform/store/preference_store.h"
#include "records/record_text.h"

namespace qm::testing {

// 2026-03-01 12:00:00 UTC.
inline DateTime StartMoment() {
    return DateTime{1772366400, 0};
}

class World {
public:
    explicit World(FaultFileStore& store, DateTime now = StartMoment(), std::uint64_t seed = 7)
        : files(store),
          prefs(store),
          clock(now),
          random(seed),
          game(clock),
          data(store, prefs, clock, random),
          welcome(hub, game, random) {
        BuildContent();
        game.coreValuesManager = &hub;
        hub.jsonDataManager = &data;
        data.coreValuesManager = &hub;
        data.gameManager = &game;
        data.welcomeScreenManager = &welcome;
        data.content.factorySites = &sites;
        data.content.upgrades = &upgrades;
        data.content.labElements = &lab;
        // Casts the values 0 to 35 straight to the enum; if the enum grows, this bound has to grow
        // too, or the new steps are left out.
        for (int i = 0; i < 36; ++i)
            data.content.tutorSteps.push_back(static_cast<TutorsType>(i));
        data.content.defaultFluidColor = {0.5f, 0.7f, 1, 1};
        data.content.questTiming = {{30, 90}, 3};
    }
    // A copy would hold pointers to the members of the World it was copied from. Deleting the copy
    // also rules out a move.
    World(const World&) = delete;

    void Start() {
        // The data manager holds a reference to these preferences, so they are loaded before it
        // prepares the records.
        prefs.Load();
        data.PrepareData();
    }

    // The site list, drinks and upgrades the tests reason about.
    void BuildContent() {
        auto& drinks = hub.drinkElements;
        auto type = [](std::string id, std::vector<std::string> packagings) {
            DrinkTypeObject t;
            t.id = std::move(id);
            for (auto& p : packagings)
                t.drinkPackagings.push_back(DrinkPackagingSO{p});
            return t;
        };
        drinks.allDrinkTypes = {type("water", {"a", "b"}), type("soda", {"a", "b", "c"})};
        for (const char* id : {"lemon", "orange", "mint", "ginger"})
            drinks.allIngredients.push_back({id});
        for (const char* id : {"color_default", "color_red"}) {
            PackagingColorSO c;
            c.id = id;
            drinks.allPackagingsColors.push_back(c);
        }
        PackagingLabelSO label;
        label.id = "label_star";
        drinks.allLabels.push_back(label);
        for (const char* id : {"custom_prime_color", "custom_sec_color", "custom_label_1"}) {
            CustomizationSlotSO s;
            s.id = id;
            drinks.allSlots.push_back(s);
        }
        auto site = [](std::string id, std::string drinkType) {
            FactorySiteSO s;
            s.mId = std::move(id);
            s.factoryDrinkType.drinkTypeObjectId = std::move(drinkType);
            return s;
        };
        sites.sites = {site("factory_1", "water"), site("factory_2", "soda"), site("factory_3", "water")};
        auto def = [](std::string id, int maxLevel) {
            UpgradeSO u;
            u.upgradeId = std::move(id);
            u.maxLevel = maxLevel;
            return u;
        };
        upgrades.factoryUpgradesSo = {def("recipe", 100), def("production_time", 60),
                                      def("max_lot_count", 40)};
        upgrades.logisticUpgradesSo = {def("trucks_count", 20), def("trucks_speed", 50),
                                       def("trucks_capacity", 50)};
        // The entries are made from the definitions, so their ids and order always match.
        for (const auto& u : upgrades.factoryUpgradesSo)
            upgrades.factoryUpgrades.push_back({u.upgradeId, 1, 0, 0});
        for (const auto& u : upgrades.logisticUpgradesSo)
            upgrades.transportUpgrades.push_back({u.upgradeId, 1, 0, 0});
        const char* ingredients[] = {"lemon", "orange", "mint", "ginger"};
        for (int i = 0; i < 4; ++i) {
            LabElementSO e;
            e.id = std::string("lab_") + ingredients[i];
            e.researchingIngredientId = ingredients[i];
            // Points into the ingredient vector, so all ingredients must be in before this loop.
            // Adding one later could move the vector's storage and leave these pointers dangling.
            e.researchingIngredient = &drinks.allIngredients[static_cast<std::size_t>(i)];
            lab.push_back(e);
        }
        // The offline tests count on this value: one tap with 2 s of filling has a cycle of 2 + 2
        // x 0.5 = 3 s.
        hub.gameProperties.switchingBottleTime = 0.5f;
        hub.gameProperties.withAssistantSecs = 36000;
        hub.gameProperties.tapBreakTimerRange = {100, 200};
    }

    // Returns null for an unknown id. The pointer leads into the hub's vector and is good only
    // until that vector grows or is replaced.
    FactoryEntity* Factory(std::string_view id) {
        for (auto& f : hub.factoryEntities) {
            if (f.id == id) return &f;
        }
        return nullptr;
    }
    // False means either not viewed or that there is no record of this step.
    bool Tutor(TutorsType type) const {
        for (const auto& t : hub.tutorsHolder.tutorEntities) {
            if (t.type == type) return t.isViewed;
        }
        return false;
    }
    void SetTutor(TutorsType type, bool viewed) {
        for (auto& t : hub.tutorsHolder.tutorEntities) {
            if (t.type == type) t.isViewed = viewed;
        }
    }

    // Members are built in this order, whatever the constructor's list says: the clock comes
    // before the game, and the hub, game and random numbers before the managers that take them.
    // The store is only referred to and must outlive the World.
    FaultFileStore& files;
    PreferenceStore prefs;
    ManualClock clock;
    Random random;
    CoreValuesManager hub;
    GameManager game;
    FactorySitesCatalogue sites;
    UpgradeCatalogue upgrades;
    std::vector<LabElementSO> lab;
    JsonDataManager data;
    WelcomeScreenManager welcome;
};

// A saved record as the next start reads it.
template <class Record>
Record ReadSaved(const FaultFileStore& files, std::string_view name) {
    // A missing file gives a default record and no error, so a check is only telling when it
    // expects a value other than the default. The map is read directly, so failReads has no effect
    // here.
    Record record{};
    auto it = files.files.find(name);
    if (it != files.files.end()) FromSaveText(it->second, record);
    return record;
}

template <class Record>
void WriteSaved(FaultFileStore& files, std::string_view name, const Record& record) {
    // Writing to the map directly leaves the change count alone and works even when the store is
    // set to fail.
    files.files[std::string(name)] = ToSaveText(record);
}

}  // namespace qm::testing

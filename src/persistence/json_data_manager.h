#pragma once
// The persistence manager: prepares the whole game state at start (reading every save file or
// creating its first-run record, reconciling the records with the shipped content, migrating
// old saves), writes the records back at the save moments, and works out what the factories
// earned while the app was closed.
//
// One instance lives in the main scene; other code that has no reference reaches it through
// Instance(). Everything runs on the main thread.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/factory_name.h"
#include "persistence/catalogue/lab_element_so.h"
#include "persistence/save_store.h"
#include "platform/math.h"
#include "records/record_text.h"
#include "records/records.h"

namespace qm {

class Clock;
class CoreValuesManager;
class FileStore;
class GameManager;
class LinkCheck;
class PreferenceStore;
class Random;
class TutorStepsAccess;
class WelcomeScreenManager;
struct FactorySitesCatalogue;
struct FactorySiteSO;
struct DrinkTypeObject;
struct UpgradeCatalogue;

// Quest balance values the preparation and the offline catch-up need.
struct QuestTiming {
    Vec2 timeWaitingRange{30, 90};  // seconds between two offered quests (x..y)
    int maxQuests = 3;              // most quests offered at once
};

// Designer content consulted while preparing. Pointers are owned by the game's loaders and
// outlive the manager; the lab elements carry live state.
struct PersistenceContent {
    const FactorySitesCatalogue* factorySites = nullptr;  // the town's factories, scene order
    const UpgradeCatalogue* upgrades = nullptr;           // templates and definitions
    std::vector<LabElementSO>* labElements = nullptr;     // the research list, research order
    std::vector<TutorsType> tutorSteps;                   // the tutorial's steps, list order
    Color defaultFluidColor{0.55f, 0.8f, 1.0f, 1.0f};     // liquid of a new drink
    QuestTiming questTiming;
};

// Work of other subsystems that preparation runs in its fixed order, and the app's hooks
// around saving. The composition root wires them; the hooks of features the game does not
// have yet are optional and skipped while empty (the feature makes its hook required).
struct PreparationHooks {
    std::function<void()> initializeAll;           // wire the hub and the managers to each other
    std::function<void()> prepareFactories;        // bind each town factory to its record
    std::function<void()> makePrices;              // ingredient and slot prices, then drink prices
    std::function<void()> checkAds;                // optional: a returning player's ad offers (no offers yet)
    std::function<void()> startSound;              // the switches apply, the main theme starts
    std::function<void()> resumeLabResearch;       // the laboratory picks up its research
    std::function<void()> prepareUpgrades;         // apply every upgrade to its record
    std::function<void()> checkDayReward;          // the daily bonus and its button
    std::function<void(bool isNewGame)> startAds;  // optional: the ad-offer loop (not in the game yet)
    std::function<void()> generateQuest;           // one new quest on the board
    // Optional: local notifications around pause and quit saves, and the plug-in told the app
    // is back (no notification manager yet).
    std::function<void()> prepareAllNotifications;
    std::function<void()> notifyResumed;
    std::function<void()> quitApp;
    // Tells the player that progress cannot be saved (why, in a few words); once, until a save
    // succeeds again. Saving is still tried at every save moment.
    std::function<void(const std::string& reason)> savingFailed;
};

// The preference keys of this manager.
namespace pref_keys {
inline constexpr std::string_view kFirstRun = "firstRun";
inline constexpr std::string_view kMigration125 = "1.2.5";
inline constexpr std::string_view kMigration131 = "1.3.1";
inline constexpr std::string_view kMigration136 = "1.3.6";
}  // namespace pref_keys

// What the offline catch-up credits for one factory, from its record.
double OfflineFactoryIncome(const FactoryEntity& factory, float seconds, float switchingBottleTime);

class JsonDataManager {
public:
    JsonDataManager(FileStore& files, PreferenceStore& prefs, const Clock& clock, Random& random);
    ~JsonDataManager();
    JsonDataManager(const JsonDataManager&) = delete;
    JsonDataManager& operator=(const JsonDataManager&) = delete;

    // The instance of the running scene, or nullptr.
    static JsonDataManager* Instance();

    // ---- wiring ----
    // The hub, the game manager and the welcome screen are handed over by the initializeAll
    // hook, first thing of the preparation.
    CoreValuesManager* coreValuesManager = nullptr;
    GameManager* gameManager = nullptr;
    WelcomeScreenManager* welcomeScreenManager = nullptr;
    TutorStepsAccess* tutorManager = nullptr;
    PersistenceContent content;
    PreparationHooks hooks;
    // Before preparation: the tutorial, the content and the hooks of the game's subsystems.
    void CheckLinks(LinkCheck& check) const;

    // ---- state shared with the game ----
    float exitTime = 0;             // seconds away worked out by this start's catch-up
    bool isReseting = false;        // progress was wiped: nothing is saved any more
    bool isAfterLoseFocus = false;  // the app came back from the background at least once

    // ---- one record ----
    template <class Record>
    void SaveEntity(const Record& record, std::string_view fileName) {
        CommitOne(fileName, ToSaveText(record));
    }

    // ---- preparation ----
    void PrepareData();
    bool IsNewGame() const { return isNewGame_; }
    FactoryEntity SetupNewFactoryEntity(std::string_view factoryId);
    void CheckDrink(FactoryEntity& factory);
    void CheckDrinkParts(FactoryEntity& factory);
    void ReadFactoriesData();
    static void CheckNewUpgrades(std::vector<UpgradeEntity>& upgrades,
                                 const std::vector<UpgradeEntity>& templates);
    void CheckTaps(FactoryEntity& factory);
    void CheckStorage(FactoryEntity& factory);
    void ReadLabData();
    void ReadCustomizationData();
    void ReadTutorsData();
    void ApplyMigrations();

    // ---- saving ----
    void SaveAllData();
    void SaveFactoriesData();
    void SaveLabData();
    void SaveCustomizationData();
    void SaveTutorsData();
    void SaveGeneralData();
    void SaveTransportData();
    void DeleteAllFiles();
    void ResetProgress();

    // ---- save moments ----
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();
    void SaveBeforeMiniGame();

    // ---- time away ----
    void UpdateGameValuesAfterExit();

private:
    // Reading and first-run records, in preparation order.
    void PrepareGeneral();
    void PrepareFactoriesRecords();
    void ReconcileFactories();
    void PrepareTransport();
    void PrepareCoreValues();
    void PrepareLaboratory();
    void PrepareCustomization();
    void PrepareTutors();
    void PrepareQuests();
    void NoteLostSettings();
    void PrepareManifest();
    bool MigrationDone(std::string_view key) const;
    void NoteSaveResult(bool saved);
    void MergeLab(const LabEntity& saved);
    void MergeCustomization(const CustomizationEntity& saved);
    void FixUpTutors();

    template <class Record>
    LoadStatus LoadRecord(std::string_view fileName, Record& record);
    // Seconds from the saved exit time to now: 0 when the clock went back or the text is unreadable.
    float SecondsAway(bool* readable = nullptr) const;
    void SetTutor(TutorsType type, bool status);
    bool TutorViewed(TutorsType type) const;

    // Building what the save operations write.
    void RebuildFactoryPackagings();
    void RebuildLabEntity();
    void RebuildCustomizationEntity();
    std::vector<SaveFileText> AllFilesTexts();
    bool CanSave(std::string_view what) const;
    void CommitOne(std::string_view fileName, std::string text);

    // Content lookups (nullptr when absent).
    const FactorySiteSO* FindSite(std::string_view factoryId) const;
    const DrinkTypeObject* FindDrinkType(std::string_view drinkTypeId) const;
    const DrinkTypeObject* SiteDrinkType(const FactorySiteSO& site) const;
    int FactoryUpgradeMaxLevel(std::string_view upgradeId) const;
    int LogisticUpgradeMaxLevel(std::string_view upgradeId) const;
    void DefaultDrink(FactoryEntity& factory, const DrinkTypeObject* type) const;

    SaveStore store_;
    PreferenceStore& prefs_;
    const Clock& clock_;
    Random& random_;
    bool isNewGame_ = false;
    SaveManifest manifest_;
    bool manifestLoaded_ = false;    // this save says which migrations it has had
    bool settingsKnewSave_ = false;  // the settings had "firstRun" when this start began
    bool saveProblemShown_ = false;
    bool preparing_ = false;
    bool tutorsLoaded_ = false;
    std::vector<std::pair<TutorsType, bool>> tutorChangesBeforeLoad_;
    // Factories whose construction ended while away: seconds into the absence when it ended,
    // so that they earn only from then on.
    std::map<std::string, float, std::less<>> builtWhileAway_;
};

}  // namespace qm

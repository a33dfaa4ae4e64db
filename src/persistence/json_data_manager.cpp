/*
 * Runs the start of the game: loads the save records into the hub or makes new ones, then calls
 * the hooks of the other systems and writes everything back as one save. PrepareData sets the
 * order, and the Prepare methods it calls depend on it, since later ones use what earlier ones put
 * in the hub. The remaining methods are lookups in the hub and the content lists, which return
 * borrowed pointers or neutral values when nothing matches. Tutorial state goes through
 * tutorManager when there is one, otherwise straight to the hub's records.
 */
#include "persistence/json_data_manager.h"

#include <algorithm>
#include <cmath>

#include "catalogue/factory_sites.h"
#include "catalogue/upgrade_catalogue.h"
#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "persistence/json_data_manager_impl.h"
#include "persistence/save_file_names.h"
#include "persistence/tutor_steps_access.h"
#include "platform/app/link_check.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store/file_store.h"
#include "platform/store/preference_store.h"

namespace qm {

namespace {
JsonDataManager* gInstance = nullptr;
// A hundred years of play.
constexpr float kMaxPlaySeconds = 100.0f * 365 * 86400;
}  // namespace

JsonDataManager::JsonDataManager(FileStore& files, PreferenceStore& prefs, const Clock& clock, Random& random)
    : store_(files), prefs_(prefs), clock_(clock), random_(random) {
    // The manager made last is the one Instance returns.
    gInstance = this;
}

JsonDataManager::~JsonDataManager() {
    // With two managers alive, destroying the older one must not take away the newer one's
    // registration.
    if (gInstance == this) gInstance = nullptr;
}

// The hooks checkAds and startAds and the gameManager are not required here; PrepareData tests
// each before use, so the game starts without them.
void JsonDataManager::CheckLinks(LinkCheck& check) const {
    check.Require("tutorManager", tutorManager)
        .Require("content.factorySites", content.factorySites)
        .Require("content.upgrades", content.upgrades)
        .Require("content.labElements", content.labElements)
        .Require("hooks.initializeAll", hooks.initializeAll)
        .Require("hooks.prepareFactories", hooks.prepareFactories)
        .Require("hooks.makePrices", hooks.makePrices)
        .Require("hooks.startSound", hooks.startSound)
        .Require("hooks.prepareUpgrades", hooks.prepareUpgrades)
        .Require("hooks.generateQuest", hooks.generateQuest)
        .Require("hooks.checkDayReward", hooks.checkDayReward)
        .Require("hooks.resumeLabResearch", hooks.resumeLabResearch)
        .Require("hooks.quitApp", hooks.quitApp)
        .Require("hooks.savingFailed", hooks.savingFailed);
}

JsonDataManager* JsonDataManager::Instance() {
    return gInstance;
}

void JsonDataManager::PrepareData() {
    // Runs ahead of the hub test, so a hub that this hook wires up is still found.
    if (hooks.initializeAll) hooks.initializeAll();
    if (!coreValuesManager) {
        log::Error("PrepareData: no hub is wired; nothing is prepared");
        return;
    }
    auto& hub = *coreValuesManager;
    preparing_ = true;
    // While this is false, SetTutor queues its changes. Clearing the queue drops what an earlier
    // preparation may have left in it.
    tutorsLoaded_ = false;
    tutorChangesBeforeLoad_.clear();
    log::Infof("Data folder: {}", store_.Files().Describe());
    // Goes before AnyPresent and the first LoadRecord, so both see the files as recovery leaves
    // them.
    store_.Recover(save_files::kSaveFiles);

    // Has to be read before NoteLostSettings, which sets this very key; afterwards the answer
    // would be true in all cases.
    settingsKnewSave_ = prefs_.HasKey(pref_keys::kFirstRun);
    if (!settingsKnewSave_) NoteLostSettings();
    log::Info("PREPARE DATA METHOD");

    PrepareManifest();
    // Comes before the other records because it sets isNewGame_ and the exit time; SecondsAway
    // called any earlier would measure from whatever the hub held before.
    PrepareGeneral();
    hub.gameProperties.maxSecExit = hub.gameProperties.withAssistantSecs;
    PrepareFactoriesRecords();
    PrepareTransport();
    PrepareCoreValues();
    PrepareLaboratory();
    PrepareCustomization();
    PrepareTutors();
    PrepareQuests();

    if (hooks.prepareFactories) hooks.prepareFactories();
    ApplyMigrations();
    if (hooks.makePrices) hooks.makePrices();
    if (!TutorViewed(TutorsType::firstFactoryBuild) && tutorManager) {
        tutorManager->TryShowTutor(TutorsType::firstFactoryBuild);
    }
    if (!isNewGame_ && hooks.checkAds) hooks.checkAds();
    if (hooks.startSound) hooks.startSound();
    if (hooks.resumeLabResearch) hooks.resumeLabResearch();
    if (gameManager) gameManager->PrepareGeneral();
    if (hooks.prepareUpgrades) hooks.prepareUpgrades();
    if (hooks.checkDayReward) hooks.checkDayReward();
    if (hooks.startAds) hooks.startAds(isNewGame_);
    // Time away counts only for a returning player who has already seen the first factory open;
    // others start without the catch-up.
    if (!isNewGame_ && TutorViewed(TutorsType::firstFactoryOpen)) UpdateGameValuesAfterExit();

    // Everything read, made or reconciled above is written as one save, stamped now: a start
    // that is cut short afterwards must not count the same absence twice (construction
    // timers and quests were already advanced by it).
    preparing_ = false;
    SaveAllData();
}

// A fresh installation is one without save files; the settings alone cannot tell, since they
// can be lost, damaged or erased (the settings screen's reset) while the save is whole.
void JsonDataManager::NoteLostSettings() {
    prefs_.SetInt(pref_keys::kFirstRun, 1);
    prefs_.Save();
    // The key is written for a fresh installation too; only existing save files turn it into a
    // warning. Whether the game is new is decided later, by general.json.
    if (store_.AnyPresent(save_files::kSaveFiles)) {
        log::Warningf(
            "The settings do not know this installation (lost, damaged or erased); the save in {} "
            "is kept and loaded",
            store_.Files().Describe());
    }
}

void JsonDataManager::PrepareManifest() {
    // Reset first, so that a failed load leaves defaults and not the manifest of an earlier
    // preparation.
    manifest_ = SaveManifest{};
    manifestLoaded_ = HasRecord(LoadRecord(save_files::kManifest, manifest_));
}

void JsonDataManager::PrepareGeneral() {
    auto& hub = *coreValuesManager;
    auto now = FormatDateTime(clock_.Now());
    GeneralEntity general;
    auto status = LoadRecord(save_files::kGeneral, general);
    // Only a missing file makes a new game. With any other status that brings no record, the
    // values below start afresh, but the player is still treated as returning.
    isNewGame_ = status == LoadStatus::Missing;
    if (HasRecord(status)) {
        // Date and play time belong together: keeping the old time with a start date of today
        // would push the calculated date into the future.
        if (general.firstGameDate.empty()) {
            general.firstGameDate = now;
            general.totalGameTime = 0;
        }
        // The calendar adds this to a date: beyond a lifetime of play it is damage, not play.
        if (!(general.totalGameTime >= 0 && general.totalGameTime <= kMaxPlaySeconds)) {
            log::Warningf("general.json: totalGameTime {} is outside 0..{} seconds; held to that range",
                          general.totalGameTime, kMaxPlaySeconds);
            // NaN fails both comparisons above and so gets here, but std::clamp would pass it on
            // unchanged; it needs its own case. Otherwise -5 becomes 0, and a value over the limit
            // becomes the limit.
            general.totalGameTime = std::isnan(general.totalGameTime)
                                        ? 0
                                        : std::clamp(general.totalGameTime, 0.0f, kMaxPlaySeconds);
        }
    } else {
        // Drops anything a failed load may have filled in. With the exit time set to now,
        // SecondsAway starts from about zero.
        general = GeneralEntity{};
        general.gameExitTime = now;
        general.firstGameDate = now;
    }
    hub.generalEntity = std::move(general);
}

void JsonDataManager::PrepareTransport() {
    auto& hub = *coreValuesManager;
    // A named empty list gives the reference below something to bind to when there is no upgrade
    // content.
    const std::vector<UpgradeEntity> noTemplates;
    const auto& templates = content.upgrades ? content.upgrades->transportUpgrades : noTemplates;
    TransportEntity transport;
    auto status = LoadRecord(save_files::kTransport, transport);
    if (HasRecord(status)) {
        CheckNewUpgrades(transport.upgradeEntities, templates);
    } else {
        transport = TransportEntity{};
        // Only the id comes from the template; the other values of a new entry start at 1, 0 and
        // 0.
        for (const auto& t : templates)
            transport.upgradeEntities.push_back({t.upgradeId, 1, 0, 0});
    }
    hub.transportEntity = std::move(transport);
    log::Infof("DataManager {}", hub.transportEntity.trucksCount);
}

void JsonDataManager::PrepareCoreValues() {
    auto& hub = *coreValuesManager;
    CoreDataValuesEntity core;
    auto status = LoadRecord(save_files::kCoreValues, core);
    if (HasRecord(status)) {
        hub.coreDataValues = std::move(core);
        // The record is already in the hub at this point, so CheckRateReturn works on the loaded
        // values. Without a game manager the branch below does the check: a date ten seconds past
        // allows the rating prompt, while an unreadable or future date changes nothing.
        if (gameManager) {
            gameManager->CheckRateReturn();
        } else {
            auto& c = hub.coreDataValues;
            auto next = ParseDateTime(c.nextRateDate);
            if (c.needShowRate && next && clock_.Now().SecondsSince(*next) > 0) c.canShowRate = true;
        }
        // Leaves before the starting values below, which would overwrite the player's coins and
        // levels.
        return;
    }
    // The rest keeps the starting values the hub was given (designer data).
    auto& c = hub.coreDataValues;
    c.coinsCount = 100;
    c.crystalsCount = 15;
    c.curDate = FormatDateTime(clock_.Now());
    c.generalLvl = 1;
    c.rewardedLvl = 1;
    c.isMusicEnable = true;
    c.isSoundsEnable = true;
    c.repairToolsEntity = RepairToolsEntity{};
    c.notifAdEntities.clear();
    c.canShowRate = true;
    c.needShowRate = true;
}

// Seconds from the saved exit to now, never negative: an exit at 12:00 and a start at 12:10 give
// 600. Both an unreadable date and a clock set back give 0; `readable`, which may be null, tells
// them apart. The general record must be in the hub first.
float JsonDataManager::SecondsAway(bool* readable) const {
    auto exit = ParseDateTime(coreValuesManager->generalEntity.gameExitTime);
    if (readable) *readable = exit.has_value();
    if (!exit) return 0;
    auto seconds = static_cast<float>(clock_.Now().SecondsSince(*exit));
    return seconds > 0 ? seconds : 0;  // a clock set back is no time away
}

// A step without a record counts as not viewed.
bool JsonDataManager::TutorViewed(TutorsType type) const {
    if (tutorManager) return tutorManager->GetTutorState(type);
    for (const auto& t : coreValuesManager->tutorsHolder.tutorEntities) {
        if (t.type == type) return t.isViewed;
    }
    return false;
}

void JsonDataManager::SetTutor(TutorsType type, bool status) {
    // Writing to the hub's records this early would be lost as soon as the loaded ones replaced
    // them.
    if (!tutorsLoaded_) {
        // The tutorial records are read later in preparation; keep the change until then.
        tutorChangesBeforeLoad_.emplace_back(type, status);
        return;
    }
    if (tutorManager) {
        tutorManager->ChangeTutorStatus(type, status);
        return;
    }
    for (auto& t : coreValuesManager->tutorsHolder.tutorEntities) {
        if (t.type == type) t.isViewed = status;
    }
}

// The result points into content.factorySites and is null when the id or the whole list is absent,
// so callers must test it.
const FactorySiteSO* JsonDataManager::FindSite(std::string_view factoryId) const {
    if (!content.factorySites) return nullptr;
    for (const auto& site : content.factorySites->sites) {
        if (site.mId == factoryId) return &site;
    }
    return nullptr;
}

const DrinkTypeObject* JsonDataManager::FindDrinkType(std::string_view drinkTypeId) const {
    for (const auto& type : coreValuesManager->drinkElements.allDrinkTypes) {
        if (type.id == drinkTypeId) return &type;
    }
    return nullptr;
}

// Null when the site names a drink type that the hub's catalogue does not have.
const DrinkTypeObject* JsonDataManager::SiteDrinkType(const FactorySiteSO& site) const {
    return FindDrinkType(site.factoryDrinkType.drinkTypeObjectId);
}

namespace {
// An unknown id gives 0, the same answer the two methods below give without upgrade content, so 0
// can mean "not found".
int MaxLevelIn(const std::vector<UpgradeSO>& list, std::string_view upgradeId) {
    for (const auto& u : list) {
        if (u.upgradeId == upgradeId) return u.maxLevel;
    }
    return 0;
}
}  // namespace

int JsonDataManager::FactoryUpgradeMaxLevel(std::string_view upgradeId) const {
    return content.upgrades ? MaxLevelIn(content.upgrades->factoryUpgradesSo, upgradeId) : 0;
}

int JsonDataManager::LogisticUpgradeMaxLevel(std::string_view upgradeId) const {
    return content.upgrades ? MaxLevelIn(content.upgrades->logisticUpgradesSo, upgradeId) : 0;
}

}  // namespace qm

// Writing the records: the full save, the single-file saves, the save moments and the wipe.
#include "catalogue/factory_sites.h"
#include "core/core_values_manager.h"
#include "persistence/json_data_manager.h"
#include "persistence/json_data_manager_impl.h"
#include "persistence/save_file_names.h"
#include "persistence/welcome_screen_manager.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/store/file_store.h"
#include "platform/store/preference_store.h"

namespace qm {

// Gate for the save methods. The reset check comes first and is silent, because refusing to save
// is then intended; a missing hub is an error and is logged with the caller's name.
bool JsonDataManager::CanSave(std::string_view what) const {
    if (isReseting) return false;  // progress was wiped: the next start must find no files
    if (!coreValuesManager) {
        log::Errorf("{}: no hub is wired; nothing is saved", what);
        return false;
    }
    return true;
}

void JsonDataManager::CommitOne(std::string_view fileName, std::string text) {
    if (isReseting) return;
    // Preparation ends with a full save of everything it read or made.
    if (preparing_) return;
    // A single file goes through the same journalled commit as a full save; the span refers to the
    // local, which outlives the call.
    SaveFileText file{std::string(fileName), std::move(text)};
    NoteSaveResult(store_.Commit(std::span<const SaveFileText>(&file, 1)));
}

// Reports a failure once and stays quiet until a save succeeds, which arms it again. Example:
// fail, fail, success, fail logs an error and calls savingFailed for the first and the fourth
// result.
void JsonDataManager::NoteSaveResult(bool saved) {
    if (saved) {
        if (saveProblemShown_) log::Info("Saving works again");
        saveProblemShown_ = false;
        return;
    }
    if (saveProblemShown_) return;
    saveProblemShown_ = true;
    std::string reason = store_.Files().LastError();
    if (reason.empty()) reason = "the data folder " + store_.Files().Describe() + " cannot be written";
    log::Errorf("Progress cannot be saved: {}", reason);
    if (hooks.savingFailed) hooks.savingFailed(reason);
}

// Packagings are derived from the drink type of the factory's site; a factory without a known site
// or type keeps those it has.
void JsonDataManager::RebuildFactoryPackagings() {
    for (auto& factory : coreValuesManager->factoryEntities) {
        const auto* site = FindSite(factory.id);
        const auto* type = site ? SiteDrinkType(*site) : nullptr;
        if (type) factory.drinkEntity.drinkPackagingEntities = PackagingEntitiesOf(*type);
    }
}

// Rebuilds the entry list alone, in catalogue order; the other fields of labEntity stay. Without a
// catalogue list it leaves the entries untouched.
void JsonDataManager::RebuildLabEntity() {
    auto& entries = coreValuesManager->labEntity.elementEntities;
    if (!content.labElements) return;
    entries.clear();
    for (const auto& element : *content.labElements) {
        LabElementEntity entry{element.id, element.currResearchPoints, {}, {}, element.isResearched};
        if (element.type == LabElementType::Ingredient && element.researchingIngredient) {
            entry.currPrices = element.researchingIngredient->prices;
        }
        entries.push_back(std::move(entry));
    }
}

void JsonDataManager::RebuildCustomizationEntity() {
    const auto& drinks = coreValuesManager->drinkElements;
    CustomizationEntity custom;
    for (const auto& color : drinks.allPackagingsColors)
        custom.colors.push_back({color.id, color.isAvailable});
    for (const auto& label : drinks.allLabels)
        custom.labels.push_back({label.id, label.isAvailable});
    for (const auto& slot : drinks.allSlots)
        custom.slots.push_back({slot.id, slot.isPurchased});
    coreValuesManager->customizationEntity = std::move(custom);
}

// Rebuilds the derived records before turning them to text; otherwise the files would hold the
// state of the last rebuild instead of the live one. It also stamps the exit time, so it changes
// the hub.
std::vector<SaveFileText> JsonDataManager::AllFilesTexts() {
    auto& hub = *coreValuesManager;
    hub.generalEntity.gameExitTime = FormatDateTime(clock_.Now());
    RebuildCustomizationEntity();
    RebuildFactoryPackagings();
    RebuildLabEntity();
    std::vector<SaveFileText> files;
    files.reserve(8);
    files.push_back({std::string(save_files::kTransport), ToSaveText(hub.transportEntity)});
    files.push_back({std::string(save_files::kGeneral), ToSaveText(hub.generalEntity)});
    files.push_back({std::string(save_files::kCoreValues), ToSaveText(hub.coreDataValues)});
    files.push_back({std::string(save_files::kQuests), ToSaveText(hub.questsHolderEntity)});
    files.push_back({std::string(save_files::kTutors), ToSaveText(hub.tutorsHolder)});
    files.push_back({std::string(save_files::kCustom), ToSaveText(hub.customizationEntity)});
    files.push_back(
        {std::string(save_files::kFactories), ToSaveText(FactoryEntitiesHolder{hub.factoryEntities})});
    files.push_back({std::string(save_files::kLaboratory), ToSaveText(hub.labEntity)});
    // The manifest goes into the same commit as the data, so the list of migrations cannot run
    // ahead of the files it describes.
    files.push_back({std::string(save_files::kManifest), ToSaveText(manifest_)});
    return files;
}

// preparing_ is tested first, so calls during preparation return without the log line CanSave may
// write.
void JsonDataManager::SaveAllData() {
    if (preparing_ || !CanSave("SaveAllData")) return;
    auto files = AllFilesTexts();
    NoteSaveResult(store_.Commit(files));
    // The preferences hold the migration markers and other subsystems' keys.
    prefs_.Save();
}

void JsonDataManager::SaveFactoriesData() {
    if (!CanSave("SaveFactoriesData")) return;
    RebuildFactoryPackagings();
    SaveEntity(FactoryEntitiesHolder{coreValuesManager->factoryEntities}, save_files::kFactories);
}

void JsonDataManager::SaveLabData() {
    if (!CanSave("SaveLabData")) return;
    RebuildLabEntity();
    SaveEntity(coreValuesManager->labEntity, save_files::kLaboratory);
}

void JsonDataManager::SaveCustomizationData() {
    if (!CanSave("SaveCustomizationData")) return;
    RebuildCustomizationEntity();
    SaveEntity(coreValuesManager->customizationEntity, save_files::kCustom);
}

void JsonDataManager::SaveTutorsData() {
    if (!CanSave("SaveTutorsData")) return;
    SaveEntity(coreValuesManager->tutorsHolder, save_files::kTutors);
}

void JsonDataManager::SaveGeneralData() {
    if (!CanSave("SaveGeneralData")) return;
    // The exit time is stamped here too, so that this file alone is as current as after a full
    // save.
    coreValuesManager->generalEntity.gameExitTime = FormatDateTime(clock_.Now());
    SaveEntity(coreValuesManager->generalEntity, save_files::kGeneral);
}

void JsonDataManager::SaveTransportData() {
    if (!CanSave("SaveTransportData")) return;
    SaveEntity(coreValuesManager->transportEntity, save_files::kTransport);
}

// kDeleteOnReset does not list the manifest, hence the second call. DeleteAll also removes the
// last good copies; if they stayed, Load would bring the wiped progress back.
void JsonDataManager::DeleteAllFiles() {
    store_.DeleteAll(save_files::kDeleteOnReset);
    const std::string_view manifest[] = {save_files::kManifest};
    store_.DeleteAll(manifest);
}

void JsonDataManager::ResetProgress() {
    DeleteAllFiles();
    // Set before quitApp, because quitting may lead to OnApplicationQuit, which would otherwise
    // write the progress in memory back to disk. The flag also stops the pause save and the
    // single-file commits.
    isReseting = true;
    if (hooks.quitApp) hooks.quitApp();
}

// Pending revenue is paid before SaveAllData so that it is part of the saved values. Coming back
// to the foreground saves nothing.
void JsonDataManager::OnApplicationPause(bool paused) {
    if (!paused) {
        isAfterLoseFocus = true;
        if (hooks.notifyResumed) hooks.notifyResumed();
        return;
    }
    if (isReseting) return;
    if (hooks.prepareAllNotifications) hooks.prepareAllNotifications();
    // Money still flying to the counter would be lost if the app is killed in the background.
    if (welcomeScreenManager) welcomeScreenManager->PayPendingRevenue();
    SaveAllData();
    log::Info("Pause");
}

// Here the save comes before the notifications, unlike on pause.
void JsonDataManager::OnApplicationQuit() {
    if (isReseting) return;
    if (welcomeScreenManager) welcomeScreenManager->PayPendingRevenue();
    SaveAllData();
    if (hooks.prepareAllNotifications) hooks.prepareAllNotifications();
}

void JsonDataManager::SaveBeforeMiniGame() {
    SaveAllData();
}

}  // namespace qm

#include "shell/tutor_state.h"

#include <string>

#include "core/core_values_manager.h"
#include "persistence/json_data_manager.h"
#include "platform/log.h"
#include "services/appmetrica_init.h"

namespace qm {

TutorEntity* TutorManager::Find(TutorsType type) const {
    if (!coreValuesManager) return nullptr;
    for (auto& t : coreValuesManager->tutorsHolder.tutorEntities) {
        if (t.type == type) return &t;
    }
    return nullptr;
}

bool TutorManager::GetTutorState(TutorsType type) const {
    const auto* record = Find(type);
    return record && record->isViewed;
}

void TutorManager::ChangeTutorStatus(TutorsType type, bool status) {
    auto* record = Find(type);
    if (!record) {
        changeTypeLater = type;
        changeStatusLater = status;
        needChangeStatusLater = true;
        return;
    }
    if (!record->isViewed && status) {
        AppmetricaInit::ReportEvent(
            AppmetricaInit::Event(AppmetricaInit::tutorialPrefix, TutorsTypeName(type)));
    }
    record->isViewed = status;
    if (jsonDataManager) jsonDataManager->SaveTutorsData();
    needChangeStatusLater = false;
}

void TutorManager::ApplyPendingChange() {
    if (needChangeStatusLater) ChangeTutorStatus(changeTypeLater, changeStatusLater);
}

void TutorManager::TryShowTutor(TutorsType type, const std::vector<Node*>& liftedElements) {
    ApplyPendingChange();
    log::Info("ShowTutor:" + std::string(TutorsTypeName(type)));
    auto* record = Find(type);
    if (!record) {
        log::Info("No tutor with this type");
        return;
    }
    // One step at a time, and never queued: the caller asks again at its next moment.
    if (record->isViewed || isTutoring) return;
    curTutor = record;
    isTutoring = true;
    if (showOverlay) showOverlay(type, liftedElements);
}

void TutorManager::CloseTutorViewed() {
    log::Info("CloseTutorViewed");
    if (!curTutor || !isTutoring) return;
    const TutorsType closed = curTutor->type;
    ChangeTutorStatus(closed, true);
    isTutoring = false;
    if (hideOverlay) hideOverlay(closed);
    // The recipe stage's description leads straight into its ingredient hint; the window
    // that owns the ingredient packs lifts them through the overlay hook.
    if (closed == TutorsType::creationDescr) TryShowTutor(TutorsType::creationIngredients);
}

void TutorManager::CloseTutor(TutorsType type) {
    isTutoring = false;
    if (hideOverlay) hideOverlay(type);
}

void TutorManager::CloseTutor() {
    if (curTutor)
        CloseTutor(curTutor->type);
    else
        isTutoring = false;
}

}  // namespace qm

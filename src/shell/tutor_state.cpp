/*
 * Runs the tutorial one step at a time. TryShowTutor finds the step's record, moves the camera,
 * lifts the widgets and calls the show hook; closing puts the widgets back and calls the hide
 * hook. curTutor keeps its value after a close, so it names the step on screen only while
 * isTutoring is true. A status change that finds no record waits in a single slot until a later
 * show request.
 */
#include "shell/tutor_state.h"

#include <string>

#include "core/analytics_events.h"
#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "persistence/json_data_manager.h"
#include "platform/log.h"
#include "shell/camera/camera_controller.h"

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
    // Compared before the flag is overwritten below, so marking a viewed step again sends no
    // second event.
    if (!record->isViewed && status) {
        ReportEvent(analytics,
                    AnalyticsEventNames::Event(AnalyticsEventNames::tutorialPrefix, TutorsTypeName(type)));
    }
    record->isViewed = status;
    if (jsonDataManager) jsonDataManager->SaveTutorsData();
    needChangeStatusLater = false;
}

void TutorManager::ApplyPendingChange() {
    // If the record is still not there, ChangeTutorStatus stores the same values again and the
    // change stays pending.
    if (needChangeStatusLater) ChangeTutorStatus(changeTypeLater, changeStatusLater);
}

void TutorManager::MoveCamera(TutorsType type) {
    const GroundPoint* at = nullptr;
    if (type == TutorsType::officeOpen) {
        at = &officeCamPos;
    } else if (type == TutorsType::logistic) {
        log::Info("TutorsType.logistic");
        at = &logisticCamPos;
    } else if (type == TutorsType::firstFactoryBuild) {
        at = &f1CamPos;
    }
    if (!at) return;
    if (cameraController) {
        cameraController->StopGlide();
        cameraController->Camera().SetPosition(cameraController->PositionLookingAt(*at));
    }
    // The Close methods leave dragging off; in this class only MarkAllViewed turns it on again.
    if (gameManager) gameManager->canDrag = false;
}

void TutorManager::Lift(TutorsType type, const std::vector<Node*>& elements) {
    Node* overlay = overlayNode ? overlayNode(type) : nullptr;
    if (!overlay || elements.empty()) return;
    for (Node* element : elements) {
        // An element without a parent has no place to return to. One listed twice is already under
        // the overlay the second time and is skipped.
        if (!element || !element->Parent() || element->IsDescendantOf(*overlay)) continue;
        // Parent and index are read before SetParent changes them.
        Lifted l{element->Ref(), element->Parent()->Ref(), element->SiblingIndex()};
        if (element->SetParent(*overlay, /*keepWorldPlace=*/true)) lifted_.push_back(std::move(l));
    }
    // The hint draws on top of what it lifted.
    if (overlay->ChildCount() > 1) overlay->Child(1).SetAsLastSibling();
}

// With children X, A, B, lifting A records index 1, and lifting B then records 1 as well. Going
// backwards, B returns to 1 and A to 1 before it, which gives X, A, B; going forwards would give
// X, B, A.
void TutorManager::PutBackLifted() {
    // Last lifted first, so siblings lifted from one parent go back to their own places.
    for (auto it = lifted_.rbegin(); it != lifted_.rend(); ++it) {
        Node* element = it->element.Get();
        if (!element) continue;
        if (Node* parent = it->parent.Get()) {
            element->SetParent(*parent, /*keepWorldPlace=*/true, it->siblingIndex);
        } else {
            element->Destroy();  // its window went while it was lifted: it goes with it
        }
    }
    lifted_.clear();
}

void TutorManager::TryShowTutor(TutorsType type, const std::vector<Node*>& liftedElements) {
    // Comes before the viewed check, because the pending change may concern this very step.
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
    // Set before the hooks run, so a show request made from inside them is turned away.
    isTutoring = true;
    MoveCamera(type);
    Lift(type, liftedElements);
    if (showOverlay) showOverlay(type, liftedElements);
}

void TutorManager::CloseTutorViewed() {
    log::Info("CloseTutorViewed");
    if (!curTutor || !isTutoring) return;
    const TutorsType closed = curTutor->type;
    PutBackLifted();
    ChangeTutorStatus(closed, true);
    // Must be cleared before the follow-up TryShowTutor below, which returns early while a step is
    // on screen.
    isTutoring = false;
    if (hideOverlay) hideOverlay(closed);
    // The recipe stage's description leads straight into its ingredient hint.
    if (closed == TutorsType::creationDescr) {
        TryShowTutor(TutorsType::creationIngredients,
                     creationIngredientsElements ? creationIngredientsElements() : std::vector<Node*>{});
    }
}

void TutorManager::CloseTutor(TutorsType type) {
    if (isTutoring && curTutor && curTutor->type != type) {
        if (hideOverlay) hideOverlay(type);
        return;
    }
    PutBackLifted();
    isTutoring = false;
    if (hideOverlay) hideOverlay(type);
}

void TutorManager::CloseTutor() {
    // curTutor outlives its step, so hideOverlay can be called again for a step already closed.
    if (curTutor)
        CloseTutor(curTutor->type);
    else
        isTutoring = false;
}

std::optional<TutorsType> TutorManager::ShownStep() const {
    if (isTutoring && curTutor) return curTutor->type;
    return std::nullopt;
}

void TutorManager::MarkAllViewed() {
    if (!coreValuesManager) return;
    CloseTutor();
    for (auto& t : coreValuesManager->tutorsHolder.tutorEntities)
        t.isViewed = true;
    // A held change to false would otherwise unmark a step at the next show request.
    needChangeStatusLater = false;
    if (jsonDataManager) jsonDataManager->SaveTutorsData();
    if (gameManager) gameManager->canDrag = true;
}

}  // namespace qm

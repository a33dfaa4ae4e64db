#pragma once
// The tutorial's records: which steps the player has done, the step on screen, and a status
// change asked for before the records were loaded. Many parts of the game read a step's state
// to unlock features, and mark steps done; every change is saved to "tutors.json".
//
// The hint overlays (lifting chosen widgets above a dimmed screen, the camera moves) are drawn
// by the tutorial window through the overlay hooks; this class keeps the state.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "persistence/catalogue/tutor_steps.h"
#include "persistence/records.h"
#include "persistence/tutor_steps_access.h"

namespace qm {

class CoreValuesManager;
class JsonDataManager;
class Node;

class TutorManager : public TutorStepsAccess {
public:
    // ---- wiring ----
    CoreValuesManager* coreValuesManager = nullptr;
    JsonDataManager* jsonDataManager = nullptr;
    std::vector<TutorStepSO> tutors;  // the step list (content/tutorial/steps.json)
    // The overlay of a step: shown with the widgets to lift above it, hidden again.
    std::function<void(TutorsType type, const std::vector<Node*>& liftedElements)> showOverlay;
    std::function<void(TutorsType type)> hideOverlay;

    // ---- state ----
    TutorEntity* curTutor = nullptr;  // the record of the step shown last
    bool isTutoring = false;          // a step is on screen
    bool needFactoryPriceChangeTutor = false;
    TutorsType changeTypeLater = TutorsType::firstFactoryBuild;
    bool changeStatusLater = false;
    bool needChangeStatusLater = false;

    // The step's viewed flag; false when it has no record.
    bool GetTutorState(TutorsType type) const override;
    // Sets the flag; a change to viewed sends the analytics event "tutorial_<step>". Before the records
    // exist the change is remembered and applied at the next show request.
    void ChangeTutorStatus(TutorsType type, bool status) override;
    void TryShowTutor(TutorsType type) override { TryShowTutor(type, {}); }
    void TryShowTutor(TutorsType type, const std::vector<Node*>& liftedElements);
    // Closes the shown step and marks it viewed.
    void CloseTutorViewed();
    // Close an overlay without marking the step.
    void CloseTutor(TutorsType type) override;
    void CloseTutor();

private:
    TutorEntity* Find(TutorsType type) const;
    void ApplyPendingChange();
};

}  // namespace qm

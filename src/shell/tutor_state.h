#pragma once
// The tutorial's records: which steps the player has done, the step on screen, and a status
// change asked for before the records were loaded. Many parts of the game read a step's state
// to unlock features, and mark steps done; every change is saved to "tutors.json".
//
// Showing a step lifts the chosen widgets above the step's dimmed overlay (keeping their place
// on screen) and puts them back when it closes; the three steps about places in the town move
// the camera there. The overlays themselves are drawn through the overlay hooks
// (shell/tutor/tutor_overlays.h in the game).
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "persistence/catalogue/tutor_steps.h"
#include "persistence/tutor_steps_access.h"
#include "platform/app/link_check.h"
#include "platform/scene/node.h"
#include "records/records.h"
#include "shell/town/town_layout.h"

namespace qm {

class CameraController;
class CoreValuesManager;
class EventAnalytics;
class GameManager;
class JsonDataManager;
class Node;

class TutorManager : public TutorStepsAccess {
public:
    // ---- wiring ----
    CoreValuesManager* coreValuesManager = nullptr;
    JsonDataManager* jsonDataManager = nullptr;
    EventAnalytics* analytics = nullptr;  // unwired (unit tests): no events
    std::vector<TutorStepSO> tutors;      // the step list (content/tutorial/steps.json)
    // The overlay of a step: shown with the widgets to lift above it, hidden again.
    std::function<void(TutorsType type, const std::vector<Node*>& liftedElements)> showOverlay;
    std::function<void(TutorsType type)> hideOverlay;
    // The node the lifted elements of a step go under (its overlay); unwired: nothing is lifted.
    std::function<Node*(TutorsType type)> overlayNode;
    // Optional: what the recipe stage lifts for its ingredient hint, which follows its
    // description at once (no drink creator yet: nothing is lifted).
    std::function<std::vector<Node*>()> creationIngredientsElements;
    // The camera jumps for the steps about the first factory, logistics and the office, and
    // dragging stops until the window the step leads to closes.
    CameraController* cameraController = nullptr;
    GameManager* gameManager = nullptr;
    GroundPoint f1CamPos, logisticCamPos, officeCamPos;  // the ground points looked at
    void CheckLinks(LinkCheck& check) const {
        check.Require("coreValuesManager", coreValuesManager)
            .Require("jsonDataManager", jsonDataManager)
            .Require("analytics", analytics)
            .Require("showOverlay", showOverlay)
            .Require("hideOverlay", hideOverlay)
            .Require("overlayNode", overlayNode)
            .Require("cameraController", cameraController)
            .Require("gameManager", gameManager);
    }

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
    // Close an overlay without marking the step. A step that is not the one on screen only
    // has its overlay hidden: the step on screen stays.
    void CloseTutor(TutorsType type) override;
    void CloseTutor();
    // The step on screen, if any.
    std::optional<TutorsType> ShownStep() const;
    // Marks every step viewed at once, with one save and no analytics events (a player who
    // asked to skip the tutorial never did them).
    void MarkAllViewed();

private:
    struct Lifted {
        NodeRef element;
        NodeRef parent;
        int siblingIndex = 0;
    };
    TutorEntity* Find(TutorsType type) const;
    void ApplyPendingChange();
    void MoveCamera(TutorsType type);
    void Lift(TutorsType type, const std::vector<Node*>& elements);
    void PutBackLifted();
    std::vector<Lifted> lifted_;
};

}  // namespace qm

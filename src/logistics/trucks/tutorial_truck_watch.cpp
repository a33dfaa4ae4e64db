/*
 * Polls the followed cab each frame; once it is inactive, completes the truck step unless the
 * tutorial already reports it done.
 */
#include "logistics/trucks/tutorial_truck_watch.h"

#include "logistics/vehicles/vehicle.h"
#include "platform/app/link_check.h"
#include "platform/log.h"

namespace qm {

void TutorialTruckWatch::CheckLinks(LinkCheck& check) const {
    check.Require("getTutorState", links.getTutorState).Require("completeTutor", links.completeTutor);
}

void TutorialTruckWatch::Update() {
    if (!cab_ || cab_->IsActive()) return;
    // Cleared first, so one Follow leads to at most one completion.
    cab_ = nullptr;
    if (!links.getTutorState(TutorsType::truck)) {
        log::Info("The truck lesson's truck is back without its hint: the lesson counts as done");
        links.completeTutor(TutorsType::truck);
    }
}

}  // namespace qm

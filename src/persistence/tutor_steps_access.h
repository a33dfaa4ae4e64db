#pragma once
// What the persistence manager asks of the tutorial while it prepares the data: the
// tutorial manager (shell) implements it. Without one wired, preparation changes the tutorial
// records directly (headless tests of the save files alone).
#include "records/record_types.h"

namespace qm {

class TutorStepsAccess {
public:
    virtual ~TutorStepsAccess() = default;
    virtual bool GetTutorState(TutorsType type) const = 0;
    // Sets a step's viewed flag (sending its analytics event and saving the tutorial file).
    virtual void ChangeTutorStatus(TutorsType type, bool status) = 0;
    // Closes a step's overlay without marking it.
    virtual void CloseTutor(TutorsType type) = 0;
    // Shows a step if it is not viewed and no other step is on screen.
    virtual void TryShowTutor(TutorsType type) = 0;
};

}  // namespace qm

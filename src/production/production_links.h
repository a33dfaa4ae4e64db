#pragma once
// Hooks from production into parts of the game wired later by the composition root (ad
// offers, the main screen, the tutorial, event notices). An unwired hook reads as "off" and
// does nothing, so production runs headless and before those parts exist.
#include <functional>

#include "records/record_types.h"

namespace qm {

struct ProductionLinks {
    std::function<bool()> isProdAd;         // the production ad bonus is running
    std::function<bool()> isAnyWindowOpen;  // some window covers the main screen
    // The tutorial step has been viewed. Unwired: the step's record in the hub decides.
    std::function<bool(TutorsType)> getTutorState;
    std::function<void(TutorsType)> completeTutor;  // marks a step viewed
    std::function<void()> closeTutor;               // closes the tutorial overlay on screen
    std::function<bool()> isTutoring;               // a tutorial step is on screen
    std::function<void(float delaySeconds)> showStorageAdOffer;
    std::function<void()> showOverstorageNotice;  // the "factory storage full" event notice
    std::function<int()> minutesInGame;           // lifetime minutes of play, for the build events
};

}  // namespace qm

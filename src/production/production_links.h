#pragma once
// Calls from production into the parts of the game above it (the main screen, the tutorial,
// ad offers, event notices), made by the composition root. The scene requires those listed in
// CheckLinks; unit tests of production leave them empty, and every call skips an empty one.
#include <functional>

#include "platform/app/link_check.h"
#include "records/record_types.h"

namespace qm {

struct ProductionLinks {
    std::function<bool()> isProdAd;         // optional: the production ad bonus (no ad offers yet)
    std::function<bool()> isAnyWindowOpen;  // some window covers the main screen
    // The tutorial step has been viewed. Unwired (unit tests): the step's record in the hub decides.
    std::function<bool(TutorsType)> getTutorState;
    std::function<void(TutorsType)> completeTutor;  // marks a step viewed
    std::function<void()> closeTutor;               // closes the tutorial overlay on screen
    std::function<bool()> isTutoring;               // a tutorial step is on screen
    std::function<void(float delaySeconds)> showStorageAdOffer;  // optional: no ad offers yet
    std::function<void()> showOverstorageNotice;  // the full-storage event notice
    std::function<int()> minutesInGame;           // lifetime minutes of play, for the build events

    void CheckLinks(LinkCheck& check) const {
        check.Require("links.isAnyWindowOpen", isAnyWindowOpen)
            .Require("links.showOverstorageNotice", showOverstorageNotice)
            .Require("links.getTutorState", getTutorState)
            .Require("links.completeTutor", completeTutor)
            .Require("links.closeTutor", closeTutor)
            .Require("links.isTutoring", isTutoring)
            .Require("links.minutesInGame", minutesInGame);
    }
};

}  // namespace qm

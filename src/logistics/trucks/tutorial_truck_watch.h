#pragma once
// The truck lesson's step is closed by the camera once it has shown the lesson's truck. Should
// the step never have come on screen (another hint was up), the fleet would wait for it for
// ever: so once the lesson's truck is back in its pool, the lesson counts as done.
#include <functional>

#include "records/record_types.h"

namespace qm {

class LinkCheck;
class Vehicle;

class TutorialTruckWatch {
public:
    // The tutorial, both required.
    struct Links {
        std::function<bool(TutorsType)> getTutorState;
        std::function<void(TutorsType)> completeTutor;  // marks a step viewed
    };
    Links links;
    void CheckLinks(LinkCheck& check) const;

    // The lesson's truck has left its garage.
    void Follow(const Vehicle& cab) { cab_ = &cab; }
    // Every frame, after the fleet.
    void Update();

private:
    const Vehicle* cab_ = nullptr;  // the lesson's truck while it is out
};

}  // namespace qm

#pragma once
// SDL events turned into the app's neutral events.
#include <vector>

#include "platform/input/input_events.h"

union SDL_Event;

namespace qm::sdl {

struct EventScale {
    int windowWidth = 1, windowHeight = 1;  // window coordinates (mouse)
    int pixelWidth = 1, pixelHeight = 1;    // drawable pixels (what the viewport maps)
};

class EventTranslator {
public:
    // Appends zero or more events for one SDL event.
    void Translate(const SDL_Event& e, const EventScale& scale, std::vector<PlatformEvent>& out);

private:
    bool mouseDown_ = false;
};

}  // namespace qm::sdl

#pragma once
// How the tutorial's hints look and where the camera goes for the steps that move it
// (content/tutorial/overlays.json). A step not listed gets the default overlay: the screen
// dimmed around the lifted elements, the hint text away from them, no continue button.
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/record_fields.h"
#include "shell/town/town_layout.h"

namespace qm {

struct TutorOverlaySO {
    std::string step;             // a TutorsType name
    bool dim = true;              // darken and block the screen around the lifted elements
    bool continueButton = false;  // the hint ends with a button the player taps to go on
    std::string pointAt;          // a town object (factory site or building id) the hint points at
    static constexpr const char* kOptionalFields[] = {"dim", "continueButton", "pointAt"};
};
QM_JSON_RECORD(TutorOverlaySO, step, dim, continueButton, pointAt)

struct TutorOverlaysSO {
    // The ground points the camera looks at when these steps show.
    GroundPoint f1CamPos, logisticCamPos, officeCamPos;
    std::vector<TutorOverlaySO> overlays;

    const TutorOverlaySO* Find(std::string_view step) const {
        for (const auto& o : overlays) {
            if (o.step == step) return &o;
        }
        return nullptr;
    }
};
QM_JSON_RECORD(TutorOverlaysSO, f1CamPos, logisticCamPos, officeCamPos, overlays)

inline constexpr std::string_view kTutorOverlaysFile = "tutorial/overlays.json";

class ContentCheck;
class ContentFolder;
void ValidateContent(const TutorOverlaysSO& so, const ContentCheck& check);
// `layout` names the town objects an overlay may point at.
TutorOverlaysSO LoadTutorOverlays(const ContentFolder& folder, const TownLayoutSO& layout);

}  // namespace qm

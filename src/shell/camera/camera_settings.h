#pragma once
// The designers' camera values (content/town/camera.json): how the town is looked at, how
// far it zooms, how drags and pinches feel, and where the camera may go.
//
// The limits are written as the ground point at the centre of the view, which is what a
// designer sees on screen; the controller turns them into camera positions (the camera
// hovers at a fixed height, far behind the point it looks at).
#include <string_view>

#include "platform/json/record_fields.h"
#include "shell/town/town_layout.h"

namespace qm {

struct CameraSettingsSO {
    float pitch = 50;  // degrees down from the horizon
    float yaw = 60;    // degrees about the vertical; 0 looks along +z
    float basicCameraSize = 45;
    float zoomOutMin = 20;
    float zoomOutMax = 80;
    float zoomingSens = 30;
    float zoomingSmothness = 5;
    float wheelZoomStep = 0.12f;  // share of the size one wheel notch zooms (desktop)
    float movingSensitivity = 0.05f;
    float movingSmoothness = 12;
    float limitXmin = 0, limitXmax = 0, limitZmin = 0, limitZmax = 0;
    GroundPoint startFocus;         // what the camera looks at when the town first shows
    float followSmoothness = 6;     // the follower's rate towards its target
    bool customBlurParams = false;  // the cheaper blur set (three passes, strong reduction)
};
QM_JSON_RECORD(CameraSettingsSO, pitch, yaw, basicCameraSize, zoomOutMin, zoomOutMax, zoomingSens,
               zoomingSmothness, wheelZoomStep, movingSensitivity, movingSmoothness, limitXmin, limitXmax,
               limitZmin, limitZmax, startFocus, followSmoothness, customBlurParams)

inline constexpr std::string_view kCameraSettingsFile = "town/camera.json";

class ContentCheck;
class ContentFolder;
void ValidateContent(const CameraSettingsSO& so, const ContentCheck& check);
CameraSettingsSO LoadCameraSettings(const ContentFolder& folder);

}  // namespace qm

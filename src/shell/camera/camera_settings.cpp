/*
 * Loads the camera record and states the ranges its values must keep for the controller's
 * arithmetic to work.
 */
#include "shell/camera/camera_settings.h"

#include "platform/content/content_loader.h"

namespace qm {

void ValidateContent(const CameraSettingsSO& so, const ContentCheck& check) {
    // The look offset divides by the view's downward part, which would be 0 at a level pitch.
    check.Range("pitch", so.pitch, 10.0f, 85.0f);
    check.Positive("zoomOutMin", so.zoomOutMin);
    check.Require(so.zoomOutMax >= so.zoomOutMin, "zoomOutMax", "must be at least zoomOutMin");
    // Start applies this size without clamping it, and drags divide by it.
    check.Range("basicCameraSize", so.basicCameraSize, so.zoomOutMin, so.zoomOutMax);
    check.Positive("zoomingSens", so.zoomingSens);
    check.Positive("zoomingSmothness", so.zoomingSmothness);
    // A notch multiplies the size by 1 - step: 0.12 takes 45 to 39.6.
    check.Range("wheelZoomStep", so.wheelZoomStep, 0.01f, 0.9f);
    check.Positive("movingSensitivity", so.movingSensitivity);
    check.Positive("movingSmoothness", so.movingSmoothness);
    check.Require(so.limitXmax >= so.limitXmin, "limitXmax", "must be at least limitXmin");
    check.Require(so.limitZmax >= so.limitZmin, "limitZmax", "must be at least limitZmin");
    check.Positive("followSmoothness", so.followSmoothness);
}

CameraSettingsSO LoadCameraSettings(const ContentFolder& folder) {
    return LoadRecord<CameraSettingsSO>(folder, kCameraSettingsFile);
}

}  // namespace qm

/*
 * Sets the world layer's blur to one of two presets, replacing its settings whole each time the
 * choice is set.
 */
#include "shell/camera/camera_blur.h"

namespace qm {

CameraMyGausianBlur::CameraMyGausianBlur(WorldLayer& world, bool customParams)
    : world_(world), customParams_(customParams) {
    SetCustomParams(customParams);
}

void CameraMyGausianBlur::SetCustomParams(bool custom) {
    customParams_ = custom;
    world_.blur = custom ? BlurSettings::Custom() : BlurSettings::Defaults();
}

}  // namespace qm

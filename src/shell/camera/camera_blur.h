#pragma once
// The blur of the town behind full-screen windows. The renderer blurs the town through the
// working images the settings plan (platform/render/blur_plan.h); where it cannot draw into
// images it darkens the town instead and says so once ("Not suppported ImageEffects").
#include "platform/render/world_layer.h"

namespace qm {

class CameraMyGausianBlur {
public:
    // `customParams` picks the cheaper set (three passes at a strong reduction) over the defaults.
    CameraMyGausianBlur(WorldLayer& world, bool customParams);

    bool CustomParams() const { return customParams_; }
    void SetCustomParams(bool custom);
    void SetEnabled(bool on) { world_.blurred = on; }
    bool Enabled() const { return world_.blurred; }

private:
    WorldLayer& world_;
    bool customParams_;
};

}  // namespace qm

#pragma once
// The designers' fly effects (content/ui/fly_effects.json): the money and the crystal that
// fly from where a reward was taken to their counter.
#include <string>
#include <string_view>

#include "platform/content/content_check.h"
#include "platform/json/record_fields.h"
#include "platform/math.h"

namespace qm {

class ContentFolder;

inline constexpr std::string_view kFlyEffectsFile = "ui/fly_effects.json";

struct FlyEffectSO {
    std::string art;      // the picture that flies
    Vec2 size{80, 80};    // canvas units
    float speed = 2400;   // canvas units a second at full pace
    // Where the pace curve starts (seconds): below 0 the effect first backs away a little.
    float startDeltaTime = -0.4f;
};
QM_JSON_RECORD(FlyEffectSO, art, size, speed, startDeltaTime)

struct FlyEffectsSO {
    FlyEffectSO money;
    FlyEffectSO crystal;
};
QM_JSON_RECORD(FlyEffectsSO, money, crystal)

void ValidateContent(const FlyEffectSO& so, const ContentCheck& check);

// Loads and checks the effects; a picture must exist in the art folder. Throws ContentError.
FlyEffectsSO LoadFlyEffects(const ContentFolder& folder);

}  // namespace qm

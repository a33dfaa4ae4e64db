/*
 * Checks the look of each fly effect and loads the pair, making sure that both pictures exist in
 * the art folder.
 */
#include "shell/effects/fly_effects_so.h"

#include <fmt/format.h>

#include "platform/content/art_catalogue.h"
#include "platform/content/content_folder.h"
#include "platform/content/content_loader.h"

namespace qm {

// The lowest start time, -2, gives a pace of about -0.59, so the retreat begins at under two
// thirds of full speed.
void ValidateContent(const FlyEffectSO& so, const ContentCheck& check) {
    check.NotEmpty("art", so.art);
    check.Require(ArtCatalogue::IsPlainId(so.art), "art", "must be a plain art id");
    check.Positive("size.x", so.size.x);
    check.Positive("size.y", so.size.y);
    check.Positive("speed", so.speed);
    // Before 0 the effect moves away from its counter: a long start would carry it off screen.
    check.Range("startDeltaTime", so.startDeltaTime, -2.0f, 5.0f);
}

FlyEffectsSO LoadFlyEffects(const ContentFolder& folder) {
    FlyEffectsSO so = LoadRecord<FlyEffectsSO>(folder, kFlyEffectsFile);
    const ArtCatalogue art(folder.PathOf("art"));
    const ContentCheck check(ContentFolder::DisplayName(kFlyEffectsFile));
    // Pairs each look with its field name, so a missing picture is reported under money or
    // crystal.
    for (auto [field, effect] : {std::pair{"money", &so.money}, std::pair{"crystal", &so.crystal}}) {
        if (!art.Has(effect->art))
            check.In(field).Fail("art", fmt::format("no picture '{}' in content/art", effect->art));
    }
    return so;
}

}  // namespace qm

/*
 * Checks the tutorial overlay list in two stages: ValidateContent needs nothing but the list
 * itself, while LoadTutorOverlays also needs the town layout to resolve pointAt.
 */
#include "shell/tutor/tutor_overlays_so.h"

#include <fmt/format.h>

#include "platform/content/content_loader.h"
#include "records/record_types.h"

namespace qm {

void ValidateContent(const TutorOverlaysSO& so, const ContentCheck& check) {
    // Find returns the first entry for a step, so a second one with the same step would be
    // ignored.
    check.UniqueIds("overlays", so.overlays, &TutorOverlaySO::step);
    for (std::size_t i = 0; i < so.overlays.size(); ++i) {
        TutorsType type;
        if (!TutorsTypeFromName(so.overlays[i].step, type))
            check.At("overlays", i)
                .Fail("step", fmt::format("unknown tutorial step '{}'", so.overlays[i].step));
    }
}

TutorOverlaysSO LoadTutorOverlays(const ContentFolder& folder, const TownLayoutSO& layout) {
    TutorOverlaysSO so = LoadRecord<TutorOverlaysSO>(folder, kTutorOverlaysFile);
    const ContentCheck check(ContentFolder::DisplayName(kTutorOverlaysFile));
    for (std::size_t i = 0; i < so.overlays.size(); ++i) {
        const std::string& target = so.overlays[i].pointAt;
        // An empty pointAt means no target; a filled one passes when either lookup knows it.
        if (!target.empty() && !layout.FindFactory(target) && !layout.FindBuilding(target))
            check.At("overlays", i)
                .Fail("pointAt", fmt::format("no factory site or building '{}' in the town", target));
    }
    return so;
}

}  // namespace qm

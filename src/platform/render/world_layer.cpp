/*
 * Lists the town before the effects, so flakes cover it; the returned counts are the town's alone.
 */
#include "platform/render/world_layer.h"

namespace qm {

TownRenderStats BuildWorldDrawList(const WorldLayer& world, DrawList& out) {
    TownRenderStats stats = BuildTownDrawList(world.town, world.camera, out, world.lighting);
    world.effects.AppendTo(out);
    return stats;
}

}  // namespace qm

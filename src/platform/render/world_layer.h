#pragma once
// What the scene shows under its UI: the town seen through its camera, effects over it, and
// whether a window asks for the town to be blurred behind it. The scene owns it and hands it
// to the front end (FrontEnd::SetWorldLayer); the headless front end ignores it.
#include "platform/render/blur_plan.h"
#include "platform/render/draw_list.h"
#include "platform/render/ortho_camera.h"
#include "platform/render/particles.h"
#include "platform/render/town_model.h"
#include "platform/render/town_renderer.h"

namespace qm {

struct WorldLayer {
    TownModel town;
    OrthoCamera camera;
    TownLighting lighting;
    Color groundColor{0.56f, 0.76f, 0.44f, 1};  // what shows where no shape is
    ParticleSystem effects;                     // canvas units, drawn over the town
    bool blurred = false;
    BlurSettings blur;
};

// The town and its effects, in canvas units.
TownRenderStats BuildWorldDrawList(const WorldLayer& world, DrawList& out);

}  // namespace qm

#pragma once
// Turns the town's shapes into flat-shaded triangles seen through the camera, drawn back to
// front (painter's order): flat layers first, then standing shapes from the farthest to the
// nearest, each shape's faces that turn away from the camera left out.
#include "platform/render/draw_list.h"
#include "platform/render/ortho_camera.h"
#include "platform/render/town_model.h"

namespace qm {

struct TownLighting {
    Vec3 towardLight = Normalized({-0.35f, 1.0f, -0.55f});  // from a surface to the sun
    float ambient = 0.58f;
    float diffuse = 0.42f;
};

struct TownRenderStats {
    int shapesDrawn = 0;
    int shapesOffScreen = 0;
};

TownRenderStats BuildTownDrawList(const TownModel& town, const OrthoCamera& camera, DrawList& out,
                                  const TownLighting& lighting = {});

// Depth of a shape for the painter's order: that of its middle (larger is farther).
float ShapeDepth(const TownShape& shape, const OrthoCamera& camera);

}  // namespace qm

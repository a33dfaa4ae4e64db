#pragma once
// A small block town of low-poly shapes for the demo scene and the render benchmark: a grid
// of roads, houses with gable roofs, drink factories with tanks, trees, and cars that drive
// around the blocks.
#include <vector>

#include "platform/render/world_layer.h"

namespace qm {

class FrontEnd;

struct DemoTownStats {
    int shapes = 0;
    int cars = 0;
};

// Fills `world` with a town of blocksPerSide × blocksPerSide blocks centred on the origin and
// points its camera at the middle. The same seed gives the same town.
DemoTownStats BuildDemoTown(WorldLayer& world, int blocksPerSide = 3, std::uint64_t seed = 7);

// The town shown under a scene's UI while it lives, its cars driving round their blocks.
class DemoTown {
public:
    DemoTown(FrontEnd& frontEnd, int blocksPerSide = 3);
    ~DemoTown();
    DemoTown(const DemoTown&) = delete;
    DemoTown& operator=(const DemoTown&) = delete;

    void Update(float dt);
    WorldLayer& World() { return world_; }

private:
    struct Car {
        ShapeId body, cabin;
        float along = 0;  // distance travelled round the loop
        float speed = 6;
        Vec2 centre;
        float halfSide = 10;
    };
    FrontEnd& frontEnd_;
    WorldLayer world_;
    std::vector<Car> cars_;
};

}  // namespace qm

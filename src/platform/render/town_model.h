#pragma once
// The town as low-poly shapes: boxes for buildings and vehicles, gable roofs, many-sided
// cylinders for tanks and trees, flat quads for roads and lawns. Each shape stands on its
// base point and may be turned about the vertical; the game moves vehicles by their id.
#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace qm {

enum class ShapeKind {
    Box,       // size = width (x), height (y), depth (z)
    Roof,      // a gable roof: ridge along the local x axis at the top
    Cylinder,  // size.x = diameter across, size.y = height (size.z ignored)
    Cone,      // as a cylinder narrowing to a point (tree tops)
    Quad,      // flat, facing up: size.x by size.z, at the base height
};

// Flat things (ground, roads, markings) are drawn before everything standing on them,
// in order of layer, whatever their depth.
enum class ShapeLayer : std::uint8_t { Ground = 0, Road = 1, Marking = 2, Standing = 3 };

struct TownShape {
    ShapeKind kind = ShapeKind::Box;
    ShapeLayer layer = ShapeLayer::Standing;
    Vec3 base;  // centre of the bottom face, world units
    Vec3 size{1, 1, 1};
    float yawDegrees = 0;  // turn about the vertical
    Color color = Color::White();
    int segments = 8;  // cylinders and cones
    bool visible = true;
};

using ShapeId = std::uint32_t;  // 0: none

class TownModel {
public:
    ShapeId Add(const TownShape& shape);
    void Remove(ShapeId id);
    // Nullptr for an id that was removed or never given out.
    TownShape* Get(ShapeId id);
    const TownShape* Get(ShapeId id) const;
    std::size_t Count() const { return live_; }
    void Clear();

    template <class F>
    void ForEach(F&& f) const {
        for (const Slot& s : slots_) {
            if (s.used) f(s.shape);
        }
    }

private:
    struct Slot {
        TownShape shape;
        bool used = false;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace qm

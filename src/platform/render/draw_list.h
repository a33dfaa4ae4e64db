#pragma once
// Coloured, optionally textured triangles in canvas units, ready for the renderer's
// geometry call. The vertex layout matches SDL's (two floats, four bytes, two floats) so the
// SDL back end can hand the array over without converting it.
#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace qm {

struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

Rgba8 ToRgba8(const Color& c);

struct RenderVertex {
    Vec2 position;
    Rgba8 color;
    Vec2 uv;
};

struct DrawList {
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }

    void AddTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c);
    // A convex polygon as a fan around its first point.
    void AddConvexPolygon(const Vec2* points, int count, Rgba8 color);
    // An axis-aligned or rotated quad given by its four corners in order.
    void AddQuad(const Vec2 corners[4], Rgba8 color);
};

}  // namespace qm

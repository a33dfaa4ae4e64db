/*
 * Appends shapes to one shared vertex and index array; each shape's indices are offset by the
 * vertex count before it was added.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace qm {

Rgba8 ToRgba8(const Color& c) {
    auto channel = [](float v) {
        if (!(v > 0)) return std::uint8_t{0};  // NaN too
        // Capped before scaling so the cast cannot overflow: 0.5 gives 128 and 2.0 gives 255.
        return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

void DrawList::AddTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void DrawList::AddConvexPolygon(const Vec2* points, int count, Rgba8 color) {
    // Fewer than three points enclose no area, so nothing is added.
    if (count < 3) return;
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < count; ++i)
        vertices.push_back({points[i], color, {}});
    // Four points give triangles (0, 1, 2) and (0, 2, 3).
    for (int i = 1; i + 1 < count; ++i)
        indices.insert(indices.end(), {base, base + i, base + i + 1});
}

void DrawList::AddQuad(const Vec2 corners[4], Rgba8 color) {
    AddConvexPolygon(corners, 4, color);
}

}  // namespace qm

/*
 * Builds the town's draw list in two passes. The first skips hidden and off-screen shapes and
 * sorts the rest by layer and depth. The second asks ShapeFaces for each shape's faces in its own
 * frame, drops those turned from the camera, then shades, turns, moves and projects the others.
 * There is no depth buffer here, so what covers what depends on the order of the polygons in the
 * list.
 */
#include "platform/render/town_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace qm {
namespace {

// Sizes the arrays: a cylinder's top has one corner per segment, and its sides and top need one
// face more than it has segments.
constexpr int kMaxSegments = 24;

struct Face {
    std::array<Vec3, kMaxSegments> points;
    int count = 0;
    void Add(Vec3 p) { points[static_cast<std::size_t>(count++)] = p; }
};

// Builds the faces of a shape in its own frame (base centre at the origin). Bottoms are left
// out: the camera always looks down.
int ShapeFaces(const TownShape& s, std::array<Face, kMaxSegments + 2>& faces, Vec3& interior) {
    const float hx = s.size.x * 0.5f, hz = s.size.z * 0.5f, h = s.size.y;
    int n = 0;
    auto face = [&](std::initializer_list<Vec3> pts) {
        Face& f = faces[static_cast<std::size_t>(n++)];
        // The caller reuses the array for every shape, so the last shape's corners must be
        // forgotten.
        f.count = 0;
        for (Vec3 p : pts)
            f.Add(p);
    };
    switch (s.kind) {
        case ShapeKind::Box:
            // A point inside the solid, from which the caller tells outward from inward. The
            // corner lists below follow no common winding, so a new kind of shape must set it too.
            interior = {0, h * 0.5f, 0};
            face({{-hx, h, -hz}, {hx, h, -hz}, {hx, h, hz}, {-hx, h, hz}});
            face({{-hx, 0, hz}, {hx, 0, hz}, {hx, h, hz}, {-hx, h, hz}});
            face({{-hx, 0, -hz}, {hx, 0, -hz}, {hx, h, -hz}, {-hx, h, -hz}});
            face({{hx, 0, -hz}, {hx, 0, hz}, {hx, h, hz}, {hx, h, -hz}});
            face({{-hx, 0, -hz}, {-hx, 0, hz}, {-hx, h, hz}, {-hx, h, -hz}});
            break;
        case ShapeKind::Roof:
            interior = {0, h * 0.33f, 0};
            face({{-hx, 0, hz}, {hx, 0, hz}, {hx, h, 0}, {-hx, h, 0}});
            face({{-hx, 0, -hz}, {hx, 0, -hz}, {hx, h, 0}, {-hx, h, 0}});
            face({{-hx, 0, -hz}, {-hx, 0, hz}, {-hx, h, 0}});
            face({{hx, 0, -hz}, {hx, 0, hz}, {hx, h, 0}});
            break;
        case ShapeKind::Cylinder:
        case ShapeKind::Cone: {
            const bool cone = s.kind == ShapeKind::Cone;
            interior = {0, h * (cone ? 0.25f : 0.5f), 0};
            // Fewer than 3 segments enclose no area, and more than kMaxSegments would overrun the
            // arrays.
            const int segs = std::clamp(s.segments, 3, kMaxSegments);
            const float r = hx;
            auto rim = [&](int i, float y) {
                const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / segs;
                return Vec3{r * std::cos(a), y, r * std::sin(a)};
            };
            for (int i = 0; i < segs; ++i) {
                if (cone) {
                    face({rim(i, 0), rim(i + 1, 0), {0, h, 0}});
                } else {
                    face({rim(i, 0), rim(i + 1, 0), rim(i + 1, h), rim(i, h)});
                }
            }
            if (!cone) {
                Face& top = faces[static_cast<std::size_t>(n++)];
                top.count = 0;
                for (int i = 0; i < segs; ++i)
                    top.Add(rim(i, h));
            }
            break;
        }
        case ShapeKind::Quad:
            // A flat quad has no inside, so a point below it makes its normal face up.
            interior = {0, -1, 0};
            face({{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}});
            break;
    }
    return n;
}

Vec3 Turn(Vec3 p, float cosYaw, float sinYaw) {
    // Positive yaw turns +z toward +x, as the camera's yaw does.
    return {p.x * cosYaw + p.z * sinYaw, p.y, -p.x * sinYaw + p.z * cosYaw};
}

Color Shade(const Color& c, float light) {
    // Capped at full brightness; alpha is left alone.
    return {std::min(c.r * light, 1.0f), std::min(c.g * light, 1.0f), std::min(c.b * light, 1.0f), c.a};
}

struct Entry {
    const TownShape* shape;
    float depth;
};

}  // namespace

// Takes the same middle point as the sort in BuildTownDrawList, so the two must change together.
float ShapeDepth(const TownShape& shape, const OrthoCamera& camera) {
    return camera.WorldToViewport(shape.base + Vec3{0, shape.size.y * 0.5f, 0}).depth;
}

TownRenderStats BuildTownDrawList(const TownModel& town, const OrthoCamera& camera, DrawList& out,
                                  const TownLighting& lighting) {
    TownRenderStats stats;
    std::vector<Entry> entries;
    entries.reserve(town.Count());
    const Vec2 view = camera.Viewport();
    const float k = camera.UnitsToViewport();
    town.ForEach([&](const TownShape& s) {
        // Hidden shapes appear in neither count.
        if (!s.visible) return;
        // Off-screen test on the shape's bounding sphere.
        const Vec3 middle = s.base + Vec3{0, s.size.y * 0.5f, 0};
        const Projected p = camera.WorldToViewport(middle);
        // Half the box's diagonal, in viewport units: a 2 × 3 × 6 shape has a diagonal of 7, so at
        // 24 viewport units per world unit the radius is 84. Turning the shape about the vertical
        // doesn't change it.
        const float radius = 0.5f * s.size.Length() * k;
        if (p.point.x + radius < 0 || p.point.y + radius < 0 || p.point.x - radius > view.x ||
            p.point.y - radius > view.y) {
            ++stats.shapesOffScreen;
            return;
        }
        entries.push_back({&s, p.depth});
    });
    // The sort is stable, so shapes equal in layer and depth keep the town's slot order and don't
    // swap from frame to frame.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.shape->layer != b.shape->layer) return a.shape->layer < b.shape->layer;
        return a.depth > b.depth;
    });

    std::array<Face, kMaxSegments + 2> faces;
    std::array<Vec2, kMaxSegments> projected;
    const Vec3 forward = camera.Forward();
    for (const Entry& e : entries) {
        const TownShape& s = *e.shape;
        Vec3 interior;
        const int count = ShapeFaces(s, faces, interior);
        const float yaw = s.yawDegrees * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(yaw), sn = std::sin(yaw);
        // The faces need no sorting: the shapes are convex, so those turned to the camera never
        // cover one another.
        for (int f = 0; f < count; ++f) {
            Face& face = faces[static_cast<std::size_t>(f)];
            // Outward normal: the face's plane normal, turned away from the shape's inside.
            Vec3 normal = Normalized(Cross(face.points[1] - face.points[0], face.points[2] - face.points[0]));
            Vec3 centre{};
            for (int i = 0; i < face.count; ++i)
                centre = centre + face.points[static_cast<std::size_t>(i)];
            centre = centre * (1.0f / static_cast<float>(face.count));
            // For a 2 × 2 × 2 box the top's corners give (0, -1, 0), while its centre lies 1 above
            // the interior point; the product is -1, so the normal flips to point up. This must
            // come before Turn, as both points are in the shape's own frame.
            if (Dot(normal, centre - interior) < 0) normal = normal * -1.0f;
            normal = Turn(normal, cs, sn);
            // Forward points away from the viewer, so a visible face has a negative product.
            // Edge-on faces and those without area, whose normal is zero, are skipped too.
            if (Dot(normal, forward) > -1e-4f) continue;  // faces away from the camera
            // With the default lighting, a face turned straight to the light gets 0.58 + 0.42 = 1,
            // and one turned away keeps the ambient 0.58.
            const float light =
                lighting.ambient + lighting.diffuse * std::max(0.0f, Dot(normal, lighting.towardLight));
            for (int i = 0; i < face.count; ++i) {
                const Vec3 world = s.base + Turn(face.points[static_cast<std::size_t>(i)], cs, sn);
                projected[static_cast<std::size_t>(i)] = camera.WorldToViewport(world).point;
            }
            out.AddConvexPolygon(projected.data(), face.count, ToRgba8(Shade(s.color, light)));
        }
        ++stats.shapesDrawn;
    }
    return stats;
}

}  // namespace qm

/*
 * Checks camera projection, town draw lists, particle bursts and blur planning by inspecting the
 * numbers and triangle lists they return. The camera tests send points to the viewport and back,
 * so the two directions have to agree. The town tests share a fixture whose camera looks at the
 * world origin: a test adds shapes to the model, builds the draw list, then reads triangles
 * through the index buffer, three indices at a time. Particles go through the same kind of list,
 * while the blur test compares only planned image sizes and darkness.
 */
#include <gtest/gtest.h>

#include "platform/render/blur_plan.h"
#include "platform/render/ortho_camera.h"
#include "platform/render/particles.h"
#include "platform/render/town_renderer.h"

namespace qm {
namespace {

// Compares the components separately with an absolute tolerance. The checks are non-fatal, so one
// call can report x, y and z together.
void ExpectNear(Vec3 a, Vec3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(OrthoCamera, GroundPointsSurviveProjectionAndUnprojection) {
    struct Case {
        float pitch, yaw, size;
        Vec3 position;
    };
    const Case cases[] = {
        {45, 45, 40, {0, 256, 0}}, {60, 0, 20, {10, 256, -30}}, {30, 200, 75, {-5, 256, 12}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " yaw " << c.yaw);
        OrthoCamera camera;
        camera.SetAngles(c.pitch, c.yaw);
        camera.SetSize(c.size);
        camera.SetPosition(c.position);
        // The points all have y = 0 because ViewportToGround is called below without a plane
        // height and has to return the same point.
        for (Vec3 ground : {Vec3{0, 0, 0}, Vec3{12, 0, -7}, Vec3{-30, 0, 25}}) {
            const Projected p = camera.WorldToViewport(ground);
            auto back = camera.ViewportToGround(p.point);
            // A fatal check, since the next line dereferences the result.
            ASSERT_TRUE(back);
            ExpectNear(*back, ground, 1e-3f);
        }
        // A tap on a raised plane (a roof) lands on that plane.
        auto roof = camera.ViewportToGround({300, 700}, 6);
        ASSERT_TRUE(roof);
        EXPECT_NEAR(roof->y, 6, 1e-3f);
        const Projected again = camera.WorldToViewport(*roof);
        EXPECT_NEAR(again.point.x, 300, 1e-2f);
        EXPECT_NEAR(again.point.y, 700, 1e-2f);
    }
}

TEST(OrthoCamera, ScaleOrientationAndFocusing) {
    OrthoCamera camera;
    camera.SetAngles(45, 0);  // looking along +z
    camera.SetSize(40);
    camera.SetViewport(1080, 1920);
    // The size is half the visible height: a point 40 units up the screen is at the top edge.
    const Vec3 centre = *camera.ViewportToGround({540, 960});
    // With 1920 px showing 2 * 40 units, one unit is 24 px. Moving 40 units along the camera's up
    // direction is therefore 960 px, from y = 960 to y = 0, as viewport y grows downward.
    EXPECT_NEAR(camera.WorldToViewport(centre + camera.Up() * 40).point.y, 0, 1e-2f);
    // +x is to the right, farther along +z is higher up the screen.
    EXPECT_GT(camera.WorldToViewport(centre + Vec3{5, 0, 0}).point.x, 540);
    EXPECT_LT(camera.WorldToViewport(centre + Vec3{0, 0, 5}).point.y, 960);
    // Higher points are nearer the camera.
    EXPECT_LT(camera.WorldToViewport(centre + Vec3{0, 5, 0}).depth, camera.WorldToViewport(centre).depth);

    // PositionLookingAt has to return a point at the fixed camera height that puts the target in
    // the middle of the viewport. The two checks below cover one half each.
    camera.SetPosition(camera.PositionLookingAt({20, 0, 35}));
    EXPECT_NEAR(camera.Position().y, OrthoCamera::kHeight, 1e-3f);
    ExpectNear(*camera.ViewportToGround({540, 960}), {20, 0, 35}, 1e-3f);
}

class TownRenderTest : public ::testing::Test {
protected:
    TownRenderTest() {
        camera_.SetAngles(45, 0);
        camera_.SetSize(30);
        camera_.SetPosition(camera_.PositionLookingAt({0, 0, 0}));
    }
    // Makes a shape 4 units on a side and leaves its kind at the default. Tests that need another
    // kind set it on the returned copy before adding it.
    TownShape Box(Vec3 base, Color color, ShapeLayer layer = ShapeLayer::Standing) {
        TownShape s;
        s.base = base;
        s.size = {4, 4, 4};
        s.color = color;
        s.layer = layer;
        return s;
    }
    OrthoCamera camera_;
    TownModel town_;
    DrawList list_;
};

// Shapes are added as near, far, ground, the exact reverse of the expected drawing order, so a
// list that kept insertion order would fail.
TEST_F(TownRenderTest, FarShapesAreDrawnBeforeNearOnesAndGroundFirst) {
    const Color near{1, 0, 0, 1}, far{0, 0, 1, 1}, road{0.5f, 0.5f, 0.5f, 1};
    town_.Add(Box({0, 0, -10}, near));  // toward the camera (it looks along +z)
    town_.Add(Box({0, 0, 10}, far));
    // The road's base is nearer the camera than either box, so sorting by distance alone would not
    // put it first; its layer has to.
    TownShape ground = Box({0, 0, -12}, road, ShapeLayer::Road);
    ground.kind = ShapeKind::Quad;
    ground.size = {50, 0, 50};
    town_.Add(ground);
    BuildTownDrawList(town_, camera_, list_);

    // Which colour family each triangle belongs to, in draw order.
    std::vector<char> order;
    for (std::size_t i = 0; i < list_.indices.size(); i += 3) {
        const Rgba8 c = list_.vertices[static_cast<std::size_t>(list_.indices[i])].color;
        // Compares channels instead of exact colours because lighting may change brightness: red
        // stays 'n', blue stays 'f', and the grey road with equal channels gives 'g'.
        const char kind = c.r > c.b ? 'n' : c.b > c.r ? 'f' : 'g';
        // Collapses neighbouring triangles of one family into one letter. If the boxes were
        // interleaved, the string would grow to something like "gfnfn" and fail.
        if (order.empty() || order.back() != kind) order.push_back(kind);
    }
    EXPECT_EQ(std::string(order.begin(), order.end()), "gfn");
}

TEST_F(TownRenderTest, OnlyFacesTowardTheCameraAreDrawnAndLitFlat) {
    town_.Add(Box({0, 0, 0}, Color::White()));
    BuildTownDrawList(town_, camera_, list_);
    // Looking straight along +z from above: the top and the face toward the camera (-z).
    EXPECT_EQ(list_.TriangleCount(), 4u);
    // Flat shading: every triangle is one colour, and the two faces differ.
    std::vector<Rgba8> colours;
    for (std::size_t i = 0; i < list_.indices.size(); i += 3) {
        const Rgba8 a = list_.vertices[static_cast<std::size_t>(list_.indices[i])].color;
        EXPECT_EQ(a, list_.vertices[static_cast<std::size_t>(list_.indices[i + 2])].color);
        // Compares only with the previous colour, so the final count of 2 also requires the two
        // triangles of a face to follow each other.
        if (colours.empty() || !(colours.back() == a)) colours.push_back(a);
    }
    EXPECT_EQ(colours.size(), 2u);
}

TEST_F(TownRenderTest, HiddenAndOffScreenShapesCostNothing) {
    TownShape hidden = Box({0, 0, 0}, Color::White());
    hidden.visible = false;
    town_.Add(hidden);
    const ShapeId far = town_.Add(Box({500, 0, 500}, Color::White()));
    TownRenderStats stats = BuildTownDrawList(town_, camera_, list_);
    EXPECT_TRUE(list_.Empty());
    // The count is 1 although two shapes were skipped: a hidden shape is not reported as off
    // screen.
    EXPECT_EQ(stats.shapesOffScreen, 1);

    // Removing a shape invalidates its id even after the slot is reused.
    town_.Remove(far);
    const ShapeId reused = town_.Add(Box({0, 0, 0}, Color::White()));
    EXPECT_EQ(town_.Get(far), nullptr);
    EXPECT_NE(town_.Get(reused), nullptr);
    // The hidden shape and the reused one. Invisible shapes still count as part of the model.
    EXPECT_EQ(town_.Count(), 2u);
}

TEST_F(TownRenderTest, EveryKindOfShapeMakesGeometryInsideTheView) {
    for (ShapeKind kind :
         {ShapeKind::Box, ShapeKind::Roof, ShapeKind::Cylinder, ShapeKind::Cone, ShapeKind::Quad}) {
        TownShape s = Box({0, 0, 0}, Color::White());
        s.kind = kind;
        s.yawDegrees = 30;
        s.segments = 100;  // more than supported: clamped, not overrun
        // Both are emptied so that the triangle count and the bounds below belong to this kind
        // alone.
        town_.Clear();
        list_.Clear();
        town_.Add(s);
        BuildTownDrawList(town_, camera_, list_);
        EXPECT_GT(list_.TriangleCount(), 0u) << static_cast<int>(kind);
        for (const RenderVertex& v : list_.vertices) {
            // The bounds lie 240 px either side of x = 540. At size 30 on a 1920 px high view a
            // unit is 32 px, so this allows 7.5 units each way for a turned 4-unit shape.
            EXPECT_GT(v.position.x, 300);
            EXPECT_LT(v.position.x, 780);
        }
    }
}

TEST(Particles, BurstsFlyFadeAndExpire) {
    ParticleSystem particles(50);
    Random random(7);
    BurstSpec spec;
    spec.origin = {500, 500};
    spec.count = 30;
    // Equal limits give all particles the same lifetime, so they expire together: 0.25 + 0.3 =
    // 0.55 s is past 0.5 s.
    spec.lifetimeMin = spec.lifetimeMax = 0.5f;
    particles.Burst(spec, random);
    particles.Burst(spec, random);
    EXPECT_EQ(particles.Count(), 50u);  // capped, the oldest gave way

    particles.Update(0.25f);
    DrawList list;
    particles.AppendTo(list);
    // 50 particles at two triangles each.
    EXPECT_EQ(list.TriangleCount(), 100u);
    bool moved = false;
    for (const RenderVertex& v : list.vertices) {
        moved |= (v.position - spec.origin).Length() > 30;
        EXPECT_LT(v.color.a, 255);  // fading toward the end colour
    }
    EXPECT_TRUE(moved);
    particles.Update(0.3f);
    EXPECT_EQ(particles.Count(), 0u);
}

TEST(BlurPlan, PassesAndReductionGiveTheWorkingImages) {
    struct Case {
        BlurSettings settings;
        std::size_t images;
        BlurSize size;
    };
    BlurSettings direct;
    direct.passes = 1;
    direct.downRes = 1;
    BlurSettings wild;
    wild.passes = 9;
    wild.downRes = 40;
    wild.darkness = -2;
    // The sizes are 1080 x 1920 divided down with fractions dropped: by 16 it is 67.5 x 120,
    // giving 67 x 120, and by 128 it is 8.4 x 15, giving 8 x 15. One pass needs no working image
    // and three need two.
    const Case cases[] = {
        {BlurSettings::Defaults(), 1, {67, 120}},
        {BlurSettings::Custom(), 2, {8, 15}},
        {direct, 0, {}},
        {wild, 2, {1, 1}},  // clamped to three passes, and never a zero-sized image
    };
    for (const Case& c : cases) {
        BlurPlan plan = PlanBlur(1080, 1920, c.settings);
        // Fatal, because front() on an empty vector is undefined.
        ASSERT_EQ(plan.workingImages.size(), c.images);
        if (c.images > 0) {
            EXPECT_EQ(plan.workingImages.front(), c.size);
        }
        EXPECT_GE(plan.darkness, 0.0f);
        EXPECT_LE(plan.darkness, 1.0f);
    }
}

}  // namespace
}  // namespace qm

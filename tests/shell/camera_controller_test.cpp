// The player's hold on the town camera: the rectangle that grows as the player zooms in, a
// drag that carries the town with the finger, a flick that glides on and stops, and the
// camera left alone while a window is open.
#include "shell/camera/camera_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/input_system.h"
#include "platform/scene/display_preferences.h"

namespace qm {
namespace {

constexpr float kDt = 1.0f / 60;

CameraSettingsSO Settings() {
    CameraSettingsSO s;
    s.pitch = 50;
    s.yaw = 60;
    s.basicCameraSize = 40;
    s.zoomOutMin = 10;
    s.zoomOutMax = 80;
    s.movingSensitivity = 0.05f;
    s.movingSmoothness = 12;
    s.limitXmin = -50;
    s.limitXmax = 50;
    s.limitZmin = -30;
    s.limitZmax = 30;
    return s;
}

struct CameraRig : ::testing::Test {
    CameraRig() : controller(camera, Settings()) {
        controller.isAnyWindowOpen = [this] { return windowOpen; };
        controller.Start();
    }
    // One frame: the given pointer events, then the controller.
    void Frame(std::initializer_list<std::pair<PointerPhase, Vec2>> events = {}) {
        input.BeginFrame();
        for (auto [phase, p] : events)
            input.OnPointer(phase, kMousePointerId, p);
        input.Update(kDt);
        controller.LateUpdate(input, kDt);
    }
    // A quick flick: press, a few fast moves, release.
    void Flick(Vec2 from, Vec2 step, int moves) {
        Frame({{PointerPhase::Down, from}});
        for (int i = 1; i <= moves; ++i)
            Frame({{PointerPhase::Move, from + step * static_cast<float>(i)}});
        Frame({{PointerPhase::Up, from + step * static_cast<float>(moves)}});
    }
    bool Inside() const {
        const auto l = controller.CurrentLimits();
        const Vec3 p = camera.Position();
        return p.x >= l.xMin - 1e-3f && p.x <= l.xMax + 1e-3f && p.z >= l.zMin - 1e-3f &&
               p.z <= l.zMax + 1e-3f;
    }

    OrthoCamera camera;
    CameraController controller;
    InputSystem input;
    bool windowOpen = false;
};

TEST_F(CameraRig, ZoomedInToHalfTheBasicSizeTheRectangleGrowsByHalfTheBasicSizeOnEverySide) {
    const auto base = controller.CurrentLimits();
    camera.SetSize(20);
    const auto zoomed = controller.CurrentLimits();
    EXPECT_FLOAT_EQ(zoomed.xMin, base.xMin - 20);
    EXPECT_FLOAT_EQ(zoomed.xMax, base.xMax + 20);
    EXPECT_FLOAT_EQ(zoomed.zMin, base.zMin - 20);
    EXPECT_FLOAT_EQ(zoomed.zMax, base.zMax + 20);
    // The limits were authored as the ground at the centre of the view.
    const Vec3 offset = controller.LookOffset();
    EXPECT_FLOAT_EQ(base.xMin, -50 + offset.x);
    EXPECT_FLOAT_EQ(base.zMax, 30 + offset.z);

    // A camera beyond the grown rectangle is brought back to its edge, at its fixed height.
    camera.SetPosition({base.xMax + 100, OrthoCamera::kHeight, 0});
    controller.ClampToLimits();
    EXPECT_FLOAT_EQ(camera.Position().x, zoomed.xMax);
    EXPECT_FLOAT_EQ(camera.Position().y, OrthoCamera::kHeight);
}

TEST_F(CameraRig, ZoomedFarOutOfASmallRectangleTheCameraStaysInItsMiddle) {
    camera.SetSize(80);  // 40 past the basic size: wider than the rectangle is deep
    camera.SetPosition({0, OrthoCamera::kHeight, 500});
    controller.ClampToLimits();
    const Vec3 offset = controller.LookOffset();
    EXPECT_NEAR(camera.Position().z, offset.z, 1e-3);
}

TEST_F(CameraRig, ADragCarriesTheTownWithTheFinger) {
    const Vec3 ground{0, 0, 0};
    const Vec2 before = camera.WorldToViewport(ground).point;
    Frame({{PointerPhase::Down, {540, 960}}});
    for (int i = 1; i <= 30; ++i)
        Frame(
            {{PointerPhase::Move, {540.0f + 6 * static_cast<float>(i), 960.0f - 6 * static_cast<float>(i)}}});
    for (int i = 0; i < 30; ++i)
        Frame();  // the finger rests: the camera catches up with its target
    const Vec2 after = camera.WorldToViewport(ground).point;
    // Finger moved right and up: so did the town under it.
    EXPECT_GT(after.x, before.x + 50);
    EXPECT_LT(after.y, before.y - 50);
    EXPECT_FLOAT_EQ(camera.Position().y, OrthoCamera::kHeight);
}

TEST_F(CameraRig, AFlickGlidesSlowsDownAndStopsInsideTheRectangle) {
    Flick({200, 1500}, {60, -60}, 5);
    ASSERT_TRUE(controller.IsGliding());
    Vec3 last = camera.Position();
    float firstStep = -1, lastStep = 0;
    int frames = 0;
    while (controller.IsGliding() && frames < 2000) {
        Frame();
        const float step = (camera.Position() - last).Length();
        if (firstStep < 0) firstStep = step;
        if (step > 0) lastStep = step;
        last = camera.Position();
        ++frames;
        ASSERT_TRUE(Inside()) << "frame " << frames;
    }
    EXPECT_FALSE(controller.IsGliding());
    EXPECT_LT(frames, 2000);
    EXPECT_GT(firstStep, 0);
    EXPECT_LT(lastStep, firstStep);  // it slowed down
    const Vec3 rest = camera.Position();
    Frame();
    EXPECT_EQ(camera.Position(), rest);  // and it stopped
}

TEST_F(CameraRig, WithReducedMotionAFlickStopsWhereTheFingerLeaves) {
    DisplayPreferences::SetCurrent({.reducedMotion = true});
    Flick({200, 1500}, {60, -60}, 5);
    EXPECT_FALSE(controller.IsGliding());
    const Vec3 released = camera.Position();
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_LT((camera.Position() - released).Length(), 0.5f);
    DisplayPreferences::SetCurrent({});
}

TEST_F(CameraRig, AStrongFlickEndsAgainstTheEdgeOfTheRectangle) {
    controller.isClamping = false;  // the glide keeps to the rectangle on its own
    Flick({100, 1800}, {150, -150}, 5);
    for (int i = 0; i < 2000 && controller.IsGliding(); ++i) {
        Frame();
        ASSERT_TRUE(Inside());
    }
    const auto l = controller.CurrentLimits();
    const Vec3 p = camera.Position();
    const bool atEdge = std::fabs(p.x - l.xMin) < 1e-3f || std::fabs(p.x - l.xMax) < 1e-3f ||
                        std::fabs(p.z - l.zMin) < 1e-3f || std::fabs(p.z - l.zMax) < 1e-3f;
    EXPECT_TRUE(atEdge) << p.x << " " << p.z;
}

TEST_F(CameraRig, ANewTouchStopsTheGlideAtOnce) {
    camera.SetSize(20);  // room to glide
    Flick({540, 1500}, {0, -70}, 5);
    Frame();
    ASSERT_TRUE(controller.IsGliding());
    const Vec3 pressedAt = camera.Position();
    Frame({{PointerPhase::Down, {540, 900}}});
    EXPECT_FALSE(controller.IsGliding());
    Frame();  // held still: nothing moves
    EXPECT_NEAR((camera.Position() - pressedAt).Length(), 0, 1e-4);
}

TEST_F(CameraRig, WhileAWindowIsOpenTheCameraStaysPutAndZoomIsIgnored) {
    windowOpen = true;
    const Vec3 at = camera.Position();
    Flick({200, 1500}, {60, -60}, 5);
    input.BeginFrame();
    input.OnWheel(3);
    input.Update(kDt);
    controller.LateUpdate(input, kDt);
    EXPECT_EQ(camera.Position(), at);
    EXPECT_FLOAT_EQ(camera.Size(), 40);
    EXPECT_FALSE(controller.IsGliding());
}

TEST_F(CameraRig, TheWheelZoomsWithinItsLimits) {
    input.BeginFrame();
    input.OnWheel(2);  // away from the player: zoom in
    input.Update(kDt);
    controller.LateUpdate(input, kDt);
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_NEAR(camera.Size(), 40 * (1 - 0.12f) * (1 - 0.12f), 0.02);
    input.BeginFrame();
    input.OnWheel(-40);
    input.Update(kDt);
    controller.LateUpdate(input, kDt);
    for (int i = 0; i < 240; ++i)
        Frame();
    EXPECT_FLOAT_EQ(camera.Size(), 80);
}

TEST_F(CameraRig, SpreadingTwoFingersZoomsIn) {
    input.BeginFrame();
    input.OnPointer(PointerPhase::Down, 1, {400, 900});
    input.OnPointer(PointerPhase::Down, 2, {680, 900});
    input.Update(kDt);
    controller.LateUpdate(input, kDt);
    for (int i = 1; i <= 20; ++i) {
        input.BeginFrame();
        input.OnPointer(PointerPhase::Move, 1, {400.0f - 10 * static_cast<float>(i), 900});
        input.OnPointer(PointerPhase::Move, 2, {680.0f + 10 * static_cast<float>(i), 900});
        input.Update(kDt);
        controller.LateUpdate(input, kDt);
    }
    EXPECT_LT(camera.Size(), 40);
    EXPECT_GE(camera.Size(), 10);
}

}  // namespace
}  // namespace qm

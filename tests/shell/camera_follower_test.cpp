// Focusing the camera on a town object: nothing happens behind a window, navigation gives
// the camera back after its flight and following, the truck hint ends on real time, and the
// tutorial money car is followed until it is caught.
#include "shell/camera/camera_follower.h"

#include <gtest/gtest.h>

#include "core/core_values_manager.h"
#include "platform/app/game_time.h"
#include "platform/routine/routine_scheduler.h"
#include "shell/camera/camera_controller.h"
#include "shell/tutor_state.h"

namespace qm {
namespace {

// Drives a camera follower frame by frame and checks who holds the camera: the player, through
// dragging and controller input, or the follower, through a flight and then a spell of following.
// Run advances a hand-made clock and ticks the routine scheduler before the follower, so delays
// and movement unfold without waiting. GameSpeed scales only the game clock, which lets the tests
// tell real time from game time. Callbacks in the rig record what the follower asks for.
constexpr float kDt = 1.0f / 60;

struct FollowerRig : ::testing::Test {
    FollowerRig() : controller(camera, CameraSettingsSO{}), follower(controller, scheduler) {
        controller.Start();
        follower.isAnyWindowOpen = [this] { return windowOpen; };
        follower.setCanDrag = [this](bool on) { canDrag = on; };
        follower.tutorManager = &tutor;
        follower.BindSpeed(&speed);
        tutor.coreValuesManager = &hub;
        tutor.showOverlay = [this](TutorsType t, const std::vector<Node*>&) { shown.push_back(t); };
        // Each hint starts as not viewed, so a viewed state found later was set during the test.
        for (int i = 0; i < 36; ++i)
            hub.tutorsHolder.tutorEntities.push_back({static_cast<TutorsType>(i), false});
        // The position is read afresh on every call, so changing objectAt in mid-test moves the
        // object being followed.
        target.position = [this] { return std::optional<Vec3>(objectAt); };
        target.stop = [this] { carStopped = true; };
    }
    void Run(float seconds) {
        // The small slack keeps rounding in the summed steps from adding a frame: 0.05 s is meant
        // to be 3 frames.
        for (float t = 0; t < seconds - 1e-4f; t += kDt) {
            time.unscaledDeltaTime = kDt;
            time.deltaTime = kDt * speed.Effective();
            time.time += time.deltaTime;
            time.unscaledTime += kDt;
            ++time.frameCount;
            scheduler.Tick(time);
            follower.Update(time);
        }
    }
    // Gives the ground point under the middle of the view, or the origin when the view centre
    // meets no ground.
    Vec3 LookedAt() const {
        const auto g = camera.ViewportToGround(camera.Viewport() * 0.5f);
        return g ? *g : Vec3{};
    }

    // The order matters: the controller is built from the camera, and the follower from the
    // controller and the scheduler.
    OrthoCamera camera;
    CameraController controller;
    RoutineScheduler scheduler;
    CameraFollower follower;
    CoreValuesManager hub;
    TutorManager tutor;
    GameTime time;
    CameraTarget target;
    Vec3 objectAt{30, 0, -10};
    std::vector<TutorsType> shown;
    bool windowOpen = false;
    bool canDrag = true;
    bool carStopped = false;
    GameSpeed speed;
};

TEST_F(FollowerRig, AFocusingStartedWhileAWindowIsOpenDoesNothing) {
    windowOpen = true;
    const Vec3 before = camera.Position();
    follower.PlaceCameraTarget(target, 0.1f, TutorsType::truck);
    // Well past the 0.1 s delay, so a focusing that was merely postponed would show.
    Run(2);
    EXPECT_EQ(camera.Position(), before);
    EXPECT_TRUE(canDrag);
    EXPECT_FALSE(carStopped);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(follower.IsFocusing());
}

TEST_F(FollowerRig, AWindowOpeningDuringTheFlightGivesTheCameraBackWithoutAHint) {
    follower.PlaceCameraTarget(target, 0, TutorsType::truck);
    Run(0.1f);
    ASSERT_TRUE(follower.IsFlying());
    EXPECT_FALSE(canDrag);
    // At 0.1 s the 0.25 s flight is still under way, so the window interrupts it before arrival.
    windowOpen = true;
    Run(0.3f);
    EXPECT_TRUE(canDrag);
    EXPECT_TRUE(controller.isClamping);
    EXPECT_TRUE(shown.empty());
}

TEST_F(FollowerRig, NavigationGivesDraggingBackAfterFlightAndFollowing) {
    follower.PlaceCameraTarget(target, 0.1f, 0.5f);
    Run(0.05f);
    EXPECT_TRUE(canDrag);  // the delay has not passed yet
    Run(0.1f);
    EXPECT_FALSE(canDrag);
    EXPECT_FALSE(controller.cameraInput);
    Run(0.6f);  // 0.75 s in
    EXPECT_FALSE(canDrag);
    Run(0.15f);  // 0.9 s in: 0.1 + 0.25 + 0.5 have passed
    EXPECT_TRUE(canDrag);
    EXPECT_TRUE(controller.cameraInput);
    EXPECT_TRUE(controller.isClamping);
    EXPECT_NEAR(LookedAt().x, objectAt.x, 0.05);
    EXPECT_NEAR(LookedAt().z, objectAt.z, 0.05);
}

TEST_F(FollowerRig, TheTruckIsFollowedForFiveRealSecondsThenItsHintClosesAsViewed) {
    follower.PlaceCameraTarget(target, 0, TutorsType::truck);
    Run(0.3f);
    EXPECT_TRUE(carStopped);
    ASSERT_EQ(shown, std::vector<TutorsType>{TutorsType::truck});
    ASSERT_TRUE(follower.isFollowing);
    SpeedOverride pause(&speed);
    pause.Set(0);  // the game clock stops (a pause): the hint still ends on real time
    objectAt = {60, 0, -10};
    Run(2);
    EXPECT_NEAR(LookedAt().x, 60, 1);  // following on real time
    // 5.4 real seconds in total: the 0.25 s flight and the 5 s of following are over.
    Run(3.1f);
    EXPECT_TRUE(tutor.GetTutorState(TutorsType::truck));
    EXPECT_FALSE(tutor.isTutoring);
    EXPECT_FALSE(follower.isFollowing);
    EXPECT_TRUE(canDrag);
}

TEST_F(FollowerRig, TheTutorialMoneyCarIsFollowedUntilCaughtThenTimeReturnsToNormal) {
    bool pending = true;
    follower.isTutorMoneyCarPending = [&] { return pending; };
    follower.PlaceCameraTarget(target, 0, TutorsType::sportCar);
    // Twice the truck's five seconds: that limit does not end this following while the car is
    // pending.
    Run(10);
    EXPECT_TRUE(follower.isFollowing);
    EXPECT_FALSE(canDrag);
    speed.SetAsked(3);  // the developer's x3 outlasts the slow motion
    // The slow motion multiplies the asked speed instead of replacing it: 3 * 0.2 = 0.6.
    follower.SlowMotion(0.2f);
    EXPECT_FLOAT_EQ(speed.Effective(), 0.6f);
    pending = false;
    follower.RestoreAfterFocusing();
    EXPECT_FALSE(follower.isFollowing);
    EXPECT_TRUE(canDrag);
    Run(0.05f);
    EXPECT_GT(speed.Effective(), 0.6f);
    EXPECT_LT(speed.Effective(), 3.0f);
    Run(0.1f);
    EXPECT_FLOAT_EQ(speed.Effective(), 3.0f);
    // Once the ramp is done, the slow motion must leave no hold on the speed behind.
    EXPECT_EQ(speed.HeldCount(), 0u);
}

TEST_F(FollowerRig, RestoringWithoutSlowMotionLeavesTheClockAlone) {
    speed.SetAsked(10);
    SpeedOverride pause(&speed);
    pause.Set(0);  // an ad shows meanwhile: the camera must not start the clock again
    follower.RestoreAfterFocusing();
    Run(0.5f);
    // Restoring must not touch a hold it did not take, so the 0 held by pause still wins over the
    // asked 10.
    EXPECT_EQ(speed.Effective(), 0.0f);
    pause.Release();
    EXPECT_EQ(speed.Effective(), 10.0f);
}

}  // namespace
}  // namespace qm

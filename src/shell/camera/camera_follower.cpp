/*
 * Runs each camera focusing as a coroutine that waits out a delay, takes the camera from the
 * controller, has it flown to the target and then followed. The routines decide the stages, while
 * Update moves the camera; a routine waiting on a flight resumes only after Update has finished
 * it. Flight, following and the slow-motion easing count unscaled time, so a slowed game clock
 * does not slow them.
 */
#include "shell/camera/camera_follower.h"

#include <algorithm>

#include "platform/app/game_time.h"
#include "platform/routine/wait.h"
#include "platform/scene/display_preferences.h"
#include "shell/camera/camera_controller.h"
#include "shell/tutor_state.h"

namespace qm {

CameraFollower::CameraFollower(CameraController& controller, RoutineScheduler& scheduler)
    : controller_(controller), routines_(scheduler) {
    mOffset = controller_.LookOffset();
}

// With cameraInput off, the controller's LateUpdate drops drags and wheel zoom and returns before
// clamping, so a flight can go beyond the player's limits.
void CameraFollower::TakeControl() {
    focusing_ = true;
    controller_.isClamping = false;
    controller_.cameraInput = false;
    controller_.StopGlide();
    if (setCanDrag) setCanDrag(false);
}

// Clears flying_ as well, so it can cut a flight short. With clamping back on, the controller's
// next permitted LateUpdate pulls a camera outside the limits back in at once.
void CameraFollower::GiveBackControl() {
    focusing_ = false;
    isFollowing = false;
    flying_ = false;
    controller_.isClamping = true;
    controller_.cameraInput = true;
    if (setCanDrag) setCanDrag(true);
}

void CameraFollower::StartFlight(const CameraTarget& target) {
    // Without a position the flight goes to where the camera already stands. It still runs its
    // course, so the routine waiting on flying_ goes on.
    const auto at = target.position ? target.position() : std::nullopt;
    flyFrom_ = controller_.Camera().Position();
    // The camera keeps its height: it looks at the object's place on the ground.
    flyTo_ = at ? Vec3{at->x, 0, at->z} + mOffset : flyFrom_;
    flyElapsed_ = 0;
    flying_ = true;
}

void CameraFollower::PlaceCameraTarget(CameraTarget target, float delay, TutorsType tutorsType) {
    focus_.Stop();
    focus_ = routines_.Start(TutorFocus(std::move(target), delay, tutorsType));
}

void CameraFollower::PlaceCameraTarget(CameraTarget target, float delay, float followingTimer) {
    focus_.Stop();
    focus_ = routines_.Start(TimedFocus(std::move(target), delay, followingTimer));
}

Routine CameraFollower::TutorFocus(CameraTarget target, float delay, TutorsType type) {
    co_await WaitSeconds{delay};
    if (WindowOpen()) co_return;
    if (target.stop) target.stop();
    TakeControl();
    StartFlight(target);
    co_await WaitUntil{[this] { return !flying_; }};
    if (WindowOpen()) {
        // A window came up during the flight: the hint would show behind it.
        GiveBackControl();
        co_return;
    }
    // Handed over only after landing: the flight aims at the point read at its start, and
    // following then closes the gap the object has opened since.
    targetObject = std::move(target);
    isFollowing = true;
    if (tutorManager) tutorManager->TryShowTutor(type);
    if (type == TutorsType::sportCar) {
        // Followed until the player catches the car (RestoreAfterFocusing).
        if (isTutorMoneyCarPending && isTutorMoneyCarPending()) co_return;
        if (tutorManager && tutorManager->ShownStep() == type) tutorManager->CloseTutorViewed();
        GiveBackControl();
        co_return;
    }
    if (type == TutorsType::truck) {
        if (tutorManager && !tutorManager->GetTutorState(type)) co_await WaitRealtime{kTruckTutorSeconds};
        if (tutorManager && tutorManager->ShownStep() == type) tutorManager->CloseTutorViewed();
        GiveBackControl();
        co_return;
    }
    GiveBackControl();
}

Routine CameraFollower::TimedFocus(CameraTarget target, float delay, float followingTimer) {
    co_await WaitSeconds{delay};
    TakeControl();
    StartFlight(target);
    co_await WaitUntil{[this] { return !flying_; }};
    targetObject = std::move(target);
    isFollowing = true;
    co_await WaitRealtime{followingTimer};
    GiveBackControl();
}

void CameraFollower::RestoreAfterFocusing() {
    focus_.Stop();
    restoreFrom_ = slowMotion_.Factor();
    restoreElapsed_ = 0;
    // Easing is needed only while slow motion is held. From a factor of 0.4, 0.05 s of the 0.1 s
    // gives 0.7.
    restoring_ = slowMotion_.IsHeld();
    GiveBackControl();
}

void CameraFollower::StopFocusing() {
    focus_.Stop();
    GiveBackControl();
}

void CameraFollower::Update(const GameTime& time) {
    const float dt = time.unscaledDeltaTime;
    if (restoring_) {
        restoreElapsed_ += dt;
        const float t = std::min(restoreElapsed_ / kRestoreSeconds, 1.0f);
        restoring_ = t < 1;
        if (restoring_) {
            slowMotion_.Set(Lerp(restoreFrom_, 1.0f, t));
        } else {
            slowMotion_.Release();  // exactly what ran before it, whatever else changed meanwhile
        }
    }
    OrthoCamera& camera = controller_.Camera();
    if (flying_) {
        flyElapsed_ += dt;
        // With reduced motion the camera cuts to the object instead of flying.
        const float t =
            DisplayPreferences::Current().reducedMotion ? 1.0f : std::min(flyElapsed_ / kFlySeconds, 1.0f);
        // Halfway through the time, t = 0.5 already covers 0.75 of the path.
        const float eased = 1 - (1 - t) * (1 - t);  // out-quad: quick start, gentle arrival
        camera.SetPosition(flyFrom_ + (flyTo_ - flyFrom_) * eased);
        flying_ = t < 1;
        return;
    }
    if (!isFollowing || !targetObject.position) return;
    const auto at = targetObject.position();
    if (!at) return;  // the object is gone: the camera stays until the focusing ends
    const Vec3 goal = Vec3{at->x, 0, at->z} + mOffset;
    const Vec3 p = camera.Position();
    // At 60 frames a second the default smoothness closes 6 / 60 = 0.1 of the remaining gap per
    // frame; a frame of 1/6 s or longer closes it all.
    const float follow =
        DisplayPreferences::Current().reducedMotion ? 1.0f : std::clamp(smoothness * dt, 0.0f, 1.0f);
    camera.SetPosition(p + (goal - p) * follow);
}

}  // namespace qm

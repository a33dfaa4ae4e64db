#pragma once
// Focusing the town camera on an object: for a tutorial step (the first truck, the tutorial
// money car) and for navigation to a factory. The player's hold on the camera is taken away,
// the camera flies to the object in a quarter of a second and then follows it smoothly on
// real time, and the hold is given back when the focusing ends.
#include <functional>
#include <optional>

#include "platform/app/game_speed.h"
#include "platform/app/link_check.h"
#include "platform/math.h"
#include "platform/routine/routine.h"
#include "platform/routine/routine_group.h"
#include "records/record_types.h"

namespace qm {

class CameraController;
class TutorManager;
struct GameTime;

// What the camera flies to and follows: a town object seen through its position.
struct CameraTarget {
    std::function<std::optional<Vec3>()> position;  // nullopt once the object is gone
    std::function<void()> stop;                     // set for cars: stops the car (speed 0)
};

class CameraFollower {
public:
    CameraFollower(CameraController& controller, RoutineScheduler& scheduler);

    // ---- wiring ----
    TutorManager* tutorManager = nullptr;
    std::function<bool()> isAnyWindowOpen;
    std::function<void(bool)> setCanDrag;          // the game manager's canDrag
    // Optional: the tutorial money car is still to be caught (no money cars yet).
    std::function<bool()> isTutorMoneyCarPending;
    void CheckLinks(LinkCheck& check) const {
        check.Require("tutorManager", tutorManager)
            .Require("isAnyWindowOpen", isAnyWindowOpen)
            .Require("setCanDrag", setCanDrag);
    }
    // The game clock the camera's slow motion acts on (none: the camera leaves time alone).
    void BindSpeed(GameSpeed* speed) { slowMotion_.Bind(speed); }

    // ---- state ----
    CameraTarget targetObject;
    Vec3 mOffset;  // from the target to the camera looking at it
    float smoothness = 6;
    bool isFollowing = false;

    static constexpr float kFlySeconds = 0.25f;
    static constexpr float kTruckTutorSeconds = 5;  // real seconds the truck is followed
    static constexpr float kRestoreSeconds = 0.1f;

    // The tutorial focusing on a vehicle: nothing happens when a window is open after the delay.
    void PlaceCameraTarget(CameraTarget target, float delay, TutorsType tutorsType);
    // Navigation: fly, follow for followingTimer real seconds, then give the camera back.
    void PlaceCameraTarget(CameraTarget target, float delay, float followingTimer);
    // Slows the game clock to `factor` of the speed it would run at otherwise (the moment a
    // money car is caught); RestoreAfterFocusing eases it back.
    void SlowMotion(float factor) {
        restoring_ = false;
        slowMotion_.Set(factor);
    }
    float SlowMotionFactor() const { return slowMotion_.Factor(); }
    // After the tutorial money car is caught: the camera's slow motion eases back over 0.1 s of
    // real time (to the speed the game ran at before it, the asked speed included), following
    // ends, and the player has the camera again.
    void RestoreAfterFocusing();
    // Ends following and gives the camera back (the truck tutorial's end).
    void StopFocusing();

    // Every frame: the flight and the following.
    void Update(const GameTime& time);

    // The player's input is off while a focusing runs.
    bool IsFocusing() const { return focusing_; }
    bool IsFlying() const { return flying_; }

private:
    Routine TutorFocus(CameraTarget target, float delay, TutorsType type);
    Routine TimedFocus(CameraTarget target, float delay, float followingTimer);
    void TakeControl();
    void GiveBackControl();
    void StartFlight(const CameraTarget& target);
    bool WindowOpen() const { return isAnyWindowOpen && isAnyWindowOpen(); }

    CameraController& controller_;
    bool focusing_ = false;
    bool flying_ = false;
    float flyElapsed_ = 0;
    Vec3 flyFrom_, flyTo_;
    bool restoring_ = false;
    float restoreElapsed_ = 0;
    float restoreFrom_ = 1;
    SpeedOverride slowMotion_;
    RoutineHandle focus_;
    RoutineGroup routines_;  // last: stopped first
};

}  // namespace qm

#pragma once
// The player's hold on the town camera: one finger drags it (and a flick glides on after the
// finger lifts), two fingers or the mouse wheel zoom it, and it stays inside a rectangle that
// grows as the player zooms in, so a zoomed-in player can still reach the edges of the town.
//
// Screen points are taken with y up (canvas y flipped), so that a finger moving up the
// screen carries the town up with it.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/app/link_check.h"
#include "platform/math.h"
#include "platform/render/ortho_camera.h"
#include "shell/camera/camera_settings.h"

namespace qm {

class InputSystem;

class CameraController {
public:
    CameraController(OrthoCamera& camera, const CameraSettingsSO& settings);

    // ---- wiring ----
    // Dragging is allowed (the game manager's canDrag) and no window is open. Unwired: yes, no.
    std::function<bool()> canDrag;
    std::function<bool()> isAnyWindowOpen;
    void CheckLinks(LinkCheck& check) const {
        check.Require("canDrag", canDrag).Require("isAnyWindowOpen", isAnyWindowOpen);
    }

    // ---- designer values ----
    float basicCameraSize;
    float zoomOutMin, zoomOutMax;
    float zoomingSens, zoomingSmothness;
    float wheelZoomStep;
    float movingSensitivity, movingSmoothness;
    // The base rectangle of camera positions (x, z), made from the settings' view-centre limits.
    float limitXmin, limitXmax, limitZmin, limitZmax;

    // ---- state ----
    bool isClamping = true;
    bool isDragging = false;  // a finger is down on the town
    bool cameraInput = true;  // off while the camera is being focused

    static constexpr int kRecentMovements = 5;

    // Size to the basic size, clamping on, looking at the settings' start point.
    void Start();
    // Once per frame, after every other update: the frame's touches, pinch and wheel on the town.
    void LateUpdate(const InputSystem& input, float deltaTime);

    // Press and release on the town (screen points, y up).
    void PointerDownEvent(Vec2 screenPoint);
    void PointerUpEvent();
    bool IsGliding() const { return gliding_; }
    void StopGlide() { gliding_ = false; }

    // The allowed rectangle at the current size, and keeping the camera inside it.
    struct Limits {
        float xMin, xMax, zMin, zMax;
    };
    Limits CurrentLimits() const;
    void ClampToLimits();

    // Where the camera stands to have `ground` at the centre of the view.
    Vec3 PositionLookingAt(GroundPoint ground) const;
    // The offset from a ground point to the camera looking at it (the follower's offset).
    Vec3 LookOffset() const;

    OrthoCamera& Camera() { return camera_; }
    const OrthoCamera& Camera() const { return camera_; }

private:
    bool InputAllowed() const;
    void HandleTouches(const InputSystem& input, float deltaTime);
    void Drag(Vec2 screenPoint, Vec2 frameMovement, float deltaTime);
    void Zoom(float pinchDelta, float deltaTime);
    void WheelZoom(float wheelNotches);
    void EaseWheelZoom(float deltaTime);
    void StartGlide();
    void StepGlide(float deltaTime, bool fingerDown);
    void MoveToward(Vec3 target, float factor);

    OrthoCamera& camera_;
    GroundPoint startFocus_;
    Vec2 touchStart_;
    Vec3 positionAtTouch_;
    Vec3 target_;
    std::vector<Vec2> recentMovements_;
    std::optional<std::int64_t> trackedTouch_;
    std::optional<float> wheelTargetSize_;
    bool gliding_ = false;
    Vec2 glide_;
};

}  // namespace qm

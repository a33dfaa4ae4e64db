#include "shell/camera/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input_system.h"
#include "platform/scene/display_preferences.h"

namespace qm {
namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Canvas points have y down; the drag formulas want y up.
Vec2 ScreenPoint(Vec2 canvas) {
    return {canvas.x, -canvas.y};
}

Vec3 LerpVec(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

// A range that has turned inside out (zoomed far out of a small rectangle) pins its middle.
float ClampInRange(float v, float lo, float hi) {
    if (lo > hi) return (lo + hi) / 2;
    return std::clamp(v, lo, hi);
}

}  // namespace

CameraController::CameraController(OrthoCamera& camera, const CameraSettingsSO& s)
    : basicCameraSize(s.basicCameraSize),
      zoomOutMin(s.zoomOutMin),
      zoomOutMax(s.zoomOutMax),
      zoomingSens(s.zoomingSens),
      zoomingSmothness(s.zoomingSmothness),
      wheelZoomStep(s.wheelZoomStep),
      movingSensitivity(s.movingSensitivity),
      movingSmoothness(s.movingSmoothness),
      camera_(camera),
      startFocus_(s.startFocus) {
    camera_.SetAngles(s.pitch, s.yaw);
    camera_.SetPosition({camera_.Position().x, OrthoCamera::kHeight, camera_.Position().z});
    const Vec3 offset = LookOffset();
    limitXmin = s.limitXmin + offset.x;
    limitXmax = s.limitXmax + offset.x;
    limitZmin = s.limitZmin + offset.z;
    limitZmax = s.limitZmax + offset.z;
}

Vec3 CameraController::LookOffset() const {
    // Straight back along the view until the fixed height: the same for every ground point.
    const Vec3 f = camera_.Forward();
    const float t = OrthoCamera::kHeight / -f.y;
    return f * -t;
}

Vec3 CameraController::PositionLookingAt(GroundPoint ground) const {
    return ground.World() + LookOffset();
}

void CameraController::Start() {
    camera_.SetSize(basicCameraSize);
    isClamping = true;
    camera_.SetPosition(PositionLookingAt(startFocus_));
    ClampToLimits();
}

bool CameraController::InputAllowed() const {
    const bool drag = canDrag ? canDrag() : true;
    const bool window = isAnyWindowOpen ? isAnyWindowOpen() : false;
    return drag && !window && cameraInput;
}

void CameraController::LateUpdate(const InputSystem& input, float deltaTime) {
    const bool fingerDown = !input.WorldTouches().empty();
    if (!InputAllowed()) {
        // A window or a focusing owns the screen: the camera stays where it is.
        gliding_ = false;
        isDragging = false;
        trackedTouch_.reset();
        wheelTargetSize_.reset();
        return;
    }
    if (gliding_) StepGlide(deltaTime, fingerDown);
    HandleTouches(input, deltaTime);
    if (isClamping) ClampToLimits();
}

void CameraController::HandleTouches(const InputSystem& input, float deltaTime) {
    const auto touches = input.WorldTouches();
    if (input.WorldWheelDelta() != 0) WheelZoom(input.WorldWheelDelta());
    EaseWheelZoom(deltaTime);

    if (touches.size() >= 2) {
        // Two fingers zoom; the drag starts afresh when one of them lifts.
        trackedTouch_.reset();
        isDragging = false;
        wheelTargetSize_.reset();
        Zoom(input.WorldPinchDelta(), deltaTime);
        return;
    }
    if (touches.empty()) {
        if (isDragging) PointerUpEvent();
        trackedTouch_.reset();
        return;
    }
    const Touch& touch = *touches.front();
    const bool ending = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (!trackedTouch_ || *trackedTouch_ != touch.id) {
        if (ending) return;  // pressed and lifted within one frame: a tap, not a drag
        trackedTouch_ = touch.id;
        PointerDownEvent(ScreenPoint(touch.position));
        if (touch.phase == TouchPhase::Began) return;
    }
    if (ending) {
        PointerUpEvent();
        trackedTouch_.reset();
        return;
    }
    Drag(ScreenPoint(touch.position), ScreenPoint(touch.delta), deltaTime);
}

void CameraController::PointerDownEvent(Vec2 screenPoint) {
    gliding_ = false;  // a new touch stops a glide at once
    isDragging = true;
    touchStart_ = screenPoint;
    positionAtTouch_ = camera_.Position();
    target_ = positionAtTouch_;
    recentMovements_.clear();
}

void CameraController::PointerUpEvent() {
    isDragging = false;
    StartGlide();
}

void CameraController::Drag(Vec2 screenPoint, Vec2 frameMovement, float deltaTime) {
    recentMovements_.push_back(frameMovement);
    if (recentMovements_.size() > kRecentMovements) recentMovements_.erase(recentMovements_.begin());
    // Sideways drags scale with the zoom, forward drags do not.
    const float q = camera_.Size() / basicCameraSize * movingSensitivity;
    const float h = (touchStart_.x - screenPoint.x) * 0.85f;
    const float v = (touchStart_.y - screenPoint.y) * 1.6f;
    Vec3 target = positionAtTouch_ + camera_.Right() * (h * q);
    target.y = OrthoCamera::kHeight;
    const Vec3 up = camera_.Up();
    target.x += up.x * v * movingSensitivity;
    target.z += up.z * v * movingSensitivity;
    target_ = target;
    MoveToward(target_, Clamp01(movingSmoothness * deltaTime));
}

void CameraController::MoveToward(Vec3 target, float factor) {
    Vec3 p = LerpVec(camera_.Position(), target, factor);
    p.y = OrthoCamera::kHeight;
    camera_.SetPosition(p);
}

void CameraController::Zoom(float pinchDelta, float deltaTime) {
    // Spreading the fingers (a positive change of their distance) zooms in.
    const float size = camera_.Size();
    const float target = std::clamp(size - pinchDelta * zoomingSens * deltaTime, zoomOutMin, zoomOutMax);
    camera_.SetSize(Lerp(size, target, Clamp01(zoomingSmothness * deltaTime)));
}

void CameraController::WheelZoom(float wheelNotches) {
    // The wheel has no fingers to follow, so it sets a size to ease towards: each notch away
    // from the player zooms in by a share of the size.
    const float from = wheelTargetSize_.value_or(camera_.Size());
    const float size = from * std::pow(1 - wheelZoomStep, wheelNotches);
    wheelTargetSize_ = std::clamp(size, zoomOutMin, zoomOutMax);
}

void CameraController::EaseWheelZoom(float deltaTime) {
    if (!wheelTargetSize_) return;
    const float size = camera_.Size();
    const float next = Lerp(size, *wheelTargetSize_, Clamp01(zoomingSmothness * 2 * deltaTime));
    if (std::fabs(next - *wheelTargetSize_) < 0.01f) {
        camera_.SetSize(*wheelTargetSize_);
        wheelTargetSize_.reset();
    } else {
        camera_.SetSize(next);
    }
}

void CameraController::StartGlide() {
    // With reduced motion the town stops where the finger leaves it.
    if (recentMovements_.empty() || DisplayPreferences::Current().reducedMotion) return;
    Vec2 sum;
    for (Vec2 m : recentMovements_)
        sum = sum + m;
    const float n = static_cast<float>(recentMovements_.size());
    glide_ = {sum.x / n * 2.6f, sum.y / n * 1.1f * 2.6f};
    gliding_ = glide_.Length() > 1;
}

void CameraController::StepGlide(float deltaTime, bool fingerDown) {
    if (fingerDown || glide_.Length() <= 1) {
        gliding_ = false;
        return;
    }
    const Vec3 right = camera_.Right(), up = camera_.Up();
    Vec3 target = camera_.Position() - right * (movingSensitivity * glide_.x * 1.2f) -
                  up * (movingSensitivity * glide_.y * 1.4f);
    target.y = OrthoCamera::kHeight;
    MoveToward(target, Clamp01(movingSmoothness * deltaTime));
    glide_ = glide_ * (1 - Clamp01(1.8f * deltaTime));
    ClampToLimits();
    if (glide_.Length() <= 1) gliding_ = false;
}

CameraController::Limits CameraController::CurrentLimits() const {
    const float d = basicCameraSize - camera_.Size();
    return {limitXmin - d, limitXmax + d, limitZmin - d, limitZmax + d};
}

void CameraController::ClampToLimits() {
    const Limits l = CurrentLimits();
    Vec3 p = camera_.Position();
    p.x = ClampInRange(p.x, l.xMin, l.xMax);
    p.z = ClampInRange(p.z, l.zMin, l.zMax);
    camera_.SetPosition(p);
}

}  // namespace qm

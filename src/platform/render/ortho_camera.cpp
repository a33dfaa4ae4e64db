#include "platform/render/ortho_camera.h"

#include <cmath>
#include <numbers>

namespace qm {

namespace {
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
}

OrthoCamera::OrthoCamera() {
    UpdateAxes();
}

void OrthoCamera::SetSize(float size) {
    if (size > 0.01f && std::isfinite(size)) size_ = size;
}

void OrthoCamera::SetAngles(float pitchDegrees, float yawDegrees) {
    // Straight down or level would make the ground mapping degenerate.
    pitchDegrees_ = std::fmin(std::fmax(pitchDegrees, 5.0f), 89.0f);
    yawDegrees_ = yawDegrees;
    UpdateAxes();
}

void OrthoCamera::SetViewport(float width, float height) {
    if (width > 0 && height > 0) viewport_ = {width, height};
}

void OrthoCamera::UpdateAxes() {
    const float pitch = pitchDegrees_ * kRadians, yaw = yawDegrees_ * kRadians;
    // Yaw 0 looks along +z with +x to the right; the up axis is what points up the screen.
    forward_ = {std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
    right_ = {std::cos(yaw), 0, -std::sin(yaw)};
    up_ = Cross(forward_, right_);
}

Projected OrthoCamera::WorldToViewport(Vec3 world) const {
    const Vec3 d = world - position_;
    const float k = UnitsToViewport();
    return {{viewport_.x * 0.5f + Dot(d, right_) * k, viewport_.y * 0.5f - Dot(d, up_) * k},
            Dot(d, forward_)};
}

std::optional<Vec3> OrthoCamera::ViewportToGround(Vec2 point, float groundHeight) const {
    const float k = UnitsToViewport();
    const Vec3 onLens = position_ + right_ * ((point.x - viewport_.x * 0.5f) / k) +
                        up_ * ((viewport_.y * 0.5f - point.y) / k);
    if (std::fabs(forward_.y) < 1e-4f) return std::nullopt;
    const float t = (groundHeight - onLens.y) / forward_.y;
    return onLens + forward_ * t;
}

Vec3 OrthoCamera::PositionLookingAt(Vec3 groundPoint) const {
    // Walk back along the view direction until the camera's height is reached.
    const float t = (position_.y - groundPoint.y) / -forward_.y;
    return groundPoint - forward_ * t;
}

}  // namespace qm

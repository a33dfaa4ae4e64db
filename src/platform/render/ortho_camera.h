#pragma once
// The town's orthographic camera: it hovers at a fixed height, looks down at a fixed tilt
// and turn, and shows `size` world units above and below the centre of its viewport (the
// canvas, 1080 × 1920 units, unless told otherwise). It projects world points to the
// viewport and maps a tap back onto the ground plane.
#include <optional>

#include "platform/math.h"

namespace qm {

struct Projected {
    Vec2 point;   // viewport units, origin top-left, y down
    float depth;  // distance along the view direction; larger is farther away
};

class OrthoCamera {
public:
    static constexpr float kHeight = 256;

    OrthoCamera();

    Vec3 Position() const { return position_; }
    void SetPosition(Vec3 p) { position_ = p; }
    // Orthographic size: half the visible height in world units; kept positive.
    float Size() const { return size_; }
    void SetSize(float size);
    // Looking down by `pitch` degrees from the horizon, turned `yaw` degrees about the vertical.
    void SetAngles(float pitchDegrees, float yawDegrees);
    float Pitch() const { return pitchDegrees_; }
    float Yaw() const { return yawDegrees_; }
    void SetViewport(float width, float height);
    Vec2 Viewport() const { return viewport_; }

    Vec3 Forward() const { return forward_; }
    Vec3 Right() const { return right_; }
    Vec3 Up() const { return up_; }
    float UnitsToViewport() const { return viewport_.y / (2 * size_); }

    Projected WorldToViewport(Vec3 world) const;
    // The point of the horizontal plane at `groundHeight` seen at this viewport point.
    std::optional<Vec3> ViewportToGround(Vec2 point, float groundHeight = 0) const;
    // The camera position whose view centre falls on this ground point (for focusing).
    Vec3 PositionLookingAt(Vec3 groundPoint) const;

private:
    void UpdateAxes();

    Vec3 position_{0, kHeight, 0};
    float size_ = 40;
    float pitchDegrees_ = 45;
    float yawDegrees_ = 45;
    Vec2 viewport_{1080, 1920};
    Vec3 forward_, right_, up_;
};

inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 Normalized(Vec3 v) {
    const float l = v.Length();
    return l > 0 ? v * (1.0f / l) : Vec3{};
}

}  // namespace qm

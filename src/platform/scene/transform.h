#pragma once
// 2D affine transforms for the node tree. Canvas coordinates have their origin at the top
// left with y pointing down, so a positive rotation turns an element clockwise on screen.
#include <cmath>

#include "platform/math.h"

namespace qm {

// Axis-aligned rectangle: min corner plus size.
struct Rect {
    Vec2 min;
    Vec2 size;
    Vec2 Max() const { return {min.x + size.x, min.y + size.y}; }
    Vec2 Center() const { return {min.x + size.x * 0.5f, min.y + size.y * 0.5f}; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// Maps p to (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Identity() { return {}; }
    // Translate(position) * Rotate(degrees) * Scale(scale): what a node's local fields mean.
    static Affine2 FromTrs(Vec2 position, float degrees, Vec2 scale) {
        const float r = degrees * 0.017453292519943295f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies only the linear part (for directions and deltas).
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    float Determinant() const { return a * d - b * c; }

    Affine2 Inverse() const {
        const float det = Determinant();
        if (det == 0) return {0, 0, 0, 0, 0, 0};  // a collapsed element maps nowhere
        const float inv = 1.0f / det;
        Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }

    // this * o: apply o first, then this.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    Vec2 Translation() const { return {tx, ty}; }
    float RotationDegrees() const { return std::atan2(b, a) * 57.29577951308232f; }
    // Scale along the rotated axes; a mirrored transform reports a negative y scale.
    Vec2 ScaleFactors() const {
        const float sx = std::sqrt(a * a + b * b);
        return {sx, sx == 0 ? 0 : Determinant() / sx};
    }
};

}  // namespace qm

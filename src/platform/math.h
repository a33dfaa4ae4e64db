/*
 * Holds vectors and a colour as plain floats, with component-wise arithmetic and blending that
 * return new values and leave their operands unchanged.
 */
#pragma once
// Small value types shared by records, scene nodes and physics.
#include <cmath>

namespace qm {

struct Vec2 {
    float x = 0, y = 0;
    // Exact comparison of each component: 0 equals -0, and a NaN makes a value unequal even to
    // itself.
    friend bool operator==(const Vec2&, const Vec2&) = default;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Colour channels 0..1, as stored in the save files.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
};

inline float Lerp(float a, float b, float t) {
    // `t` is not clamped: from 2 to 6, t = 0.5 gives 4 and t = 1.5 gives 8.
    return a + (b - a) * t;
}
inline Color Lerp(const Color& a, const Color& b, float t) {
    // Alpha is blended on its own like the other channels, without weighting them.
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace qm

#pragma once
// Value types of the physics layer. The town is laid out on its ground plane: a world point
// (x, y, z) is the physics point (x, z); height does not take part in collisions.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/math.h"

namespace qm {

// Handles stay valid (and compare unequal to any new handle) after their object is gone, so a
// stale handle is detected instead of reaching freed memory.
struct BodyHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 = no body
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const BodyHandle&, const BodyHandle&) = default;
};

struct ColliderHandle {
    std::uint64_t id = 0;  // 0 = no collider; ids are never reused
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const ColliderHandle&, const ColliderHandle&) = default;
};

struct JointHandle {
    std::uint64_t id = 0;  // 0 = no joint; ids are never reused
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const JointHandle&, const JointHandle&) = default;
};

inline Vec2 ToGround(Vec3 p) {
    return {p.x, p.z};
}
inline Vec3 FromGround(Vec2 p, float height = 0) {
    return {p.x, height, p.y};
}

// Static: trigger zones, buildings. Kinematic: moved by velocity, touches nothing but dynamic
// bodies. Dynamic: vehicles (no gravity, never asleep, velocity set by the game each step).
enum class BodyKind { Static, Kinematic, Dynamic };

struct BodyDesc {
    BodyKind kind = BodyKind::Static;
    Vec2 position;    // ground plane
    float angle = 0;  // radians, counter-clockwise seen from above; 0 faces +y (world +z)
    bool fixedRotation = false;
    void* userData = nullptr;  // handed back by ray hits and trigger contacts
};

// What a trigger callback learns about the collider that entered or left it.
struct TriggerContact {
    ColliderHandle self;
    ColliderHandle other;
    BodyHandle otherBody;
    std::string otherTag;
    void* otherUserData = nullptr;
};

using TriggerCallback = std::function<void(const TriggerContact&)>;

struct ColliderDesc {
    enum class Shape { Box, Circle };
    Shape shape = Shape::Box;
    Vec2 halfExtents{0.5f, 0.5f};  // box
    float radius = 0.5f;           // circle
    Vec2 offset;                   // centre in the body's frame
    float angle = 0;               // box rotation in the body's frame
    float density = 1;
    bool isSensor = false;
    // Two colliders meet (touch, report contacts) only when each one's category bit is in the
    // other's mask: a trigger that reacts to one kind of collider should meet no other.
    std::uint16_t category = 1;
    std::uint16_t mask = 0xFFFF;
    std::string tag;
    // Called after the step in which another collider starts / stops overlapping this one.
    TriggerCallback onEnter;
    TriggerCallback onExit;

    static ColliderDesc Box(Vec2 halfExtents, std::string tag = {}, bool sensor = false) {
        ColliderDesc d;
        d.halfExtents = halfExtents;
        d.tag = std::move(tag);
        d.isSensor = sensor;
        return d;
    }
    static ColliderDesc Circle(float radius, std::string tag = {}, bool sensor = false) {
        ColliderDesc d;
        d.shape = Shape::Circle;
        d.radius = radius;
        d.tag = std::move(tag);
        d.isSensor = sensor;
        return d;
    }
};

struct RayFilter {
    bool includeSensors = false;
    std::uint16_t categories = 0xFFFF;  // colliders of other categories are passed through
    std::string tag;                    // empty = any tag
    BodyHandle ignoreBody;              // usually the caster's own body
};

struct RayHit {
    ColliderHandle collider;
    BodyHandle body;
    std::string tag;
    void* userData = nullptr;
    Vec2 point;
    Vec2 normal;
    float fraction = 0;  // 0 at the ray's start, 1 at its end
    float distance = 0;
};

// What the world holds now, for benchmarks and tests: bodies and colliders that take part
// (enabled), Box2D's contacts (overlapping pairs it keeps testing) and broad-phase proxies.
struct PhysicsCounts {
    int dynamicBodies = 0;
    int otherBodies = 0;  // static and kinematic
    int colliders = 0;
    int contacts = 0;
    int proxies = 0;
};

struct HingeDesc {
    Vec2 anchor;  // ground-plane point where the two bodies are pinned together
    bool limitAngle = false;
    float lowerAngle = 0, upperAngle = 0;  // radians, relative to the angle at creation
};

}  // namespace qm

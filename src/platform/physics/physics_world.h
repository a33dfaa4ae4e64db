#pragma once
// One physics world per scene, on the town's ground plane, with no gravity.
//
// Which bodies report contacts (checked by the tests): a contact exists only when at least one
// of the two bodies is dynamic. A static trigger zone sees dynamic bodies, never kinematic or
// static ones; a kinematic trigger sees dynamic bodies only. So vehicles are dynamic bodies
// (never asleep, driven by setting their velocity each step), their parts that must not push
// other vehicles are sensors, and trigger zones are static sensors.
//
// Trigger callbacks never run inside the solver: contacts are queued during Step and delivered
// after it, so a callback may create, move, disable or destroy any body (its own included).
// Destroying or disabling a body ends its contacts: the colliders it touched get their onExit.
#include <memory>
#include <optional>

#include "platform/physics/physics_types.h"

namespace qm {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    BodyHandle CreateBody(const BodyDesc& desc);
    ColliderHandle AddCollider(BodyHandle body, const ColliderDesc& desc);
    // Safe at any time, also from a trigger callback (then it happens once the callbacks of
    // the current delivery have run). Joints on the body go with it.
    void DestroyBody(BodyHandle body);
    bool IsAlive(BodyHandle body) const;
    std::size_t BodyCount() const;
    PhysicsCounts Counts() const;

    // A disabled body takes no part in the world (a pooled vehicle waiting to be handed out).
    void SetEnabled(BodyHandle body, bool enabled);
    bool IsEnabled(BodyHandle body) const;

    Vec2 Position(BodyHandle body) const;
    float Angle(BodyHandle body) const;
    Vec2 Velocity(BodyHandle body) const;
    // The unit vector the body faces: its local +y turned by its angle.
    Vec2 Forward(BodyHandle body) const;
    void SetTransform(BodyHandle body, Vec2 position, float angle);
    void SetVelocity(BodyHandle body, Vec2 velocity);
    void SetAngularVelocity(BodyHandle body, float radiansPerSecond);
    // Sets the velocity that brings the body to `target` in one step of `dt` seconds.
    void MoveTowards(BodyHandle body, Vec2 target, float dt);
    // A trailer on a hinge slides sideways forever at zero gravity (there is no friction):
    // call this each step to keep only the velocity along the body's heading.
    void CancelSidewaysVelocity(BodyHandle body);
    void* UserData(BodyHandle body) const;

    JointHandle CreateHinge(BodyHandle a, BodyHandle b, const HingeDesc& desc);
    void DestroyJoint(JointHandle joint);
    bool IsAlive(JointHandle joint) const;

    // Advances the world by dt seconds (the fixed step) and then delivers trigger callbacks.
    void Step(float dt);

    // The nearest collider the segment from -> to crosses, if any.
    std::optional<RayHit> RayCast(Vec2 from, Vec2 to, const RayFilter& filter = {}) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qm

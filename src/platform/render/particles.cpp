/*
 * Keeps a bounded list of flakes, oldest first. Burst appends flakes with random motion, Update
 * ages and moves them and drops the expired ones, and AppendTo draws each as a quad from its age
 * alone. Removal preserves the order, which is what lets Burst evict from the front.
 */
#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {

void ParticleSystem::Burst(const BurstSpec& spec, Random& random) {
    constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < spec.count; ++i) {
        if (particles_.size() >= capacity_) {
            // The oldest flakes give way: a new burst matters more than the tail of an old one.
            particles_.erase(particles_.begin());
        }
        Particle p;
        // The order of the random draws is part of a replay: reordering them changes every later
        // flake.
        const float angle = random.Range(spec.angleMin, spec.angleMax) * kRadians;
        const float speed = random.Range(spec.speedMin, spec.speedMax);
        p.position = spec.origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.gravity = spec.gravity;
        p.drag = std::max(0.0f, spec.drag);
        // The floor keeps the lifetime above zero, since AppendTo divides by it.
        p.lifetime = std::max(0.05f, random.Range(spec.lifetimeMin, spec.lifetimeMax));
        p.angle = random.Range(0.0f, 90.0f) * kRadians;
        p.spin = random.Range(-8.0f, 8.0f);
        p.sizeStart = spec.sizeStart;
        p.sizeEnd = spec.sizeEnd;
        p.colorStart = spec.colorStart;
        p.colorEnd = spec.colorEnd;
        particles_.push_back(p);
    }
}

void ParticleSystem::Update(float dt) {
    if (!(dt > 0)) return;
    for (Particle& p : particles_) {
        p.age += dt;
        // Clamped so that a long step stops a flake instead of reversing it: drag 1.2 over 1 s
        // would give -0.2.
        p.velocity = (p.velocity + p.gravity * dt) * std::max(0.0f, 1 - p.drag * dt);
        p.position = p.position + p.velocity * dt;
        p.angle += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::AppendTo(DrawList& out) const {
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float half = Lerp(p.sizeStart, p.sizeEnd, t) * 0.5f;
        // Half the size reaches from centre to corner, so the size is the square's diagonal.
        const float c = std::cos(p.angle) * half, s = std::sin(p.angle) * half;
        const Vec2 corners[4] = {p.position + Vec2{c, s}, p.position + Vec2{-s, c}, p.position + Vec2{-c, -s},
                                 p.position + Vec2{s, -c}};
        out.AddQuad(corners, ToRgba8(Lerp(p.colorStart, p.colorEnd, t)));
    }
}

}  // namespace qm

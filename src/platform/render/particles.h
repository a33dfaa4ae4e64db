#pragma once
// Bursts of small coloured flakes (coins collected, a level reached, a factory built),
// simulated without a renderer in canvas units and drawn as spinning squares.
#include <cstddef>
#include <vector>

#include "platform/math.h"
#include "platform/random.h"
#include "platform/render/draw_list.h"

namespace qm {

struct BurstSpec {
    Vec2 origin;
    int count = 24;
    float speedMin = 250, speedMax = 650;  // canvas units per second
    float angleMin = 0, angleMax = 360;    // degrees, 0 = right, 90 = down the screen
    float lifetimeMin = 0.6f, lifetimeMax = 1.0f;
    float sizeStart = 22, sizeEnd = 6;
    Color colorStart{1.0f, 0.85f, 0.25f, 1};
    Color colorEnd{1.0f, 0.6f, 0.1f, 0};
    Vec2 gravity{0, 1400};
    float drag = 1.2f;  // share of the speed lost per second
};

class ParticleSystem {
public:
    explicit ParticleSystem(std::size_t capacity = 2000) : capacity_(capacity) {}

    // Draws the burst's randomness from `random` so that runs replay.
    void Burst(const BurstSpec& spec, Random& random);
    void Update(float dt);
    void AppendTo(DrawList& out) const;

    std::size_t Count() const { return particles_.size(); }
    void Clear() { particles_.clear(); }

private:
    struct Particle {
        Vec2 position, velocity, gravity;
        float age = 0, lifetime = 1, drag = 0;
        float angle = 0, spin = 0;
        float sizeStart = 1, sizeEnd = 1;
        Color colorStart, colorEnd;
    };
    std::size_t capacity_;
    std::vector<Particle> particles_;
};

}  // namespace qm

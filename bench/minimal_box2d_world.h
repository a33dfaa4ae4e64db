#pragma once
// The floor our physics step is measured against: a bare Box2D world with the same number of
// velocity-driven dynamic bodies (one box sensor each) driving round a loop of as many static
// circle sensors as the town has waypoints, with nothing of ours in between. What our step
// costs above it is the price of our wrappers, callbacks, extra colliders and hinges.
#include <box2d/box2d.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace qm::bench {

class MinimalBox2DWorld {
public:
    MinimalBox2DWorld(int bodies, int sensors, float speed = 10) : speed_(speed) {
        const float spacing = 8;  // about the town's waypoint spacing
        const float radius = spacing * static_cast<float>(sensors) / (2 * std::numbers::pi_v<float>);
        for (int i = 0; i < sensors; ++i) {
            const float a =
                2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sensors);
            loop_.push_back({radius * std::cos(a), radius * std::sin(a)});
            b2BodyDef def;
            def.position = loop_.back();
            b2Body* body = world_.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = 2;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.isSensor = true;
            body->CreateFixture(&fixture);
        }
        for (int i = 0; i < bodies; ++i) {
            const int at = i * sensors / std::max(1, bodies);
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.allowSleep = false;
            def.position = loop_[at];
            b2Body* body = world_.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(1, 2);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.isSensor = true;
            body->CreateFixture(&fixture);
            movers_.push_back({body, (at + 1) % sensors});
        }
    }

    // As our vehicles do each step: head for the next point, turn by angular velocity, step.
    void Step(float dt) {
        for (Mover& m : movers_) {
            const b2Vec2 to = loop_[m.next] - m.body->GetPosition();
            if (to.Length() < 2) m.next = (m.next + 1) % static_cast<int>(loop_.size());
            const float heading = std::atan2(-to.x, to.y);
            const float turn = std::remainder(heading - m.body->GetAngle(), 2 * std::numbers::pi_v<float>);
            m.body->SetAngularVelocity(turn * 0.2f / dt);
            m.body->SetLinearVelocity(speed_ * m.body->GetWorldVector(b2Vec2(0, 1)));
        }
        world_.Step(dt, 8, 3);
    }

    int Contacts() const { return world_.GetContactCount(); }

private:
    struct Mover {
        b2Body* body;
        int next;
    };
    b2World world_{b2Vec2(0, 0)};
    std::vector<b2Vec2> loop_;
    std::vector<Mover> movers_;
    float speed_;
};

}  // namespace qm::bench

/*
 * Wraps a Box2D world behind generation-checked handles and turns its contact events into trigger
 * callbacks that run outside the solver. Handles index a table of body slots, which own the
 * collider records; each Box2D fixture carries a pointer back to its record. While Box2D works,
 * contact begins and ends are copied into a queue, and after a step, a destruction or an enable
 * change the queue is drained by calling the recipients. Destroy requests made during a drain wait
 * in a second list that is emptied between rounds.
 */
#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/log.h"

namespace qm {
namespace {

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

b2BodyType ToB2(BodyKind kind) {
    switch (kind) {
        case BodyKind::Static:
            return b2_staticBody;
        case BodyKind::Kinematic:
            return b2_kinematicBody;
        case BodyKind::Dynamic:
            return b2_dynamicBody;
    }
    return b2_staticBody;
}

// Lives on the heap so that its address stays fixed while the owning vector grows: the fixture's
// user data and the id map both hold raw pointers to it.
struct ColliderRecord {
    std::uint64_t id = 0;
    BodyHandle body;
    std::string tag;
    TriggerCallback onEnter, onExit;
};

// One slot of the body table. A null body marks a free slot, and the generation goes up at each
// destruction so that handles to the former occupant stop matching.
struct BodyRecord {
    b2Body* body = nullptr;
    std::uint32_t generation = 0;
    void* userData = nullptr;
    bool pendingDestroy = false;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
};

// The recipient is an id, not a pointer: delivery looks it up again and drops the event if that
// collider has gone in the meantime.
struct QueuedContact {
    bool begin = true;
    std::uint64_t recipient = 0;
    TriggerContact contact;
};

ColliderRecord* RecordOf(b2Fixture* f) {
    return reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer);
}

}  // namespace

struct PhysicsWorld::Impl : b2ContactListener, b2DestructionListener {
    b2World world{b2Vec2(0, 0)};
    // CreateBody can grow this and move the records, so a BodyRecord pointer must not be kept
    // across a creation.
    std::vector<BodyRecord> bodies;
    std::vector<std::uint32_t> freeSlots;
    std::unordered_map<std::uint64_t, ColliderRecord*> colliders;
    // Few at a time (one per truck on the road); a vector keeps creating one from allocating.
    std::vector<std::pair<std::uint64_t, b2Joint*>> joints;
    // Raised before use, so the first id is 1 and 0 keeps meaning none.
    std::uint64_t lastColliderId = 0, lastJointId = 0;
    std::vector<QueuedContact> queue;
    std::vector<BodyHandle> pendingDestroys;
    // Delivery works on these and hands their capacity back, so a step allocates nothing.
    std::vector<QueuedContact> batch;
    std::vector<BodyHandle> doomed;
    // Set while Box2D is stepping; DestroyBody then only records the request, and Deliver does
    // nothing.
    bool inStep = false;
    // Above zero while callbacks run: it blocks a nested Deliver or Step and makes DestroyBody
    // defer.
    int delivering = 0;
    // Lowered in DestroyNow, so a body waiting for its deferred destruction still counts.
    std::size_t liveBodies = 0;

    Impl() {
        world.SetContactListener(this);
        world.SetDestructionListener(this);
        // Slot 0 stays unused so that a zero handle never names a body.
        bodies.emplace_back();
        joints.reserve(64);  // a fleet's hinges: creating one never allocates
    }
    // The world is declared first and so destroyed last, after the queue and maps its listeners
    // write to; they are detached before that begins.
    ~Impl() override {
        world.SetContactListener(nullptr);
        world.SetDestructionListener(nullptr);
    }

    // Returns null for a zero handle, an index out of range, a free slot or an older generation.
    // With slot 3 destroyed once, handle {3, 1} meets generation 2 and fails. A body pending
    // destruction is still found, so callers that care must test pendingDestroy themselves.
    BodyRecord* Find(BodyHandle h) {
        if (!h || h.index >= bodies.size()) return nullptr;
        BodyRecord& r = bodies[h.index];
        return r.generation == h.generation && r.body ? &r : nullptr;
    }
    const BodyRecord* Find(BodyHandle h) const { return const_cast<Impl*>(this)->Find(h); }

    // Contacts are copied out of Box2D at once: by the time they are delivered the fixtures
    // may be gone.
    void Enqueue(bool begin, b2Contact* c) {
        ColliderRecord* a = RecordOf(c->GetFixtureA());
        ColliderRecord* b = RecordOf(c->GetFixtureB());
        if (!a || !b) return;
        // One contact makes up to two events, each side being told about the other.
        EnqueueFor(begin, *a, *b);
        EnqueueFor(begin, *b, *a);
    }
    void EnqueueFor(bool begin, const ColliderRecord& self, const ColliderRecord& other) {
        if (!(begin ? self.onEnter : self.onExit)) return;
        const BodyRecord* otherBody = Find(other.body);
        queue.push_back({begin, self.id,
                         TriggerContact{ColliderHandle{self.id}, ColliderHandle{other.id}, other.body,
                                        other.tag, otherBody ? otherBody->userData : nullptr}});
    }

    void BeginContact(b2Contact* c) override { Enqueue(true, c); }
    void EndContact(b2Contact* c) override { Enqueue(false, c); }
    auto FindJoint(std::uint64_t id) {
        return std::find_if(joints.begin(), joints.end(), [id](const auto& j) { return j.first == id; });
    }
    // Fills the gap with the last entry, so the order of joints is not kept and iterators into the
    // vector must not be used afterwards.
    void ForgetJoint(std::uint64_t id) {
        auto it = FindJoint(id);
        if (it == joints.end()) return;
        *it = joints.back();
        joints.pop_back();
    }
    // Box2D calls this for joints that vanish because one of their bodies is destroyed, not for an
    // explicit DestroyJoint.
    void SayGoodbye(b2Joint* joint) override { ForgetJoint(joint->GetUserData().pointer); }
    void SayGoodbye(b2Fixture*) override {}

    // Delivers queued contacts until none are left; destroys asked for by the callbacks run
    // between rounds, and the exits they cause are delivered in the next round.
    void Deliver() {
        // Only the outermost call delivers. Contacts caused inside a callback land in the queue
        // and are picked up by the loop already running.
        if (delivering > 0 || inStep) return;
        ++delivering;
        // The cap of 64 rounds ends a chain of callbacks that keep causing new contacts.
        for (int round = 0; (!queue.empty() || !pendingDestroys.empty()) && round < 64; ++round) {
            // Callbacks may append to the queue while this round iterates, so the round works on a
            // swapped-out batch that nothing else touches.
            batch.swap(queue);
            for (const QueuedContact& q : batch) {
                auto it = colliders.find(q.recipient);
                if (it == colliders.end()) continue;
                const BodyRecord* owner = Find(it->second->body);
                // A body already marked for destruction gets no more callbacks, even for contacts
                // queued before the request.
                if (!owner || owner->pendingDestroy) continue;
                // Records sit on the heap and are freed only between rounds, so the callback
                // stays alive while it runs, whatever it creates or destroys.
                const TriggerCallback& cb = q.begin ? it->second->onEnter : it->second->onExit;
                if (cb) cb(q.contact);
            }
            batch.clear();
            doomed.swap(pendingDestroys);
            for (BodyHandle h : doomed)
                DestroyNow(h);
            doomed.clear();
        }
        if (!queue.empty()) {
            log::Warning("Physics: trigger callbacks keep causing new contacts; dropping the rest");
            queue.clear();
        }
        --delivering;
    }

    // Frees the slot at once, so it must run neither during a step nor while a batch is being
    // delivered; DestroyBody and Deliver see to that.
    void DestroyNow(BodyHandle h) {
        BodyRecord* r = Find(h);
        if (!r) return;
        // Unregistered first, so exits addressed to this body's own colliders find no recipient at
        // delivery and are dropped.
        for (auto& c : r->colliders)
            colliders.erase(c->id);
        // The exits this causes name the destroyed body's colliders as "other": their records
        // were copied into the queue, so freeing them below is safe.
        world.DestroyBody(r->body);
        // Cleared only after Box2D's destroy call, because the EndContact events raised inside it
        // still read the collider records and find the user data through this slot.
        r->body = nullptr;
        r->colliders.clear();
        r->userData = nullptr;
        r->pendingDestroy = false;
        // Zero means no body, so a counter that wraps from its maximum skips to 1.
        if (++r->generation == 0) r->generation = 1;
        freeSlots.push_back(h.index);
        --liveBodies;
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

BodyHandle PhysicsWorld::CreateBody(const BodyDesc& desc) {
    b2BodyDef def;
    def.type = ToB2(desc.kind);
    def.position = ToB2(desc.position);
    def.angle = desc.angle;
    def.fixedRotation = desc.fixedRotation;
    // Vehicles are driven by setting their velocity; a sleeping body would ignore that and
    // stop reporting its triggers.
    def.allowSleep = false;
    def.gravityScale = 0;
    std::uint32_t index;
    if (!impl_->freeSlots.empty()) {
        // A reused slot keeps the generation DestroyNow raised, which is what separates the new
        // body from its predecessor. A brand-new slot starts at 1.
        index = impl_->freeSlots.back();
        impl_->freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(impl_->bodies.size());
        impl_->bodies.emplace_back();
        impl_->bodies.back().generation = 1;
    }
    BodyRecord& r = impl_->bodies[index];
    r.body = impl_->world.CreateBody(&def);
    r.userData = desc.userData;
    ++impl_->liveBodies;
    return BodyHandle{index, r.generation};
}

ColliderHandle PhysicsWorld::AddCollider(BodyHandle body, const ColliderDesc& desc) {
    BodyRecord* r = impl_->Find(body);
    if (!r || r->pendingDestroy) {
        log::Warning("Physics: collider added to a body that no longer exists");
        return {};
    }
    // Both shapes are declared out here because the definition only points at one until
    // CreateFixture clones it.
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (desc.shape == ColliderDesc::Shape::Box) {
        // Sizes are floored at 0.01, so a zero or negative half extent still gives a polygon with
        // area: 0 by 2 becomes 0.01 by 2.
        box.SetAsBox(std::max(desc.halfExtents.x, 0.01f), std::max(desc.halfExtents.y, 0.01f),
                     ToB2(desc.offset), desc.angle);
        def.shape = &box;
    } else {
        circle.m_radius = std::max(desc.radius, 0.01f);
        circle.m_p = ToB2(desc.offset);
        def.shape = &circle;
    }
    def.density = desc.density;
    def.friction = 0;
    def.isSensor = desc.isSensor;
    def.filter.categoryBits = desc.category;
    def.filter.maskBits = desc.mask;
    auto rec = std::make_unique<ColliderRecord>();
    rec->id = ++impl_->lastColliderId;
    rec->body = body;
    rec->tag = desc.tag;
    rec->onEnter = desc.onEnter;
    rec->onExit = desc.onExit;
    // Must be set before CreateFixture, which copies it. The address survives the later move into
    // the vector, since only the owning pointer moves.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(rec.get());
    r->body->CreateFixture(&def);
    impl_->colliders[rec->id] = rec.get();
    ColliderHandle handle{rec->id};
    r->colliders.push_back(std::move(rec));
    return handle;
}

void PhysicsWorld::DestroyBody(BodyHandle body) {
    BodyRecord* r = impl_->Find(body);
    if (!r || r->pendingDestroy) return;
    if (impl_->delivering > 0 || impl_->inStep) {
        // From here IsAlive is false, AddCollider refuses the body and rays pass through it,
        // although the Box2D body remains until DestroyNow runs. A repeated request returned
        // above, so a body is listed once.
        r->pendingDestroy = true;
        impl_->pendingDestroys.push_back(body);
        return;
    }
    impl_->DestroyNow(body);
    // The exits caused by the destruction reach their callbacks before this returns.
    impl_->Deliver();
}

bool PhysicsWorld::IsAlive(BodyHandle body) const {
    const BodyRecord* r = impl_->Find(body);
    return r && !r->pendingDestroy;
}

std::size_t PhysicsWorld::BodyCount() const {
    return impl_->liveBodies;
}

PhysicsCounts PhysicsWorld::Counts() const {
    PhysicsCounts counts;
    for (const b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled()) continue;
        ++(b->GetType() == b2_dynamicBody ? counts.dynamicBodies : counts.otherBodies);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            ++counts.colliders;
    }
    counts.contacts = impl_->world.GetContactCount();
    counts.proxies = impl_->world.GetProxyCount();
    return counts;
}

// Disabling makes Box2D end the body's contacts, which queues exits for delivery here. Called from
// a callback, Deliver returns at once and the running loop handles them.
void PhysicsWorld::SetEnabled(BodyHandle body, bool enabled) {
    BodyRecord* r = impl_->Find(body);
    if (!r || r->body->IsEnabled() == enabled) return;
    r->body->SetEnabled(enabled);
    impl_->Deliver();
}

bool PhysicsWorld::IsEnabled(BodyHandle body) const {
    const BodyRecord* r = impl_->Find(body);
    return r && r->body->IsEnabled();
}

Vec2 PhysicsWorld::Position(BodyHandle body) const {
    const BodyRecord* r = impl_->Find(body);
    return r ? FromB2(r->body->GetPosition()) : Vec2{};
}

float PhysicsWorld::Angle(BodyHandle body) const {
    const BodyRecord* r = impl_->Find(body);
    return r ? r->body->GetAngle() : 0.0f;
}

Vec2 PhysicsWorld::Velocity(BodyHandle body) const {
    const BodyRecord* r = impl_->Find(body);
    return r ? FromB2(r->body->GetLinearVelocity()) : Vec2{};
}

// Angle 0 gives (0, 1) and a quarter turn counter-clockwise gives (-1, 0); a dead handle gives (0,
// 1).
Vec2 PhysicsWorld::Forward(BodyHandle body) const {
    const BodyRecord* r = impl_->Find(body);
    return r ? FromB2(r->body->GetWorldVector(b2Vec2(0, 1))) : Vec2{0, 1};
}

// Fires no trigger by itself: overlaps at the new place are found by the next Step.
void PhysicsWorld::SetTransform(BodyHandle body, Vec2 position, float angle) {
    if (BodyRecord* r = impl_->Find(body)) r->body->SetTransform(ToB2(position), angle);
}

void PhysicsWorld::SetVelocity(BodyHandle body, Vec2 velocity) {
    if (BodyRecord* r = impl_->Find(body)) r->body->SetLinearVelocity(ToB2(velocity));
}

void PhysicsWorld::SetAngularVelocity(BodyHandle body, float radiansPerSecond) {
    if (BodyRecord* r = impl_->Find(body)) r->body->SetAngularVelocity(radiansPerSecond);
}

// Moving 1 unit with dt 0.02 sets a speed of 50. The velocity stays set after the step, so the
// caller must renew or clear it.
void PhysicsWorld::MoveTowards(BodyHandle body, Vec2 target, float dt) {
    BodyRecord* r = impl_->Find(body);
    if (!r || dt <= 0) return;
    r->body->SetLinearVelocity(ToB2((target - FromB2(r->body->GetPosition())) * (1.0f / dt)));
}

void PhysicsWorld::CancelSidewaysVelocity(BodyHandle body) {
    BodyRecord* r = impl_->Find(body);
    if (!r) return;
    // Projects the velocity onto the heading: facing (0, 1), a velocity of (3, 4) becomes (0, 4).
    // A negative projection keeps reversing intact.
    const b2Vec2 forward = r->body->GetWorldVector(b2Vec2(0, 1));
    const float along = b2Dot(r->body->GetLinearVelocity(), forward);
    r->body->SetLinearVelocity(along * forward);
}

void* PhysicsWorld::UserData(BodyHandle body) const {
    const BodyRecord* r = impl_->Find(body);
    return r ? r->userData : nullptr;
}

JointHandle PhysicsWorld::CreateHinge(BodyHandle a, BodyHandle b, const HingeDesc& desc) {
    BodyRecord* ra = impl_->Find(a);
    BodyRecord* rb = impl_->Find(b);
    if (!ra || !rb || ra == rb) {
        log::Warning("Physics: a hinge needs two different live bodies");
        return {};
    }
    b2RevoluteJointDef def;
    // Takes the local anchors and the reference angle from the bodies' present transforms, so both
    // must be in place before the hinge is made.
    def.Initialize(ra->body, rb->body, ToB2(desc.anchor));
    def.collideConnected = false;  // a cab and its trailer overlap at the hitch
    def.enableLimit = desc.limitAngle;
    def.lowerAngle = desc.lowerAngle;
    def.upperAngle = desc.upperAngle;
    const std::uint64_t id = ++impl_->lastJointId;
    // Lets SayGoodbye find the entry when the joint goes with a body.
    def.userData.pointer = static_cast<std::uintptr_t>(id);
    impl_->joints.emplace_back(id, impl_->world.CreateJoint(&def));
    return JointHandle{id};
}

void PhysicsWorld::DestroyJoint(JointHandle joint) {
    auto it = impl_->FindJoint(joint.id);
    if (it == impl_->joints.end()) return;
    // Copied out because ForgetJoint invalidates the iterator.
    b2Joint* j = it->second;
    impl_->ForgetJoint(joint.id);
    impl_->world.DestroyJoint(j);
}

bool PhysicsWorld::IsAlive(JointHandle joint) const {
    return impl_->FindJoint(joint.id) != impl_->joints.end();
}

void PhysicsWorld::Step(float dt) {
    if (impl_->inStep || impl_->delivering > 0) {
        log::Warning("Physics: Step called from inside a trigger callback; ignored");
        return;
    }
    // The negated test also turns away NaN, which would otherwise spread into every moving body.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    impl_->inStep = true;
    // 8 velocity and 3 position iterations.
    impl_->world.Step(dt, 8, 3);
    // Must be cleared before Deliver, which returns at once while it is set.
    impl_->inStep = false;
    impl_->Deliver();
}

namespace {

// Box2D reports fixtures in no fixed order, but each accepted hit shortens the ray to itself, so
// the last one stored is the nearest. It holds references to the filter and the body table and
// must not outlive the cast.
class NearestRay : public b2RayCastCallback {
public:
    NearestRay(const RayFilter& filter, const std::vector<BodyRecord>& bodies)
        : filter_(filter), bodies_(bodies) {}

    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (f->IsSensor() && !filter_.includeSensors) return -1;  // -1: ignore and go on
        if ((f->GetFilterData().categoryBits & filter_.categories) == 0) return -1;
        const ColliderRecord* rec = RecordOf(f);
        if (!rec) return -1;
        if (filter_.ignoreBody && rec->body == filter_.ignoreBody) return -1;
        if (!filter_.tag.empty() && rec->tag != filter_.tag) return -1;
        const BodyRecord& owner = bodies_[rec->body.index];
        if (owner.pendingDestroy) return -1;
        // The distance stays 0 here; RayCast fills it in, as it knows the ray's length.
        hit = RayHit{ColliderHandle{rec->id}, rec->body,      rec->tag, owner.userData,
                     FromB2(point),           FromB2(normal), fraction, 0};
        return fraction;  // clip the ray here: only nearer hits are reported from now on
    }

    std::optional<RayHit> hit;

private:
    const RayFilter& filter_;
    const std::vector<BodyRecord>& bodies_;
};

}  // namespace

std::optional<RayHit> PhysicsWorld::RayCast(Vec2 from, Vec2 to, const RayFilter& filter) const {
    const Vec2 d = to - from;
    // Box2D asserts on a zero-length ray.
    if (!(d.Length() > 1e-6f) || !std::isfinite(d.x) || !std::isfinite(d.y)) return std::nullopt;
    NearestRay cb(filter, impl_->bodies);
    impl_->world.RayCast(&cb, ToB2(from), ToB2(to));
    // A fraction of 0.25 on a ray 40 long gives a distance of 10.
    if (cb.hit) cb.hit->distance = cb.hit->fraction * d.Length();
    return cb.hit;
}

}  // namespace qm

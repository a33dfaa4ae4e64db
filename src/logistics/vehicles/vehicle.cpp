#include "logistics/vehicles/vehicle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "logistics/road/path_object.h"
#include "logistics/vehicles/vehicle_stop_trigger.h"
#include "platform/render/town_model.h"

namespace qm {
namespace {

// The rays start a little inside the vehicle's own front (its own body is ignored): a ray that
// began inside the vehicle in front, when the two touch, would not see it at all.
constexpr float kRayOriginBehindFront = 0.3f;

// Heading angle (radians, as the physics body's) that faces `direction`.
float AngleOf(Vec2 direction) {
    return std::atan2(-direction.x, direction.y);
}

// A normalized linear blend of the two rotations about the vertical (as unit quaternions,
// along the shorter way round).
float BlendAngle(float from, float to, float t) {
    float c1 = std::cos(from / 2), s1 = std::sin(from / 2);
    float c2 = std::cos(to / 2), s2 = std::sin(to / 2);
    if (c1 * c2 + s1 * s2 < 0) c2 = -c2, s2 = -s2;
    const float c = c1 + (c2 - c1) * t, s = s1 + (s2 - s1) * t;
    return 2 * std::atan2(s, c);
}

}  // namespace

Vehicle::Vehicle(PhysicsWorld& world, const VehicleModel& model, TownModel* town)
    : world_(world), model_(model), town_(town), paint_(model.defaultPaint) {
    checkingDelay = model.checkingDelay;
    rayLength = model.rayLength;
    stopTime = model.stopTime;
    marker_.vehicle = this;

    BodyDesc desc;
    desc.kind = BodyKind::Dynamic;
    desc.userData = &marker_;
    body_ = world_.CreateBody(desc);
    const Vec2 half = model.halfExtents;
    const float back = std::min(model.backDepth, half.y);
    ColliderDesc side = ColliderDesc::Box({half.x, half.y - back / 2}, kVehicleSideTag, true);
    side.offset = {0, back / 2};
    side.density = model.density;
    side.category = kVehicleBodyCategory;
    side.mask = kVehicleBodyMeets;
    world_.AddCollider(body_, side);
    ColliderDesc rear = ColliderDesc::Box({half.x, back / 2}, kVehicleBackTag, true);
    rear.offset = {0, -half.y + back / 2};
    rear.density = model.density;
    rear.category = kVehicleBodyCategory;
    rear.mask = kVehicleBodyMeets;
    world_.AddCollider(body_, rear);
    if (model.stopTriggerLength > 0) {
        stopTrigger_ = std::make_unique<VehicleStopTrigger>(*this);
        ColliderDesc front =
            ColliderDesc::Box({half.x * 0.9f, model.stopTriggerLength / 2}, kVehicleStopTag, true);
        front.offset = {0, half.y + model.stopTriggerLength / 2};
        front.density = 0;
        front.category = kVehicleStopCategory;
        front.mask = kVehicleBodyCategory;
        VehicleStopTrigger* trigger = stopTrigger_.get();
        front.onEnter = [trigger](const TriggerContact& c) { trigger->OnEnter(c); };
        front.onExit = [trigger](const TriggerContact& c) { trigger->OnExit(c); };
        stopTrigger_->collider = world_.AddCollider(body_, front);
    }
    world_.SetEnabled(body_, false);

    if (town_) {
        for (const VehiclePart& part : model.parts) {
            TownShape shape;
            shape.kind = part.kind;
            shape.size = part.size;
            shape.color = part.painted ? paint_ : part.color;
            shape.visible = false;
            shapes_.push_back(town_->Add(shape));
        }
    }
}

Vehicle::~Vehicle() {
    if (town_) {
        for (ShapeId id : shapes_)
            town_->Remove(id);
    }
    marker_.vehicle = nullptr;  // the triggers it leaves as its body goes must not call back
    world_.DestroyBody(body_);
}

// ---- route ----

void Vehicle::SetupPath(const Route& route) {
    wayPoints = route;
    currWayPoint = 0;
    targetWayPoint = nullptr;
    reachedTargetWayPoint = false;
}

bool Vehicle::HasRouteToDrive() const {
    return !wayPoints.empty() && !reachedTargetWayPoint && currWayPoint >= 0 &&
           currWayPoint < static_cast<int>(wayPoints.size());
}

bool Vehicle::IsInside(const WayPoint* point) const {
    for (const auto& [inside, count] : inside_) {
        if (inside == point) return count > 0;
    }
    return false;
}

void Vehicle::OnWayPointEnter(WayPoint& point) {
    for (auto& [inside, count] : inside_) {
        if (inside == &point) {
            if (++count == 1) Reached(point);
            return;
        }
    }
    inside_.emplace_back(&point, 1);
    Reached(point);
}

void Vehicle::OnWayPointExit(WayPoint& point) {
    for (auto it = inside_.begin(); it != inside_.end(); ++it) {
        if (it->first == &point) {
            if (--it->second <= 0) inside_.erase(it);
            return;
        }
    }
}

// Only the current target counts, so a vehicle never skips a waypoint. A new target the body
// already stands in counts as reached at once: its trigger will not be entered again.
void Vehicle::Reached(WayPoint& point) {
    WayPoint* reached = &point;
    while (reached && reached == targetWayPoint && HasRouteToDrive()) {
        if (currWayPoint == static_cast<int>(wayPoints.size()) - 1) {
            reachedTargetWayPoint = true;
            lastPathObject = reached->pathObject;
            if (lastPathObject) lastPathObject->CatchVehicle(*this);
            return;
        }
        ++currWayPoint;
        targetWayPoint = wayPoints[currWayPoint];
        reached = IsInside(targetWayPoint) ? targetWayPoint : nullptr;
    }
}

// ---- driving ----

void Vehicle::Update(float deltaTime) {
    AdvanceRamp(deltaTime);
    if (HasRouteToDrive() && targetWayPoint == nullptr) {
        targetWayPoint = wayPoints[currWayPoint];
        if (IsInside(targetWayPoint)) Reached(*targetWayPoint);
    }
    if (!active_) return;  // a hand-over may have returned it to its pool
    WatchForJam(deltaTime);
    sinceLook_ += deltaTime;
    if (sinceLook_ >= checkingDelay) {
        sinceLook_ = 0;
        LookAhead();
    }
}

// Turning is a rotation speed for the step, not a new transform: moving a body by hand makes
// Box2D re-insert its colliders and search for new contacts on every step.
void Vehicle::FixedUpdate(float fixedDeltaTime) {
    if (!IsPhysical()) return;
    if (isTowed) {
        world_.CancelSidewaysVelocity(body_);
        return;
    }
    if (!IsDriving() || fixedDeltaTime <= 0) {
        world_.SetVelocity(body_, {});
        world_.SetAngularVelocity(body_, 0);
        return;
    }
    const float angle = Angle();
    const float heading = HeadingAfter(fixedDeltaTime);
    world_.SetAngularVelocity(
        body_, std::remainder(heading - angle, 2 * std::numbers::pi_v<float>) / fixedDeltaTime);
    world_.SetVelocity(body_, Vec2{-std::sin(heading), std::cos(heading)} * speed);
}

void Vehicle::WatchForJam(float deltaTime) {
    if (pushThroughLeft_ > 0) {
        pushThroughLeft_ -= deltaTime;
        return;
    }
    standingFor_ = IsDriving() && speed < 0.5f ? standingFor_ + deltaTime : 0;
    const bool heldByParked = heldBy_ && heldBy_->IsActive() && heldBy_->reachedTargetWayPoint;
    if (standingFor_ < (heldByParked ? kStuckBehindParkedSeconds : kStuckSeconds)) return;
    standingFor_ = 0;
    pushThroughLeft_ = kPushThroughSeconds;
    SpeedUp();
}

// The heading blends toward the target by angularSpeed x the step time. Close to the target
// the blend grows: a vehicle that passes within its turning circle of a waypoint would
// otherwise circle it for ever and never arrive. With the extra (1 + r / distance), r the
// turning scale speed / angularSpeed, the vehicle always turns inside that circle.
float Vehicle::HeadingAfter(float deltaTime) const {
    const Vec2 toTarget = ToGround(targetWayPoint->position) - Position();
    const float distance = toTarget.Length();
    if (distance < 1e-4f) return Angle();
    const float scale = angularSpeed > 0 ? speed / angularSpeed : 0;
    const float t = std::clamp(angularSpeed * deltaTime * (1 + scale / distance), 0.0f, 1.0f);
    return BlendAngle(Angle(), AngleOf(toTarget), t);
}

void Vehicle::AdvanceRamp(float deltaTime) {
    const SpeedRamp::Kind kind = ramp_.Running();
    if (kind == SpeedRamp::Kind::None) return;
    speed = ramp_.Advance(deltaTime);
    if (!ramp_.Finished()) return;
    if (kind == SpeedRamp::Kind::Braking) {
        isStopped = true;
        isBreaking = false;
    } else {
        isAccelerating = false;
    }
}

void Vehicle::Brake(float targetSpeed) {
    // A braking already under way toward about that speed goes on: started afresh at every
    // look ahead it would only ever cover a part of the way.
    if (ramp_.Running() == SpeedRamp::Kind::Braking && std::fabs(ramp_.Target() - targetSpeed) <= 1) return;
    isAccelerating = false;  // a braking ends a speeding up
    isBreaking = true;
    ramp_.Start(SpeedRamp::Kind::Braking, speed, targetSpeed, stopTime);
}

void Vehicle::SpeedUp() {
    isBreaking = false;  // a speeding up ends a braking
    isAccelerating = true;
    isStopped = false;
    ramp_.Start(SpeedRamp::Kind::SpeedingUp, speed, initialSpeed, stopTime);
}

void Vehicle::SetCruise(float cruiseSpeed, float turningRate) {
    ramp_.Stop();
    isBreaking = isAccelerating = isStopped = false;
    speed = initialSpeed = cruiseSpeed;
    angularSpeed = turningRate;
}

// One ray that sees only vehicle bodies: its nearest hit is the nearer of the flank and the rear.
std::optional<Vehicle::VehicleHit> Vehicle::CastVehicleRay(Vec2 from, Vec2 direction) const {
    RayFilter filter;
    filter.includeSensors = true;
    filter.categories = kVehicleBodyCategory;
    filter.ignoreBody = body_;
    const std::optional<RayHit> hit = world_.RayCast(from, from + direction * rayLength, filter);
    if (!hit) return std::nullopt;
    const auto* marker = static_cast<const VehicleBody*>(hit->userData);
    if (!marker || !marker->vehicle || marker->vehicle == this) return std::nullopt;
    return VehicleHit{hit->tag == kVehicleBackTag, hit->distance, marker->vehicle};
}

// The rays are looked at in order; each one that meets a vehicle may brake. The vehicle speeds
// up again only when none of the three meets one: a ray that passes beside the car in front
// must not undo the braking another ray asked for.
void Vehicle::LookAhead() {
    if (!model_.hasRayOrigin || !IsPhysical()) return;
    const Vec2 forward = Forward();
    const Vec2 right{forward.y, -forward.x};
    const Vec2 origin = WorldPoint({0, model_.halfExtents.y - kRayOriginBehindFront});
    bool anyHit = false;
    for (float tilt : kRayTilts) {
        if (IgnoresOthers()) break;
        Vec2 direction = forward + right * tilt;
        direction = direction * (1.0f / direction.Length());
        const std::optional<VehicleHit> hit = CastVehicleRay(origin, direction);
        if (!hit) continue;
        anyHit = true;
        heldBy_ = hit->vehicle;
        if (!hit->isBack) {
            if (!isBreaking && !isStopped) Brake(0);
            continue;
        }
        const float front = hit->vehicle->CurrentSpeed();
        const float half = rayLength / 2;
        if (hit->distance > half && std::fabs(speed - front) > 1) {
            Brake(front);
        } else if (hit->distance < half && std::fabs(speed - 0.3f * front) > 1) {
            Brake(0.2f * front);
        }
    }
    if (!anyHit && !isAccelerating && isStopped && std::fabs(speed - initialSpeed) > 1) SpeedUp();
}

// ---- body ----

Vec2 Vehicle::WorldPoint(Vec2 local) const {
    const Vec2 p = Position();
    const float a = Angle(), c = std::cos(a), s = std::sin(a);
    return {p.x + local.x * c - local.y * s, p.y + local.x * s + local.y * c};
}

void Vehicle::Place(Vec2 position, float angle) {
    world_.SetTransform(body_, position, angle);
    world_.SetVelocity(body_, {});
    world_.SetAngularVelocity(body_, 0);
}

void Vehicle::SetPhysical(bool physical) {
    world_.SetEnabled(body_, physical);
    if (!physical) inside_.clear();
}

void Vehicle::ResetDriving() {
    SetupPath({});
    lastPathObject = nullptr;
    speed = initialSpeed = angularSpeed = 0;
    godMode = isBreaking = isAccelerating = isStopped = isTowed = false;
    checkingDelay = model_.checkingDelay;
    rayLength = model_.rayLength;
    stopTime = model_.stopTime;
    ramp_.Stop();
    sinceLook_ = checkingDelay;  // the first look comes with the first frame
    standingFor_ = pushThroughLeft_ = 0;
    heldBy_ = nullptr;
    inside_.clear();
    if (stopTrigger_) stopTrigger_->isBackBreak = false;
    marker_.vehicle = this;
    marker_.isHead = true;
}

void Vehicle::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (!active) SetPhysical(false);
    ResetDriving();
    SyncLook();
}

// ---- look ----

void Vehicle::SetPaint(Color paint) {
    paint_ = paint;
    if (!town_) return;
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        if (!model_.parts[i].painted) continue;
        if (TownShape* shape = town_->Get(shapes_[i])) shape->color = paint;
    }
}

void Vehicle::SyncLook() {
    if (!town_) return;
    const float yaw = -Angle() * 180.0f / std::numbers::pi_v<float>;
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        TownShape* shape = town_->Get(shapes_[i]);
        if (!shape) continue;
        shape->visible = active_;
        if (!active_) continue;
        const VehiclePart& part = model_.parts[i];
        shape->base = FromGround(WorldPoint({part.offset.x, part.offset.z}), part.offset.y);
        shape->yawDegrees = yaw;
    }
}

}  // namespace qm

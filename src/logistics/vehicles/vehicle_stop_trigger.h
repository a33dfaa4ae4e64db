#pragma once
// A trigger volume just in front of a vehicle: a vehicle that cuts in close makes it brake at
// once, without waiting for the next look ahead. A flank entering brakes to a stop; a rear
// entering brakes to the speed of the vehicle it belongs to (`isBackBreak`); when either
// leaves, the vehicle speeds up again.
#include "platform/physics/physics_types.h"

namespace qm {

class Vehicle;

class VehicleStopTrigger {
public:
    explicit VehicleStopTrigger(Vehicle& vehicle) : vehicle(&vehicle) {}

    Vehicle* vehicle;
    bool isBackBreak = false;  // braking behind another vehicle's rear
    ColliderHandle collider;

    void OnEnter(const TriggerContact& contact);
    void OnExit(const TriggerContact& contact);
};

}  // namespace qm

#include "logistics/vehicles/vehicle_stop_trigger.h"

#include "logistics/vehicles/vehicle.h"

namespace qm {
namespace {

// The vehicle whose collider touched the trigger, unless it is the trigger's own.
Vehicle* OtherVehicle(const TriggerContact& contact, const Vehicle* self) {
    if (!IsVehicleTag(contact.otherTag)) return nullptr;
    const auto* marker = static_cast<const VehicleBody*>(contact.otherUserData);
    if (!marker || marker->vehicle == self) return nullptr;
    return marker->vehicle;
}

}  // namespace

// A vehicle in god mode (or pushing through a jam) drives through others, so it ignores its
// stop trigger too.
void VehicleStopTrigger::OnEnter(const TriggerContact& contact) {
    Vehicle* other = OtherVehicle(contact, vehicle);
    if (!other || vehicle->IgnoresOthers() || !vehicle->IsActive()) return;
    if (contact.otherTag == kVehicleSideTag) {
        if (!isBackBreak) vehicle->Brake(0);
    } else if (contact.otherTag == kVehicleBackTag) {
        isBackBreak = true;
        vehicle->Brake(other->CurrentSpeed());
    }
}

void VehicleStopTrigger::OnExit(const TriggerContact& contact) {
    Vehicle* other = OtherVehicle(contact, vehicle);
    if (!other || !vehicle->IsActive()) return;
    if (contact.otherTag != kVehicleSideTag && contact.otherTag != kVehicleBackTag) return;
    isBackBreak = false;
    if (!vehicle->IgnoresOthers()) vehicle->SpeedUp();
}

}  // namespace qm

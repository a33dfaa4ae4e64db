// The hand-over at the ends of routes: factories, exits, trucks.
#include "logistics/road/route_records.h"
#include "logistics/trucks/factory_path_object.h"
#include "logistics/trucks/game_zone_exit_script.h"
#include "logistics/trucks/transport_manager.h"
#include "logistics/trucks/truck_script.h"
#include "platform/log.h"
#include "production/factory_script.h"

namespace qm {

// Null while the truck has no factory, which is also its state after RestoringTruck has cleared
// lastFactory.
WayPoint* TruckScript::FactoryExitWayPoint() const {
    return lastFactory ? lastFactory->exitTruckWayPoint : nullptr;
}

const std::string& FactoryPathObject::Id() const {
    return factory->mId;
}

void FactoryPathObject::CatchVehicle(Vehicle& vehicle) {
    auto* truck = dynamic_cast<TruckScript*>(&vehicle);
    if (!truck) {
        log::Error("This vehicle is not the truck");
        return;
    }
    // Passes on this factory, the one actually reached, and not the truck's lastFactory.
    transport_->TruckAtGate(*this, *truck);
}

void GameZoneExitScript::CatchVehicle(Vehicle& vehicle) {
    // Trucks are tested first, so catchCar receives only vehicles of other kinds.
    if (auto* truck = dynamic_cast<TruckScript*>(&vehicle)) {
        transport_->RestoringTruck(*truck);
        return;
    }
    // Calling an empty std::function throws, so an unwired exit has to be checked for.
    if (catchCar) catchCar(vehicle);
}

}  // namespace qm

#pragma once
// A truck of the fleet: a cab (this vehicle) towing a trailer (a second pooled vehicle on a
// hinge). It is sent to one factory, takes lots there and leaves the town by an exit.
#include <string>
#include <vector>

#include "logistics/vehicles/vehicle.h"

namespace qm {

class FactoryPathObject;

class TruckScript : public Vehicle {
public:
    using Vehicle::Vehicle;

    FactoryPathObject* lastFactory = nullptr;  // the factory it serves
    int truckCapacity = 0;                     // lots it may take
    int curLotCount = 0;                       // lots on board (loading leaves it as it is)
    Vehicle* back = nullptr;                   // the trailer
    BodyHandle head;                           // the cab's body
    JointHandle hinge;
    std::vector<std::string> collectedFactories;

    WayPoint* FactoryExitWayPoint() const override;
};

}  // namespace qm

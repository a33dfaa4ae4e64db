#pragma once
// A factory site as the road graph sees it: the waypoints at its gate where truck routes end,
// the waypoint trucks leave from and the authored routes from there to the exits. A truck
// that reaches the gate is loaded by the factory; any other vehicle is refused.
#include <string>
#include <vector>

#include "logistics/road/path_object.h"
#include "logistics/road/route_records.h"

namespace qm {

class FactoryScript;
class TransportManager;

class FactoryPathObject : public IPathObject {
public:
    FactoryPathObject(FactoryScript& factory, TransportManager& transport)
        : factory(&factory), transport_(&transport) {}

    FactoryScript* factory;
    std::vector<WayPoint*> wayPoints;  // the gate: where routes to the factory end
    std::vector<WayPoint*> acceptWayPoints;
    WayPoint* exitTruckWayPoint = nullptr;
    std::vector<TruckPath> pathsToExit;

    const std::string& Id() const;

    const std::vector<WayPoint*>& WayPoints() const override { return wayPoints; }
    void CatchVehicle(Vehicle& vehicle) override;

private:
    TransportManager* transport_;
};

}  // namespace qm

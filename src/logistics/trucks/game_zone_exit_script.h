#pragma once
// Where a road leaves the town. Trucks reaching it are done and go home to their garage, town
// cars are the car manager's business, nothing else reacts.
#include <functional>
#include <string>
#include <vector>

#include "logistics/road/path_object.h"

namespace qm {

class TransportManager;

class GameZoneExitScript : public IPathObject {
public:
    GameZoneExitScript(std::string id, TransportManager& transport)
        : id(std::move(id)), transport_(&transport) {}

    std::string id;
    std::vector<WayPoint*> mWayPoints;
    // Optional: the car manager's catch of a town car (no money cars yet); unwired, cars are
    // left where they stop.
    std::function<void(Vehicle& car)> catchCar;

    const std::vector<WayPoint*>& WayPoints() const override { return mWayPoints; }
    void CatchVehicle(Vehicle& vehicle) override;

private:
    TransportManager* transport_;
};

}  // namespace qm

#pragma once
// Stand-in town traffic for tests and benchmarks until the car manager joins the game: a pool
// of ordinary cars that leave the spawn points along their routes, vanish at the exits and
// set off again, keeping a fixed number on the road.
#include <string>
#include <vector>

#include "logistics/town_logistics.h"
#include "platform/random.h"

namespace qm::testing {

class TownTraffic {
public:
    TownTraffic(TownLogistics& logistics, int cars, Random& random) : logistics_(logistics), random_(random) {
        logistics.AddCarPool(std::string(kCarPoolTag), "cars/sedan", cars);
        for (const auto& exit : logistics.Exits()) {
            exit->catchCar = [this](Vehicle& car) { logistics_.Pool().ReturnToPool(kCarPoolTag, &car); };
        }
        wanted_ = cars;
    }

    // Sends cars out while fewer than wanted drive, one per spawn point and call.
    void Top() {
        const auto& spawns = logistics_.CarSpawnPoints();
        for (int tries = 0; tries < 4 && Driving() < wanted_; ++tries) {
            const CarsSpawnPoint& spawn =
                spawns[static_cast<std::size_t>(random_.Range(0, static_cast<int>(spawns.size())))];
            if (Blocked(spawn)) continue;  // the last car is still on its spawn point
            Vehicle* car = logistics_.Pool().GetObjectFromPool(kCarPoolTag, spawn.position, spawn.angle);
            if (!car) return;
            car->SetPhysical(true);
            const float speed = random_.Range(9.0f, 12.0f);
            car->SetCruise(speed, speed * 0.2f);
            const auto& routes = spawn.pathsToEnd;
            car->SetupPath(routes[static_cast<std::size_t>(random_.Range(0, static_cast<int>(routes.size())))]
                               .wayPoints);
        }
    }

    int Driving() const {
        int n = 0;
        for (const Vehicle* v : logistics_.Pool().Active())
            n += v->Model().name.starts_with("cars/") && !v->isTowed ? 1 : 0;
        return n;
    }

private:
    bool Blocked(const CarsSpawnPoint& spawn) const {
        for (const Vehicle* v : logistics_.Pool().Active()) {
            if ((v->Position() - spawn.position).Length() < 9) return true;
        }
        return false;
    }

    TownLogistics& logistics_;
    Random& random_;
    int wanted_ = 0;
};

}  // namespace qm::testing

#pragma once
// Balance of the town's vehicles (content/balance/cars.json): trucks and money cars.
#include <string>
#include <vector>

#include "platform/math.h"

namespace qm {

struct CarProperties {
    Vec2 speedRange;         // units per second, drawn per car
    Vec2 angularSpeedRange;  // reserved
    bool isMoneyCar = false;
    bool isSuperMoneyCar = false;
    std::string mesh;
};

struct CarsBalanceSO {
    int maxCarsAtMap = 0;
    float minTimeWaiting = 0;
    float maxTimeWaiting = 0;
    float truckSpeed = 0;  // live: recomputed from the "trucks_speed" upgrade at every start
    float defaultTruckPickingUpTime = 0;
    std::vector<CarProperties> carProperties;
    int maxMoneyCars = 0;
    int moneyCarsInPool = 0;
    int comboCarsChance = 0;  // percent
    Vec2 moneyCarTimeRange;
    Vec2 comboCarsRange;
    Vec2 moneyCoefRange;
    Vec2 crystalsCountRange;
    CarProperties moneyCarProp;
    // Reserved: carried in the asset, read by no game logic.
    float timeForDestroyDeath = 0;
    int superMoneyCarChance = 0;
    Vec2 crystalsChanceRange;
    Vec2 moneyRewardRange;
    CarProperties superMoneyCarProp;
};

}  // namespace qm

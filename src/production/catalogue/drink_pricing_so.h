#pragma once
// The designers' shares that turn a factory's base price into the prices of drink parts
// (content/drinks/pricing.json).
#include "platform/math.h"

namespace qm {

struct DrinkPricingSO {
    float ingredientsPerc = 0;          // one ingredient, as a share of the base price
    float packagingsPerc = 0;           // the cheapest packaging
    float primeColorPerc = 0;           // primary-colour slot
    float secondColorPerc = 0;          // secondary-colour slot
    float label1Perc = 0;               // first label slot
    float label2Perc = 0;               // second label slot
    float ingredientsIncreaseCoef = 0;  // growth per step of research position
    float packagingsIncreaseCoef = 0;   // growth per step of packaging position
    Vec2 ingredientsChangeRange{1, 1};  // random factor applied to 30 % of ingredient prices
};

}  // namespace qm

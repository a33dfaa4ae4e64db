#pragma once
// The designers' table of the level-up prizes (content/progression/prizes.json): how often each
// kind of prize is dealt, the ranges its amount is drawn from, and the congratulation's effects.
#include <string_view>

#include "platform/content/content_check.h"
#include "platform/json/record_fields.h"
#include "platform/math.h"

namespace qm {

struct DrinkElements;

inline constexpr std::string_view kLevelPrizesFile = "progression/prizes.json";

struct LevelPrizesSO {
    // Draw weights, in the order the bands are tested.
    int crystalsWeight = 20;
    int repairToolWeight = 25;
    int labPointsWeight = 40;
    int colorOrLabelWeight = 40;
    int moneyWeight = 50;
    // Crystals: a whole number from x up to but not including y.
    Vec2 crystalsCount{2, 6};
    // Factors on the level's laboratory points and money reward.
    Vec2 labFactor{0.7f, 1.3f};
    Vec2 moneyFactor{0.9f, 1.4f};
    // Particle effects of the congratulation, each showing a different ingredient picture.
    int congratEffects = 3;

    int TotalWeight() const {
        return crystalsWeight + repairToolWeight + labPointsWeight + colorOrLabelWeight + moneyWeight;
    }
};
QM_JSON_RECORD(LevelPrizesSO, crystalsWeight, repairToolWeight, labPointsWeight, colorOrLabelWeight,
               moneyWeight, crystalsCount, labFactor, moneyFactor, congratEffects)

void ValidateContent(const LevelPrizesSO& so, const ContentCheck& check);

class ContentFolder;
// Loads and checks the table against the ingredient catalogue: every effect needs its own
// ingredient picture, or choosing them would never finish. Throws ContentError naming the field.
LevelPrizesSO LoadLevelPrizes(const ContentFolder& folder, const DrinkElements& elements);

}  // namespace qm

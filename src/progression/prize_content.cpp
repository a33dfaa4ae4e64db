/*
 * Checks the level-up prize table in two steps: ValidateContent looks at the numbers alone, and
 * LoadLevelPrizes then compares the loaded record with the ingredient pictures, which only the
 * catalogue knows.
 */
#include "progression/prize_content.h"

#include <set>
#include <string>

#include <fmt/format.h>

#include "catalogue/drink_elements.h"
#include "platform/content/content_error.h"
#include "platform/content/content_folder.h"
#include "platform/content/content_loader.h"

namespace qm {

void ValidateContent(const LevelPrizesSO& so, const ContentCheck& check) {
    check.AtLeast("crystalsWeight", so.crystalsWeight, 0);
    check.AtLeast("repairToolWeight", so.repairToolWeight, 0);
    check.AtLeast("labPointsWeight", so.labPointsWeight, 0);
    check.AtLeast("colorOrLabelWeight", so.colorOrLabelWeight, 0);
    check.AtLeast("moneyWeight", so.moneyWeight, 0);
    // Every dealt set holds one crystal prize, and money is what the empty bands fall to.
    check.Positive("crystalsWeight", so.crystalsWeight);
    check.Positive("moneyWeight", so.moneyWeight);
    check.Positive("crystalsCount.x", so.crystalsCount.x);
    // With x = 2 and y = 6 the draw gives 2 to 5 crystals; if y equalled x, no whole number would
    // be left to draw.
    check.Require(so.crystalsCount.y > so.crystalsCount.x, "crystalsCount.y",
                  "must be above crystalsCount.x");
    check.Positive("labFactor.x", so.labFactor.x);
    // Unlike the crystal range, equal ends are accepted here: they simply make the factor fixed.
    check.AtLeast("labFactor.y", so.labFactor.y, so.labFactor.x);
    check.Positive("moneyFactor.x", so.moneyFactor.x);
    check.AtLeast("moneyFactor.y", so.moneyFactor.y, so.moneyFactor.x);
    check.AtLeast("congratEffects", so.congratEffects, 0);
}

LevelPrizesSO LoadLevelPrizes(const ContentFolder& folder, const DrinkElements& elements) {
    LevelPrizesSO so = LoadRecord<LevelPrizesSO>(folder, kLevelPrizesFile);
    // A set, because ingredients sharing a picture count once: four ingredients with two pictures
    // between them cannot serve three effects, and the load fails.
    std::set<std::string> pictures;
    for (const IngredientSO& ingredient : elements.allIngredients)
        pictures.insert(ingredient.sprite);
    if (so.congratEffects > static_cast<int>(pictures.size())) {
        throw ContentError::InField(
            ContentFolder::DisplayName(kLevelPrizesFile), "congratEffects",
            fmt::format("needs as many distinct ingredient pictures, the ingredients have {}, found {}",
                        pictures.size(), so.congratEffects));
    }
    return so;
}

}  // namespace qm

/*
 * Loads the town's palette and checks its lists.
 */
#include "shell/town/town_looks.h"

#include "platform/content/content_loader.h"

namespace qm {

void ValidateContent(const TownLooksSO& so, const ContentCheck& check) {
    check.Require(so.factoryColors.size() == 8, "factoryColors", "needs one colour for each of the 8 sites");
    // The town models pick from these four lists by remainder of the list's size, so an empty one
    // would mean dividing by zero.
    check.NotEmpty("houseWalls", so.houseWalls);
    check.NotEmpty("houseRoofs", so.houseRoofs);
    check.NotEmpty("leaves", so.leaves);
    check.NotEmpty("pines", so.pines);
}

TownLooksSO LoadTownLooks(const ContentFolder& folder) {
    return LoadRecord<TownLooksSO>(folder, kTownLooksFile);
}

}  // namespace qm

/*
 * Reads the laboratory's balance from a content folder and states which values it may hold. The
 * points an item needs must start above zero and may not shrink along the list, and the price
 * steps must have rising keys.
 */
#include "lab/lab_data.h"

#include <fmt/format.h>

#include "platform/content/content_loader.h"

namespace qm {

void ValidateContent(const LabDataSO& so, const ContentCheck& check) {
    check.AtLeast("updateUIDelay", so.updateUIDelay, 0.0f);
    check.Positive("firstItemPoints", so.firstItemPoints);
    check.AtLeast("pointsStep", so.pointsStep, 0);
    check.Positive("investStartCost", so.investStartCost);
    check.Require(!so.investSteps.empty(), "investSteps", "needs at least one step");
    // Keys start at 1 or more and may not repeat: 1, 5, 5 is refused at investSteps[2].key.
    for (std::size_t i = 0; i < so.investSteps.size(); ++i) {
        const std::string field = fmt::format("investSteps[{}]", i);
        check.Positive(field + ".multiplier", so.investSteps[i].multiplier);
        // The cursor walks the keys in order: each must lie above the one before.
        const int before = i == 0 ? 0 : so.investSteps[i - 1].key;
        check.Require(so.investSteps[i].key > before, field + ".key",
                      fmt::format("must be above {}, found {}", before, so.investSteps[i].key));
    }
}

LabDataSO LoadLabData(const ContentFolder& folder) {
    return LoadRecord<LabDataSO>(folder, kLabDataFile);
}

}  // namespace qm

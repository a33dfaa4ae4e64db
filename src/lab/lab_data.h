#pragma once
// The laboratory's balance (content/lab/lab_data.json): how many points each item of the
// research list needs, what an investment costs, the button's refresh delay.
#include <string_view>
#include <vector>

#include "platform/content/content_check.h"
#include "platform/json/record_fields.h"

namespace qm {

class ContentFolder;

inline constexpr std::string_view kLabDataFile = "lab/lab_data.json";

struct LabInvestStepSO {
    int key = 1;
    float multiplier = 1;
};
QM_JSON_RECORD(LabInvestStepSO, key, multiplier)

struct LabDataSO {
    float pointsPerFactory = 0;
    float updateUIDelay = 0.5f;  // seconds between two refreshes of the lab button
    int bankCapacity = 0;
    int firstItemPoints = 100;  // the first item's need; each later item needs pointsStep more
    int pointsStep = 50;
    double investStartCost = 1000;
    std::vector<LabInvestStepSO> investSteps;  // the stepped multipliers of the investment's price
};
QM_JSON_RECORD(LabDataSO, pointsPerFactory, updateUIDelay, bankCapacity, firstItemPoints, pointsStep,
               investStartCost, investSteps)

void ValidateContent(const LabDataSO& so, const ContentCheck& check);
LabDataSO LoadLabData(const ContentFolder& folder);

}  // namespace qm

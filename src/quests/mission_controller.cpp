#include "quests/mission_controller.h"

namespace qm {

void MissionController::MissionExecution(MissionType type, int value) {
    int index = static_cast<int>(type);
    if (index >= 0 && index < kMissionTypeCount) reported[index] += value;
}

}  // namespace qm

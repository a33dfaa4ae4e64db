#pragma once
// The missions: the game's progress arrives here through MissionReports. The mission logic
// (the linear chain, random drops, claiming) is not built yet: the slots stay empty and the
// reports are only counted.
#include <array>
#include <optional>
#include <vector>

#include "core/progress_reports.h"
#include "records/records_missions.h"

namespace qm {

struct MissionSlot {
    std::optional<Mission> mission;  // empty while the slot waits for a mission
};

class MissionController final : public MissionReports {
public:
    void MissionExecution(MissionType type, int value) override;
    int MissionSlotCount() const override { return static_cast<int>(missionSlotsList.size()); }
    const Mission* SlotMission(int slot) const override {
        const auto& mission = missionSlotsList[static_cast<std::size_t>(slot)].mission;
        return mission ? &*mission : nullptr;
    }

    // Slot 0 is the linear chain's; the others take random missions.
    std::vector<MissionSlot> missionSlotsList;

    // Totals of the reports received per type, for tests and diagnostics.
    std::array<long long, kMissionTypeCount> reported{};
};

}  // namespace qm

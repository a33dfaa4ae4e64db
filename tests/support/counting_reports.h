/*
 * Tests fill the public mission list and read the public totals directly, while code under test
 * reaches both objects through their base interfaces.
 */
#pragma once
// Stand-ins for the quests and the missions that only count what production reports.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/progress_reports.h"

namespace qm::testing {

class CountingQuests final : public QuestReports {
public:
    void DrinkProduced(std::string_view, int count) override { drinksReported += count; }
    void MoneyCarKilled() override { ++moneyCarsReported; }
    long long drinksReported = 0;
    long long moneyCarsReported = 0;
};

class CountingMissions final : public MissionReports {
public:
    void MissionExecution(MissionType type, int value) override {
        const int index = static_cast<int>(type);
        // A type outside the array is dropped silently; otherwise values add up, so calls with 2
        // and 3 leave 5.
        if (index >= 0 && index < kMissionTypeCount) reported[static_cast<std::size_t>(index)] += value;
    }
    int MissionSlotCount() const override { return static_cast<int>(missionSlotsList.size()); }
    // Slot must be below MissionSlotCount(). An empty slot gives null; otherwise the pointer aims
    // into missionSlotsList, so growing that list can leave it dangling.
    const Mission* SlotMission(int slot) const override {
        const auto& m = missionSlotsList[static_cast<std::size_t>(slot)];
        return m ? &*m : nullptr;
    }
    std::vector<std::optional<Mission>> missionSlotsList;
    std::array<long long, kMissionTypeCount> reported{};
};

}  // namespace qm::testing

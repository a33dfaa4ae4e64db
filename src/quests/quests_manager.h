#pragma once
// The quests: production's progress arrives here through QuestReports. The quest logic
// (generation, terms, rewards, the board) is not built yet: the reports are only counted.
#include <string_view>

#include "core/progress_reports.h"

namespace qm {

class QuestsManager final : public QuestReports {
public:
    void DrinkProduced(std::string_view drinkTypeId, int count) override {
        (void)drinkTypeId;
        drinksReported += count;
    }
    void MoneyCarKilled() override { ++moneyCarsReported; }

    // Totals of the reports received, for tests and diagnostics.
    long long drinksReported = 0;
    long long moneyCarsReported = 0;
};

}  // namespace qm

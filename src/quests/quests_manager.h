#pragma once
// Quests receive the game's progress here. The quest logic itself (generation, terms,
// rewards, the board) comes with the quests issue; until then the reports are accepted and
// counted, so production can report from day one.
#include <string_view>

namespace qm {

class QuestsManager {
public:
    // A factory finished `count` bottles of the drink type `drinkTypeId`.
    void DrinkProduced(std::string_view drinkTypeId, int count) {
        (void)drinkTypeId;
        drinksReported += count;
    }
    // The player caught a money car.
    void MoneyCarKilled() { ++moneyCarsReported; }

    // Totals of the reports received, for tests and diagnostics.
    long long drinksReported = 0;
    long long moneyCarsReported = 0;
};

}  // namespace qm

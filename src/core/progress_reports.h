#pragma once
// What production and logistics report to the quests and the missions. The quests sit above
// them (the quest logic reads production), so the reporters are given these interfaces; the
// quest and mission managers implement them and the composition root wires them. A null
// reporter is not told.
#include <string_view>

#include "records/records_missions.h"

namespace qm {

class QuestReports {
public:
    virtual ~QuestReports() = default;
    // A factory finished `count` bottles of the drink type `drinkTypeId`.
    virtual void DrinkProduced(std::string_view drinkTypeId, int count) = 0;
    // The player caught a money car.
    virtual void MoneyCarKilled() = 0;
};

class MissionReports {
public:
    virtual ~MissionReports() = default;
    // Something the game counts for missions happened `value` times.
    virtual void MissionExecution(MissionType type, int value) = 0;
    // The slots' missions, nullptr for a slot waiting for one: production checks every bottle
    // against the ingredient missions, so this must not copy.
    virtual int MissionSlotCount() const = 0;
    virtual const Mission* SlotMission(int slot) const = 0;
};

}  // namespace qm

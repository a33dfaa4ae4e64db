#include "core/day_tick.h"

#include "core/core_values_manager.h"
#include "core/economy_events.h"
#include "core/game_manager.h"

namespace qm {

void DayTick::Update(float deltaTime) {
    currDayTimer -= deltaTime;
    hub_.generalEntity.totalGameTime += deltaTime;
    if (currDayTimer > 0) return;
    if (hub_.AnyFactoryBought()) gameManager_.TakeExp(hub_.gameProperties.expPerDay);
    events_.dayEndedEvent.Raise();
    // A fresh second, not the remainder: a long frame yields one tick, never a burst.
    currDayTimer = 1;
}

}  // namespace qm

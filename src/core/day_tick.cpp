#include "core/day_tick.h"

#include "core/core_values_manager.h"
#include "core/economy_events.h"
#include "core/game_manager.h"

namespace qm {

namespace {
// A frame is at most a few seconds of game time (the frame loop caps a hitch); a timer far
// below that (a bad save, a paused debugger) ticks this many times and starts a fresh second.
constexpr int kMostTicksPerFrame = 600;
}  // namespace

void DayTick::Update(float deltaTime) {
    currDayTimer -= deltaTime;
    hub_.generalEntity.totalGameTime += deltaTime;
    // Every second of game time is one tick, whatever the frame length: a frame of 1.7 s (the
    // game at x100) ends one or two days and keeps the remainder, so levels come as fast in
    // game time at any speed.
    for (int ticks = 0; currDayTimer <= 0; ++ticks) {
        if (ticks == kMostTicksPerFrame) {
            currDayTimer = 1;
            return;
        }
        if (hub_.AnyFactoryBought()) gameManager_.TakeExp(hub_.gameProperties.expPerDay);
        events_.dayEndedEvent.Raise();
        currDayTimer += 1;
    }
}

}  // namespace qm

// One frame of production: every tap of every bought factory, in scene order and tap order.
// This runs every frame for up to 24 taps, so the common path (a tap filling its bottle)
// touches only the records and allocates nothing; bottle changes of factories the window
// does not show are plain countdowns here rather than coroutines, for the same reason.
#include <algorithm>

#include "core/core_values_manager.h"
#include "core/economy_events.h"
#include "core/game_manager.h"
#include "core/progress_reports.h"
#include "platform/routine/wait.h"
#include "production/factories_manager.h"

namespace qm {
namespace {

// Bottle-change countdowns end like the routine waits do, so both kinds take the same frames.
constexpr double kWaitTolerance = 1e-6;
constexpr int kUnevenRepairChance = 10;  // percent of repairs that give an uneven first bottle
// A bound on one tap's bottles in one frame; a frame holds a handful even at x100.
constexpr int kMostTapPassesPerFrame = 64;

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void FactoriesManager::FactoriesLife(float deltaTime) {
    for (FactoryScript& factory : localFactories) {
        FactoryEntity* entity = factory.factoryEntity;
        if (entity == nullptr) continue;
        if (entity->isBuilding) {
            float total = entity->timerForBuildTotal;
            factory.look.buildCircleFill = total > 0 ? (total - entity->timerForBuildLeft) / total : 1.0f;
        } else if (entity->isBought) {
            for (std::size_t i = 0; i < entity->tapEntities.size(); ++i)
                AdvanceTap(factory, i, deltaTime);
        }
    }
}

// The tap's steps run on the frame's time as one continuous clock: a bottle that fills part
// way through the frame starts its change at once, and a change that ends mid-frame gives
// the rest of the frame to the next bottle, so a long frame (a high time scale) makes as many
// drinks as the many short frames it stands for. Only a real wait (box and storage both
// full) or a broken tap drops time.
void FactoriesManager::AdvanceTap(FactoryScript& factory, std::size_t tapIndex, float deltaTime) {
    FactoryEntity& entity = *factory.factoryEntity;
    TapEntity& tap = entity.tapEntities[tapIndex];
    FactoryScript::TapClock& clock = factory.ClockOf(tapIndex);
    const bool shown = WindowShows(entity);
    double left = deltaTime + clock.owedSeconds;
    clock.owedSeconds = 0;

    for (int pass = 0; pass < kMostTapPassesPerFrame; ++pass) {
        // A bottle change counted down here; the window's own changes end with its animation.
        if (tap.isSwitching) {
            if (!clock.changeRunning || clock.changeWaitsForWindow) return;
            clock.changeSecondsLeft -= left;
            if (clock.changeSecondsLeft > kWaitTolerance) return;
            left = std::max(0.0, -clock.changeSecondsLeft);
            clock.changeRunning = false;
            FinishBottleChange(tap, factory);
        }
        // Repair countdown; a finished repair starts a fresh bottle.
        if (tap.isRepairing) {
            if (shown) factoryView->UpdateTapsFilling();
            if (tap.repairTimer > 0) {
                tap.repairTimer -= static_cast<float>(left);
                clock.owedSeconds = std::max(0.0, -static_cast<double>(tap.repairTimer));
                return;
            }
            if (random_.Range(0, 100) < kUnevenRepairChance) {
                tap.fillingTimer = entity.fillingTime * random_.Range(0.75f, 1.35f);
            } else {
                tap.fillingTimer = entity.fillingTime;
            }
            tap.isRepairing = false;
            tap.breakingTimer = -1;
            if (shown) {
                factoryView->ClearRepairMarkers();
                factoryView->UpdateTaps();
            }
        }
        // A broken tap goes straight into a repair of zero length: it shows for a frame,
        // and the tap keeps the frame's time for its next bottle.
        if (tap.isBroken && !tap.isRepairing) {
            tap.repairTimer = 0;
            tap.isBroken = false;
            tap.isRepairing = true;
            clock.owedSeconds = left;
            return;
        }
        // Idle taps: not bought, still broken or being repaired.
        if (!tap.isBought || tap.isBroken || tap.isRepairing) return;
        // Filling, with the breakdown countdown running beside it. A breakdown due before
        // the bottle is full stops the filling there; the rest of the frame goes to the repair.
        if (tap.fillingTimer > 0) {
            if (shown) factoryView->UpdateTapsFilling();
            const double fills = std::min(left, static_cast<double>(tap.fillingTimer));
            if (tap.breakingTimer > 0 && tap.breakingTimer < fills) {
                const double until = tap.breakingTimer;
                tap.breakingTimer = -1.0f;  // below 0: it has run out
                BreakTap(factory, tap);
                if (tap.isRepairing) {
                    tap.fillingTimer -= static_cast<float>(until);
                    clock.owedSeconds = left - until;
                    return;
                }
            } else if (tap.breakingTimer > 0) {
                tap.breakingTimer -= static_cast<float>(fills);
            }
            tap.fillingTimer -= static_cast<float>(fills);
            left -= fills;
            if (tap.fillingTimer > 0) return;
        } else if (tap.breakingTimer > 0) {
            // A full bottle waiting for the box: the countdown still runs.
            tap.breakingTimer -= static_cast<float>(left);
            if (tap.breakingTimer < 0) BreakTap(factory, tap);
            if (tap.isRepairing) return;
        }
        // Bottle full but the box is full too: keep the bottle and try again next frame.
        if (entity.drinksInBox >= entity.maxDrinksInBox) {
            CheckForOverstorage(factory, false);
            return;
        }
        // Bottle change. The production ad bonus shortens the bottle, not the change.
        tap.fillingTimer = entity.fillingTime * random_.Range(0.95f, 1.05f);
        if (IsProdAd()) tap.fillingTimer /= ProductionAdCount();
        tap.fullFillingTimer = tap.fillingTimer;
        tap.isSwitching = true;
        SwitchBottles(&tap, &factory);
    }
    clock.owedSeconds = left;  // more bottles in one frame than a frame ever holds: later
}

void FactoriesManager::SwitchBottles(TapEntity* tap, FactoryScript* factory) {
    FactoryEntity& entity = *factory->factoryEntity;
    auto index = static_cast<std::size_t>(tap - entity.tapEntities.data());
    FactoryScript::TapClock& clock = factory->ClockOf(index);
    clock.changeRunning = true;
    if (WindowShows(entity)) {
        // The window animates the change; the drink lands when its animation ends.
        clock.changeWaitsForWindow = true;
        routines_.Start(SwitchBottlesWithWindow(tap, factory));
    } else {
        clock.changeWaitsForWindow = false;
        clock.changeSecondsLeft = 2.0 * hub_.gameProperties.switchingBottleTime;
    }
}

Routine FactoriesManager::SwitchBottlesWithWindow(TapEntity* tap, FactoryScript* factory) {
    co_await factoryView->SwitchBottle(tap, hub_.gameProperties.switchingBottleTime);
    auto index = static_cast<std::size_t>(tap - factory->factoryEntity->tapEntities.data());
    factory->ClockOf(index).changeRunning = false;
    FinishBottleChange(*tap, *factory);
}

void FactoriesManager::FinishBottleChange(TapEntity& tap, FactoryScript& factory) {
    FactoryEntity& entity = *factory.factoryEntity;
    // Until the player has been taught about boxes, every drink completes a box (a full one:
    // a box that cannot go to storage then waits full and stalls the factory, as any other).
    if (!TutorDone(TutorsType::increaseBoxes)) {
        entity.drinksInBox = entity.maxDrinksInBox;
    } else {
        entity.drinksInBox += 1;
    }
    tap.isSwitching = false;
    if (factory.siteView) factory.siteView->EarningCircleAnim();
    ReportDrink(entity);
    if (WindowShows(entity)) {
        factoryView->UpdateStoragePart();
        factoryView->UpdateTapBox();
    }
    CheckForOverstorage(factory, true);
}

void FactoriesManager::ReportDrink(const FactoryEntity& entity) {
    const DrinkEntity& drink = entity.drinkEntity;
    if (questsManager) questsManager->DrinkProduced(drink.drinkTypeId, 1);
    if (missionController == nullptr) return;
    missionController->MissionExecution(MissionType::AllDrinksProducing, 1);
    for (int i = 0, n = missionController->MissionSlotCount(); i < n; ++i) {
        const Mission* slotMission = missionController->SlotMission(i);
        if (!slotMission || slotMission->missionType != MissionType::DrinkIngridientsProducing) continue;
        const Mission& mission = *slotMission;
        if (mission.drinkTypeId != drink.drinkTypeId || mission.ingridientsId.empty()) continue;
        if (!Contains(drink.ingredientsId, mission.ingridientsId[0])) continue;
        bool matches = mission.ingridientsId.size() >= 2
                           ? Contains(drink.ingredientsId, mission.ingridientsId[1])
                           : drink.ingredientsId.size() == 1;
        if (matches) missionController->MissionExecution(MissionType::DrinkIngridientsProducing, 1);
    }
}

void FactoriesManager::CheckForOverstorage(FactoryScript& factory, bool boxAddWaiting) {
    FactoryEntity& entity = *factory.factoryEntity;
    if (entity.curLotCount < entity.storageCapacity) {
        if (entity.drinksInBox < entity.maxDrinksInBox) return;
        if (WindowShows(entity)) factoryView->MoveBoxToStorage(boxAddWaiting);
        entity.isOverstoraged = false;
        entity.curLotCount += 1;
        const double amount = BoxPayment(entity);
        entity.drinksInBox = 0;
        gameManager_.TakeCoins(amount);
        events_.moneyEarnedEvent.Raise();
        if (factory.siteView) factory.siteView->EarningsAnim(amount);
    } else if (entity.drinksInBox >= entity.maxDrinksInBox) {
        // ">=": two taps finishing together can leave a drink over in a box that waits.
        const bool justStalled = !entity.isOverstoraged;
        entity.isOverstoraged = true;
        if (WindowShows(entity)) factoryView->UpdateStoragePart();
        // The taps try again every frame while it waits: the notice is asked for once.
        if (justStalled) NoticeFullStorage(entity);
    }
}

}  // namespace qm

#pragma once
// The balance values the designers tune, read from content/balance/game_properties.json
// (every field required, checked at load: core_content.h). The defaults below are the
// shipped values, for games made without the content folder (tests, simulations).
// Two fields change at run time: crystalPerSec (remote configuration) and maxSecExit (set to
// withAssistantSecs while the data is prepared).
#include "platform/json/record_fields.h"
#include "platform/math.h"

namespace qm {

struct GamePropertiesSO {
    float expPerDay = 1;                    // experience per day tick (one second) with a factory bought
    float secsInOneGameDay = 600;           // seconds of play per in-game calendar day
    float secsInOneExitDay = 3600;          // carried; unused
    int breakdownTimesInMemory = 5;         // carried; unused
    float contractBonusPerc = 0.1f;         // carried; unused
    int marketingRequiredLvl = 9;           // level opening the marketing window
    int trendRequiredLvl = 7;               // level opening the trends window
    int labRequiredLvl = 4;                 // level opening the laboratory
    int questsRequiredLvl = 3;              // level from which quests run
    int maxSecExit = 36000;                 // offline cap actually applied; copied from withAssistantSecs
    int withAssistantSecs = 36000;          // offline cap in seconds
    float crystalPerSec = 0.015f;           // crystals per second of a skipped wait (remote-configurable)
    int factoriesCount = 8;                 // factories in the town: length of the per-factory price lists
    int maxIngredientsCount = 3;            // most ingredients in one recipe
    float marketingPopularityCoef = 1;      // carried; unused
    int maxDrinksInBoxBase = 4;             // carried; unused (a box always holds four)
    float baseTapFillingTime = 4;           // carried; unused
    float tapRepairingTime = 8;             // base seconds to repair a broken tap
    float switchingBottleTime = 0.4f;       // seconds of one half of a bottle change
    int contractsForChoosing = 3;           // carried; unused
    int minTimeForTrending = 120;           // carried; unused
    int maxTimeForTrending = 300;           // carried; unused
    int minTimeForChooseNextTrend = 60;     // carried; unused
    int maxTimeForChooseNextTrend = 180;    // carried; unused
    int dontRepeatCount = 2;                // carried; unused
    int trendInMemory = 3;                  // carried; unused
    float refreshTime = 2;                  // seconds between checks for event notices
    float readyForUntruckThreshold = 0.5f;  // storage fill ratio above which a truck is called
    Vec2 tapBreakTimerRange{60, 180};       // seconds until a tap chosen to break breaks (x..y)
    float pointsPerDrink = 1;               // carried; unused
    float pointsPerDrinkWhileExit = 0.5f;   // carried; unused
    float expPerDrink = 0.1f;               // carried; unused
    int maxGeneralLevel = 40;               // highest player level
    float truckPosY = 0;                    // carried; unused
    float truckAngularSpeed = 180;          // carried; unused

    friend bool operator==(const GamePropertiesSO&, const GamePropertiesSO&) = default;
};
QM_JSON_RECORD(GamePropertiesSO, expPerDay, secsInOneGameDay, secsInOneExitDay, breakdownTimesInMemory,
               contractBonusPerc, marketingRequiredLvl, trendRequiredLvl, labRequiredLvl, questsRequiredLvl,
               maxSecExit, withAssistantSecs, crystalPerSec, factoriesCount, maxIngredientsCount,
               marketingPopularityCoef, maxDrinksInBoxBase, baseTapFillingTime, tapRepairingTime,
               switchingBottleTime, contractsForChoosing, minTimeForTrending, maxTimeForTrending,
               minTimeForChooseNextTrend, maxTimeForChooseNextTrend, dontRepeatCount, trendInMemory,
               refreshTime, readyForUntruckThreshold, tapBreakTimerRange, pointsPerDrink,
               pointsPerDrinkWhileExit, expPerDrink, maxGeneralLevel, truckPosY, truckAngularSpeed)

// A second balance asset type that carries nothing and that nothing reads.
struct GameBalanceSO {};

}  // namespace qm

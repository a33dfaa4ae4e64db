#pragma once
// Minutes of play, counted across runs under the preference key "Minutes". Every minute of game
// time it reports "playtime"; at minutes 3, 5, 15 and 30 of the lifetime count it also logs a
// parameterized "playtime<N>"; and every localTimeMinutes minutes of the breakdown schedule it
// has the factories schedule tap breakdowns.
#include <string_view>

#include "platform/routine/routine.h"
#include "platform/routine/routine_group.h"

namespace qm {

class FactoriesManager;
class ParamAnalytics;
class PreferenceStore;

class AppmetricaTimeTracking {
public:
    static constexpr std::string_view kMinutesKey = "Minutes";
    static constexpr double kMinuteSeconds = 60;

    // The lifetime minute count (read from "Minutes" when the scene starts).
    static inline int minutesInGame = 0;

    AppmetricaTimeTracking(PreferenceStore& preferences, RoutineScheduler& scheduler)
        : preferences_(preferences), routines_(scheduler) {}

    FactoriesManager* factoriesManager = nullptr;
    ParamAnalytics* paramAnalytics = nullptr;  // for the milestone "playtime<N>" events

    // When the scene starts: reads the count and starts the minute routine.
    void Start();
    // One minute of play has passed (the routine's step; callable directly).
    void MinutePassed();

private:
    Routine MinuteRoutine();

    PreferenceStore& preferences_;
    RoutineGroup routines_;  // last: stopped first
};

}  // namespace qm

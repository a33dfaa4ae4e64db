#pragma once
// Counts the minutes played across runs (kept in the preferences) and reports them. Its minute
// routine also paces the tap breakdowns during play, so stopping it stops those too.
#include <string_view>

#include "platform/app/link_check.h"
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
    void CheckLinks(LinkCheck& check) const {
        check.Require("factoriesManager", factoriesManager).Require("paramAnalytics", paramAnalytics);
    }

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

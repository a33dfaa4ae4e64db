/*
 * Counts minutes of play in a static total that carries over between runs through the preference
 * store. Each new minute is reported as an event and may also trigger a pass of tap breakdowns.
 */
#include "services/appmetrica_time_tracking.h"

#include <string>

#include "platform/log.h"
#include "platform/routine/wait.h"
#include "platform/services/analytics.h"
#include "platform/store/preference_store.h"
#include "production/factories_manager.h"
#include "services/appmetrica_init.h"
#include "services/firebase_init.h"

namespace qm {

void AppmetricaTimeTracking::Start() {
    if (preferences_.HasKey(kMinutesKey)) minutesInGame = preferences_.GetInt(kMinutesKey);
    // Stopping first leaves a single routine after a repeated Start; two would count each minute
    // twice.
    routines_.StopAll();
    routines_.Start(MinuteRoutine());
}

Routine AppmetricaTimeTracking::MinuteRoutine() {
    for (;;) {
        co_await WaitSeconds(kMinuteSeconds);
        MinutePassed();
    }
}

void AppmetricaTimeTracking::MinutePassed() {
    const int n = ++minutesInGame;
    log::Infof("AppMetrica timer = {}", n);
    AppmetricaInit::ReportEventWithJson(AppmetricaInit::playtime, AnalyticsEventNames::MinuteJsonText(n).View());
    preferences_.SetInt(kMinutesKey, n);
    if (n == 3 || n == 5 || n == 15 || n == 30) {
        if (paramAnalytics) paramAnalytics->LogEvent(EventText::Of("playtime", n).View());
    }
    const BreakTapsJson& schedule = FirebaseInit::getRCBreakTapsJson();
    // The zero test must come before the modulo, which would otherwise divide by zero. With 3,
    // passes fall on lifetime minutes 3, 6 and 9.
    if (factoriesManager && schedule.localTimeMinutes > 0 && n % schedule.localTimeMinutes == 0) {
        factoriesManager->TapsToBreak(schedule.localTimeValue);
    }
}

}  // namespace qm

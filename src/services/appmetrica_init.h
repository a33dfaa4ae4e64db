#pragma once
// The event-counting analytics service as the game reports to it: an event name, optionally
// with a JSON text of parameters. Events sent before the service has started are dropped.
// The subsystems below the services cannot see this class: they are given Port(), which
// passes through the same gate.
#include <string_view>

#include "core/analytics_events.h"
#include "platform/services/analytics.h"

namespace qm {

class AppmetricaInit : public AnalyticsEventNames {
public:
    // True once the service object has started; until then events are dropped.
    static inline bool initialized = false;

    // The service has started (the composition root calls this once it is up).
    static void Start(EventAnalytics& service);
    static void Stop();

    static void ReportEvent(std::string_view name);
    static void ReportEventWithJson(std::string_view name, std::string_view json);

    // These entry points as an EventAnalytics, for the subsystems that are given a port.
    static EventAnalytics& Port();

private:
    static inline EventAnalytics* service_ = nullptr;
};

}  // namespace qm

#pragma once
// The event-counting analytics service, as the game reports to it: an event name, optionally
// with a JSON text of parameters. Events sent before the service has started are dropped.
//
// Header-only on purpose: every subsystem reports events, and none of them should need to
// link the services library (which itself depends on production) to do so.
#include <functional>
#include <string>
#include <string_view>

#include "platform/services/analytics.h"

namespace qm {

class AppmetricaInit {
public:
    // True once the service object has started; until then events are dropped.
    static inline bool initialized = false;
    // Where events go: name and JSON text (empty for none). Start points it at the service;
    // tests may point it at a recorder.
    static inline std::function<void(std::string_view name, std::string_view json)> sink;

    // The service has started (the composition root calls this once it is up).
    static void Start(EventAnalytics& service) {
        sink = [&service](std::string_view name, std::string_view json) {
            if (json.empty())
                service.ReportEvent(name);
            else
                service.ReportEvent(name, json);
        };
        initialized = true;
    }
    static void Stop() {
        initialized = false;
        sink = nullptr;
    }

    static void ReportEvent(std::string_view name) {
        if (initialized && sink) sink(name, {});
    }
    static void ReportEventWithJson(std::string_view name, std::string_view json) {
        if (initialized && sink) sink(name, json);
    }

    // Event names and prefixes; the trailing spaces are part of the names.
    static constexpr std::string_view openFactory = "Open factory ";
    static constexpr std::string_view openLab = "Open lab ";
    static constexpr std::string_view openLogistic = "Open logistic ";
    static constexpr std::string_view buildFactory = "Build factory ";
    static constexpr std::string_view buyTap = "Buy tap ";
    static constexpr std::string_view upgradeFactory = "Upgrade factory ";
    static constexpr std::string_view upgradeLogistic = "Upgrade logistic ";
    static constexpr std::string_view rewardedCars = "Rewarded cars ";
    static constexpr std::string_view rewardedFactories = "Rewarded factories ";
    static constexpr std::string_view rewardedLogistic = "Rewarded logistic ";
    static constexpr std::string_view rewardedQuests = "Rewarded quests ";
    static constexpr std::string_view acceptQuest = "Accept quest ";
    static constexpr std::string_view investLab = "Invest lab ";
    static constexpr std::string_view customizationInFactory = "Open Customization ";
    static constexpr std::string_view brokenTapInFactory = "Broke tap ";
    static constexpr std::string_view employeeApprove = "Approve employee: ";
    static constexpr std::string_view employeeDismiss = "Dismiss employee";
    static constexpr std::string_view tutorialPrefix = "tutorial_";
    static constexpr std::string_view playtime = "playtime";
    static constexpr std::string_view builtSoda = "builtsoda";
    static constexpr std::string_view builtJuice = "builtjuice";

    // {"minute":"N"}: the minute count as a JSON string, no spaces.
    static std::string MinuteJson(int minutes) { return "{\"minute\":\"" + std::to_string(minutes) + "\"}"; }

    // Prefix + subject, e.g. Event(buildFactory, "WaterFactory (FactoryDrinkTypeSO)").
    static std::string Event(std::string_view prefix, std::string_view subject) {
        std::string name(prefix);
        name += subject;
        return name;
    }
};

}  // namespace qm

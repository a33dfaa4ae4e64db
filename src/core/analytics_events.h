#pragma once
// The events the game reports to the event-counting analytics. Subsystems below the services
// send them through the EventAnalytics port the composition root gives them (AppmetricaInit's,
// which drops events until the service has started); with no port wired nothing is reported.
#include <string>
#include <string_view>

#include "platform/services/analytics.h"

namespace qm {

struct AnalyticsEventNames {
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

// Reports through the port when one is wired.
inline void ReportEvent(EventAnalytics* port, std::string_view name) {
    if (port) port->ReportEvent(name);
}
inline void ReportEventWithJson(EventAnalytics* port, std::string_view name, std::string_view json) {
    if (port) port->ReportEvent(name, json);
}

}  // namespace qm

#pragma once
// The events the game reports to the event-counting analytics. Subsystems below the services
// send them through the EventAnalytics port the composition root gives them (AppmetricaInit's,
// which drops events until the service has started); with no port wired nothing is reported.
#include <iterator>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/services/analytics.h"

namespace qm {

// An event's name or JSON text built on the stack (on the heap only when it is long), so the
// events of steady play (a tap breaking down, the minute of play) cost no allocation.
class EventText {
public:
    EventText() = default;
    // The parts one after the other: EventText::Of(AnalyticsEventNames::buyTap, "3").
    template <class... Parts>
    static EventText Of(const Parts&... parts) {
        EventText text;
        (text.Append(parts), ...);
        return text;
    }
    EventText& Append(std::string_view part) {
        buffer_.append(part.data(), part.data() + part.size());
        return *this;
    }
    EventText& Append(int number) {
        fmt::format_to(std::back_inserter(buffer_), "{}", number);
        return *this;
    }
    std::string_view View() const { return {buffer_.data(), buffer_.size()}; }

private:
    fmt::basic_memory_buffer<char, 128> buffer_;
};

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
    static EventText MinuteJsonText(int minutes) { return EventText::Of("{\"minute\":\"", minutes, "\"}"); }
    static std::string MinuteJson(int minutes) { return std::string(MinuteJsonText(minutes).View()); }

    // Prefix + subject, e.g. Event(buildFactory, "WaterFactory (FactoryDrinkTypeSO)").
    static std::string Event(std::string_view prefix, std::string_view subject) {
        return std::string(EventText::Of(prefix, subject).View());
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

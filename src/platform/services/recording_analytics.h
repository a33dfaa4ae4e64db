/*
 * Gathers calls to two analytics interfaces into one list, tagging each entry with the service it
 * came through. Switching collection off drops LogEvent calls, while both ReportEvent overloads
 * keep recording. Clear empties the list but leaves that switch alone, so a test that reuses the
 * object must turn collection on again itself.
 */
#pragma once
// An analytics double for tests: remembers every event, in order, from both services.
#include <optional>
#include <string>
#include <vector>

#include "platform/services/analytics.h"

namespace qm {

struct RecordedEvent {
    enum class Service { Events, Params };
    Service service;
    std::string name;
    // nullopt marks the overload without JSON, as distinct from a call that passed an empty text.
    std::optional<std::string> jsonText;  // events service only
    std::vector<AnalyticsParam> params;   // params service only
};

class RecordingAnalytics final : public EventAnalytics, public ParamAnalytics {
public:
    void ReportEvent(std::string_view name) override {
        events_.push_back({RecordedEvent::Service::Events, std::string(name), std::nullopt, {}});
    }
    void ReportEvent(std::string_view name, std::string_view jsonText) override {
        events_.push_back({RecordedEvent::Service::Events, std::string(name), std::string(jsonText), {}});
    }
    void SetCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    void LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params = {}) override {
        if (collecting_)
            events_.push_back({RecordedEvent::Service::Params, std::string(name), std::nullopt, params});
    }

    // Refers to the live list: a later event may reallocate it, so copy an entry that must outlast
    // the next call.
    const std::vector<RecordedEvent>& Events() const { return events_; }
    // Names of one service's events, in order.
    std::vector<std::string> Names(RecordedEvent::Service service) const {
        std::vector<std::string> names;
        for (const auto& e : events_) {
            if (e.service == service) names.push_back(e.name);
        }
        return names;
    }
    void Clear() { events_.clear(); }

private:
    std::vector<RecordedEvent> events_;
    bool collecting_ = true;
};

}  // namespace qm

#pragma once
// The two analytics services: one counts named events, optionally with a JSON text of
// parameters; the other takes named events with named, typed parameters.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qm {

class EventAnalytics {
public:
    virtual ~EventAnalytics() = default;
    virtual void ReportEvent(std::string_view name) = 0;
    virtual void ReportEvent(std::string_view name, std::string_view jsonText) = 0;
};

using AnalyticsValue = std::variant<std::string, double, std::int64_t>;

struct AnalyticsParam {
    std::string name;
    AnalyticsValue value;
    friend bool operator==(const AnalyticsParam&, const AnalyticsParam&) = default;
};

class ParamAnalytics {
public:
    virtual ~ParamAnalytics() = default;
    // While off, events are dropped.
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params = {}) = 0;
};

}  // namespace qm

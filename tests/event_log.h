#pragma once
// An analytics port for tests: appends each event's name (and, if asked, " " + its JSON text)
// to a list the test reads.
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/analytics.h"

namespace qm::testing {

class EventLog final : public EventAnalytics {
public:
    explicit EventLog(std::vector<std::string>& names, bool withJson = false)
        : names_(names), withJson_(withJson) {}
    void ReportEvent(std::string_view name) override { names_.emplace_back(name); }
    void ReportEvent(std::string_view name, std::string_view json) override {
        names_.emplace_back(withJson_ ? std::string(name) + " " + std::string(json) : std::string(name));
    }

private:
    std::vector<std::string>& names_;
    bool withJson_;
};

}  // namespace qm::testing

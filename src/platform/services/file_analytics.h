#pragma once
// Desktop analytics: both services write one JSON line per event to a file (usually
// "analytics.jsonl" in the data folder) and the same line to the log at info level:
//
//   {"time":1767225600,"service":"events","name":"playtime","json":{"minute":"3"}}
//   {"time":1767225600,"service":"params","name":"ad_impression","params":{"currency":"USD","value":0.01}}
//
// "json" holds the event's JSON text parsed; text that is not JSON goes, as a string, in
// "badJson" (with a warning). An unwritable file costs only the file: the log still gets
// every line.
#include <fstream>
#include <string>
#include <string_view>

#include "platform/datetime.h"
#include "platform/services/analytics.h"

namespace qm {

class FileAnalytics final : public EventAnalytics, public ParamAnalytics {
public:
    // An empty path writes to the log only.
    FileAnalytics(std::string path, const Clock& clock);

    void ReportEvent(std::string_view name) override;
    void ReportEvent(std::string_view name, std::string_view jsonText) override;
    void SetCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    void LogEvent(std::string_view name, const std::vector<AnalyticsParam>& params = {}) override;

private:
    // Events without parameters whose name needs no escaping skip the JSON writer (`rest`
    // ends the line: an empty parameter object); false when the name needs escaping.
    bool WritePlain(std::string_view service, std::string_view name, std::string_view rest);
    void Write(std::string_view line);

    std::string path_;
    const Clock& clock_;
    std::ofstream file_;
    bool fileFailed_ = false;
    bool collecting_ = true;
    std::string line_;  // kept: a plain event costs no allocation
};

}  // namespace qm

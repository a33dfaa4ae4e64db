/*
 * Gates analytics events: the static entry points forward them to the service given to Start, and
 * drop them before Start and after Stop. Subsystems that hold only the port reach the same entry
 * points through it.
 */
#include "services/appmetrica_init.h"

namespace qm {

namespace {

class GatedPort final : public EventAnalytics {
public:
    void ReportEvent(std::string_view name) override { AppmetricaInit::ReportEvent(name); }
    void ReportEvent(std::string_view name, std::string_view json) override {
        AppmetricaInit::ReportEventWithJson(name, json);
    }
};

}  // namespace

void AppmetricaInit::Start(EventAnalytics& service) {
    service_ = &service;
    initialized = true;
}

void AppmetricaInit::Stop() {
    initialized = false;
    service_ = nullptr;
}

void AppmetricaInit::ReportEvent(std::string_view name) {
    if (initialized && service_) service_->ReportEvent(name);
}

void AppmetricaInit::ReportEventWithJson(std::string_view name, std::string_view json) {
    if (!initialized || !service_) return;
    // An empty parameter text goes out as a plain named event, so the service gets no empty JSON
    // from here.
    if (json.empty())
        service_->ReportEvent(name);
    else
        service_->ReportEvent(name, json);
}

EventAnalytics& AppmetricaInit::Port() {
    static GatedPort port;
    return port;
}

}  // namespace qm

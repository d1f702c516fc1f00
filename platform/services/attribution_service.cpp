/*
 * Holds the current attribution service and the desktop version of it, which turns reports into
 * "attribution" entries of the event log. Get builds the desktop service on first use and Set
 * swaps in another. The scripted version keeps its reports in vectors, which Count searches.
 */
#include "platform/services/attribution_service.h"

#include "platform/host/event_log.h"

namespace qv {
namespace {
std::unique_ptr<AttributionService>& Current() {
    static std::unique_ptr<AttributionService> s;
    return s;
}
}  // namespace

AttributionService& AttributionService::Get() {
    auto& s = Current();
    if (!s) s = std::make_unique<DesktopAttributionService>();
    return *s;
}
void AttributionService::Set(std::unique_ptr<AttributionService> service) {
    // Null brings back a desktop service. The old one is destroyed here, so a reference kept from
    // Get dangles.
    Current() = service ? std::move(service) : std::make_unique<DesktopAttributionService>();
}

void DesktopAttributionService::TrackEvent(const AttributionEvent& e) {
    // Tests presence, not amount: a revenue of 0.0 is still logged as revenue.
    if (!e.revenue) {
        EventLog::Append("attribution", "event", {{"token", e.token}});
        return;
    }
    EventLog::Append("attribution", "revenue",
                     {{"token", e.token}, {"revenue", *e.revenue}, {"currency", e.currency},
                      {"transactionId", e.transactionId}});
}

void DesktopAttributionService::TrackAdRevenue(const std::string& source, const std::string& impressionJson) {
    EventLog::Append("attribution", "ad_revenue", {{"source", source}, {"impression", impressionJson}});
}

int ScriptedAttributionService::Count(const std::string& token) const {
    int n = 0;
    for (const auto& e : events)
        if (e.token == token) ++n;
    return n;
}

}  // namespace qv

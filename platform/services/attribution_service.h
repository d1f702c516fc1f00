#pragma once
// The attribution service: events named by a 6-character token, optionally with revenue,
// and advert-revenue reports with the impression's JSON. Fire and forget.
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace qv {

struct AttributionEvent {
    std::string token;
    std::optional<double> revenue;
    std::string currency;       // with revenue
    std::string transactionId;  // with revenue, may be empty

    static AttributionEvent Token(std::string token) { return {std::move(token), std::nullopt, {}, {}}; }
    static AttributionEvent Revenue(std::string token, double revenue, std::string currency,
                                    std::string transactionId = {}) {
        return {std::move(token), revenue, std::move(currency), std::move(transactionId)};
    }
};

class AttributionService {
public:
    // Source name of advert revenue reported from the mediation service.
    static constexpr const char* kMediationSource = "mediation";

    virtual ~AttributionService() = default;
    virtual void TrackEvent(const AttributionEvent& e) = 0;
    virtual void TrackAdRevenue(const std::string& source, const std::string& impressionJson) = 0;

    static AttributionService& Get();
    static void Set(std::unique_ptr<AttributionService> service);
};

// Writes to the event log.
class DesktopAttributionService : public AttributionService {
public:
    void TrackEvent(const AttributionEvent& e) override;
    void TrackAdRevenue(const std::string& source, const std::string& impressionJson) override;
};

class ScriptedAttributionService : public AttributionService {
public:
    void TrackEvent(const AttributionEvent& e) override { events.push_back(e); }
    void TrackAdRevenue(const std::string& source, const std::string& json) override {
        adRevenue.push_back({source, json});
    }
    int Count(const std::string& token) const;

    struct AdRevenue {
        std::string source, json;
    };
    std::vector<AttributionEvent> events;
    std::vector<AdRevenue> adRevenue;
};

}  // namespace qv

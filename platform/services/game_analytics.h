#pragma once
// The game-analytics service: design events (an id, optionally a value), progression events
// (start, complete or fail of a chapter and level) and business events (a real-money
// purchase, with the store's receipt when there is one). Fire and forget.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv {

enum class ProgressionStatus { Start, Complete, Fail };

struct BusinessEvent {
    std::string currency;
    int amount = 0;  // in cents
    std::string itemType;
    std::string itemId;
    std::string cartType;
    std::string receipt;    // empty without one
    std::string signature;  // empty without one
};

class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;
    virtual void Initialize() = 0;
    virtual void DesignEvent(const std::string& eventId, std::optional<float> value = std::nullopt) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                  const std::string& progression2) = 0;
    virtual void Business(const BusinessEvent& e) = 0;

    static GameAnalytics& Get();
    static void Set(std::unique_ptr<GameAnalytics> service);
};

const char* ProgressionName(ProgressionStatus s);  // "start", "complete", "fail"

// Writes to the event log. The receipt and signature are not written, only whether they came.
class DesktopGameAnalytics : public GameAnalytics {
public:
    void Initialize() override;
    void DesignEvent(const std::string& eventId, std::optional<float> value = std::nullopt) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2) override;
    void Business(const BusinessEvent& e) override;
};

class ScriptedGameAnalytics : public GameAnalytics {
public:
    struct Design {
        std::string id;
        std::optional<float> value;
    };
    struct Progression {
        ProgressionStatus status;
        std::string p1, p2;
    };
    void Initialize() override { ++initialized; }
    void DesignEvent(const std::string& eventId, std::optional<float> value = std::nullopt) override {
        designs.push_back({eventId, value});
    }
    void ProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2) override {
        progressions.push_back({status, p1, p2});
    }
    void Business(const BusinessEvent& e) override { business.push_back(e); }
    int CountDesign(const std::string& id) const;

    int initialized = 0;
    std::vector<Design> designs;
    std::vector<Progression> progressions;
    std::vector<BusinessEvent> business;
};

}  // namespace qv

/*
 * Keeps the current game-analytics service and writes the desktop one's events to the event log
 * under "analytics". Get creates the desktop service when none is set, and callers report through
 * the base interface. The scripted version stores the events instead, for CountDesign and direct
 * reading.
 */
#include "platform/services/game_analytics.h"

#include "platform/engine/log.h"
#include "platform/host/event_log.h"

namespace qv {
namespace {
std::unique_ptr<GameAnalytics>& Current() {
    static std::unique_ptr<GameAnalytics> s;
    return s;
}
}  // namespace

GameAnalytics& GameAnalytics::Get() {
    auto& s = Current();
    if (!s) s = std::make_unique<DesktopGameAnalytics>();
    return *s;
}
void GameAnalytics::Set(std::unique_ptr<GameAnalytics> service) {
    // Replacing the service destroys the previous one, so call Get again rather than keep its
    // reference. Null selects a new desktop service.
    Current() = service ? std::move(service) : std::make_unique<DesktopGameAnalytics>();
}

const char* ProgressionName(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "?";
}

void DesktopGameAnalytics::Initialize() { Log::Info("game analytics: desktop stand-in writes to the event log"); }

void DesktopGameAnalytics::DesignEvent(const std::string& eventId, std::optional<float> value) {
    // An event without a value has no "value" field at all, while a value of 0 is written as 0.
    if (value) EventLog::Append("analytics", "design", {{"id", eventId}, {"value", *value}});
    else EventLog::Append("analytics", "design", {{"id", eventId}});
}

void DesktopGameAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2) {
    EventLog::Append("analytics", "progression",
                     {{"status", std::string(ProgressionName(status))}, {"progression1", p1}, {"progression2", p2}});
}

void DesktopGameAnalytics::Business(const BusinessEvent& e) {
    EventLog::Append("analytics", "business",
                     {{"currency", e.currency},
                      {"amount", e.amount},
                      {"itemType", e.itemType},
                      {"itemId", e.itemId},
                      {"cartType", e.cartType},
                      {"hasReceipt", !e.receipt.empty()},
                      {"hasSignature", !e.signature.empty()}});
}

int ScriptedGameAnalytics::CountDesign(const std::string& id) const {
    int n = 0;
    // The whole id must match: counting "level" does not include "level:1".
    for (const auto& d : designs)
        if (d.id == id) ++n;
    return n;
}

}  // namespace qv

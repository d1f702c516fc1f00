/*
 * Forwards each analytics event to a static method of the host's analytics class. The public
 * methods only pack their arguments in order and pass them to Relay, which makes the call. Nothing
 * is queued or checked here, and callers get no result back.
 */
#include "core/services/fire_base_log.h"

#include "platform/engine/log.h"
#include "platform/host/host.h"
#include "platform/host/host_names.h"

using namespace qv;

namespace {
// Only IsInitialised reads this flag; Relay does not test it, so events are forwarded whatever its
// value.
bool g_opened = false;

// The method name is plain text, so the compiler cannot check it against the host class; rename
// both sides together.
void Relay(const char* method, HostArgs args) {
    Host::Get().CallStatic(host::kAnalyticsClass, method, args);
}
}  // namespace

void FireBaseLog::Init() {
    g_opened = true;
    Log::Info("FirebaseLog init...");
}

bool FireBaseLog::IsInitialised() { return g_opened; }

void FireBaseLog::LogEvent(const std::string& eventName) { Relay("LogEvent", {eventName}); }

void FireBaseLog::LogLevelEvent(const std::string& eventName, const std::string& levelName) {
    Relay("LogLevelEvent", {eventName, levelName});
}

void FireBaseLog::LogItemEvent(const std::string& eventName, const std::string& levelName,
                               const std::string& itemName, int itemAmount) {
    Relay("LogItemEvent", {eventName, levelName, itemName, itemAmount});
}

// The reason goes before the amount, and the four texts share one type, so swapping two of them
// still compiles.
void FireBaseLog::LogResourceEvent(const std::string& eventName, const std::string& levelName,
                                   const std::string& resType, const std::string& reason, int amount) {
    Relay("LogResourceEvent", {eventName, levelName, resType, reason, amount});
}

// Carries the product id but no price or currency; AdjustTool::AdjustRevenue is the call that
// takes those.
void FireBaseLog::LogPurchaseEvent(const std::string& eventName, const std::string& levelName, const std::string& sku) {
    Relay("LogPurchaseEvent", {eventName, levelName, sku});
}

void FireBaseLog::LogGetCharEvent(const std::string& eventName, const std::string& levelName, const std::string& hero,
                                  const std::string& reason) {
    Relay("LogGetCharEvent", {eventName, levelName, hero, reason});
}

void FireBaseLog::LogUserStatus(const std::string& eventName, const std::string& levelName, int gold, int diamonds,
                                const std::string& charUnlock, const std::string& signUpDay,
                                const std::string& lastSignInDay) {
    Relay("LogUserStatus", {eventName, levelName, gold, diamonds, charUnlock, signUpDay, lastSignInDay});
}

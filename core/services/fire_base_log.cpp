#include "core/services/fire_base_log.h"

#include <deque>
#include <utility>

#include "platform/engine/log.h"
#include "platform/host/host.h"
#include "platform/host/host_names.h"

using namespace qv;

namespace {
struct Pending {
    const char* method;
    HostArgs args;
};

bool g_opened = false;
std::deque<Pending>& Queue() {
    static std::deque<Pending> q;
    return q;
}

void Relay(const char* method, HostArgs args) {
    if (!g_opened) {
        auto& q = Queue();
        if (int(q.size()) >= FireBaseLog::kMaxQueued) {
            Log::Warning(std::string("analytics: queue full, the oldest waiting event is dropped (") + q.front().method + ")");
            q.pop_front();
        }
        q.push_back({method, std::move(args)});
        return;
    }
    Host::Get().CallStatic(host::kAnalyticsClass, method, args);
}
}  // namespace

void FireBaseLog::Init() {
    Log::Info("FirebaseLog init...");
    g_opened = true;
    auto& q = Queue();
    while (!q.empty()) {
        Pending p = std::move(q.front());
        q.pop_front();
        Host::Get().CallStatic(host::kAnalyticsClass, p.method, p.args);
    }
}

bool FireBaseLog::IsInitialised() { return g_opened; }

void FireBaseLog::ResetForTesting() {
    g_opened = false;
    Queue().clear();
}

int FireBaseLog::QueuedCount() { return int(Queue().size()); }

std::string FireBaseLog::LevelName(int levelIndex) { return "level_" + std::to_string(levelIndex); }

void FireBaseLog::LogEvent(const std::string& eventName) { Relay("LogEvent", {eventName}); }

void FireBaseLog::LogLevelEvent(const std::string& eventName, const std::string& levelName) {
    Relay("LogLevelEvent", {eventName, levelName});
}

void FireBaseLog::LogItemEvent(const std::string& eventName, const std::string& levelName,
                               const std::string& itemName, int itemAmount) {
    Relay("LogItemEvent", {eventName, levelName, itemName, itemAmount});
}

void FireBaseLog::LogPurchaseEvent(const std::string& eventName, const std::string& levelName,
                                   const std::string& sku) {
    Relay("LogPurchaseEvent", {eventName, levelName, sku});
}

void FireBaseLog::LogResourceEvent(const std::string& eventName, const std::string& levelName,
                                   const std::string& resType, const std::string& reason, int amount) {
    Relay("LogResourceEvent", {eventName, levelName, resType, reason, amount});
}

void FireBaseLog::LogRewardAdEvent(const std::string& eventName, const std::string& adPosition) {
    Relay("LogRewardAdEvent", {eventName, adPosition});
}

void FireBaseLog::LogUpgradeEvent(const std::string& eventName, const std::string& charName,
                                  const std::string& upgradeName, int goldCost, int stoneCost) {
    Relay("LogUpgradeEvent", {eventName, charName, upgradeName, goldCost, stoneCost});
}

void FireBaseLog::LogGetCharEvent(const std::string& eventName, const std::string& levelName,
                                  const std::string& charName, const std::string& reason) {
    Relay("LogGetCharEvent", {eventName, levelName, charName, reason});
}

void FireBaseLog::LogUserStatus(const std::string& eventName, const std::string& levelName, int gold, int diamonds,
                                const std::string& charUnlock, const std::string& signUpDay,
                                const std::string& lastSignInDay) {
    Relay("LogUserStatus", {eventName, levelName, gold, diamonds, charUnlock, signUpDay, lastSignInDay});
}

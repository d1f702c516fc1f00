/*
 * Keeps notifications by id with their due times and routes taps on their actions to scene
 * objects. The base class owns the pending map; the desktop and scripted versions call it and add
 * logging or a record of the calls. No timer runs here, so an entry stays pending past its due
 * time until it is cancelled or replaced.
 */
#include "platform/services/local_notifications.h"

#include "platform/host/event_log.h"

#include "platform/engine/log.h"
#include "platform/host/host_messages.h"

namespace qv {
namespace {
std::unique_ptr<LocalNotifications>& Current() {
    static std::unique_ptr<LocalNotifications> s;
    return s;
}
}  // namespace

LocalNotifications& LocalNotifications::Get() {
    auto& s = Current();
    if (!s) s = std::make_unique<DesktopLocalNotifications>();
    return *s;
}
void LocalNotifications::Set(std::unique_ptr<LocalNotifications> service) {
    Current() = service ? std::move(service) : std::make_unique<DesktopLocalNotifications>();
}

void LocalNotifications::Schedule(const LocalNotification& n) {
    // The due time is fixed now from the delay: 3600 seconds set at 10:00 gives 11:00.
    pending_[n.id] = ScheduledNotification{n, Clock::Now().AddSeconds(n.delaySeconds)};
}
void LocalNotifications::Cancel(int id) { pending_.erase(id); }
// Clearing the tray leaves the pending entries alone.
void LocalNotifications::ClearShown() {}

bool LocalNotifications::Tap(int id, const std::string& actionIdentifier) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return false;
    for (const auto& a : it->second.notification.actions)
        if (a.identifier == actionIdentifier) {
            // The first action with a matching identifier wins. The notification stays pending, so
            // it can be tapped again.
            HostSendMessage(a.handlerObject, kNotificationActionMethod, a.identifier);
            return true;
        }
    return false;
}

void DesktopLocalNotifications::Schedule(const LocalNotification& n) {
    // The base must run first, since the lines below read the due time from the entry it stores.
    LocalNotifications::Schedule(n);
    Log::Info("notification " + std::to_string(n.id) + " due " + pending_[n.id].due.ToString() + ": " + n.title);
    // Only the first action's identifier is logged, or an empty string when there are none.
    EventLog::Append("notification", "scheduled",
                     {{"id", n.id}, {"due", pending_[n.id].due.ToString()},
                      {"action", n.actions.empty() ? std::string() : n.actions[0].identifier}});
}
void DesktopLocalNotifications::Cancel(int id) {
    // Checked before the base call erases the entry.
    if (pending_.count(id)) Log::Info("notification " + std::to_string(id) + " cancelled");
    // Recorded even when this process did not schedule it: the phone keeps them across runs.
    EventLog::Append("notification", "cancelled", {{"id", id}});
    LocalNotifications::Cancel(id);
}
void DesktopLocalNotifications::ClearShown() { Log::Info("notifications: tray cleared"); }

void ScriptedLocalNotifications::Schedule(const LocalNotification& n) {
    LocalNotifications::Schedule(n);
    // Copied after the base call, so the record carries the computed due time and outlives a
    // cancel.
    scheduled.push_back(pending_[n.id]);
}
void ScriptedLocalNotifications::Cancel(int id) {
    cancelled.push_back(id);
    LocalNotifications::Cancel(id);
}
void ScriptedLocalNotifications::ClearShown() { ++clears; }

}  // namespace qv

#pragma once
// Local notifications: scheduled by id with a delay, cancelled by id, the shown ones cleared
// from the tray. Tapping a notification's action sends its identifier to the handler
// object's "OnAction" method between frames. The desktop logs each with its due time
// (qv::Clock) and keeps the pending ones; nothing pops up.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/math.h"

namespace qv {

inline constexpr const char* kNotificationActionMethod = "OnAction";

struct NotificationAction {
    std::string identifier;
    std::string title;
    std::string handlerObject;  // the scene object whose OnAction gets the identifier
};

struct LocalNotification {
    int id = 0;
    double delaySeconds = 0;
    std::string title;
    std::string body;
    Color color = Color::white();
    bool sound = true, vibrate = true, lights = true;
    std::string bigIcon, soundName;
    std::string channel = "default";
    std::vector<NotificationAction> actions;
};

struct ScheduledNotification {
    LocalNotification notification;
    DateTime due;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    // A notification with the id of a pending one replaces it.
    virtual void Schedule(const LocalNotification& n);
    virtual void Cancel(int id);
    virtual void ClearShown();

    // The player taps an action of notification `id`; false when there is no such action.
    bool Tap(int id, const std::string& actionIdentifier);

    const std::map<int, ScheduledNotification>& pending() const { return pending_; }

    static LocalNotifications& Get();
    static void Set(std::unique_ptr<LocalNotifications> service);

protected:
    std::map<int, ScheduledNotification> pending_;
};

class DesktopLocalNotifications : public LocalNotifications {
public:
    void Schedule(const LocalNotification& n) override;
    void Cancel(int id) override;
    void ClearShown() override;
};

class ScriptedLocalNotifications : public LocalNotifications {
public:
    void Schedule(const LocalNotification& n) override;
    void Cancel(int id) override;
    void ClearShown() override;

    std::vector<ScheduledNotification> scheduled;  // every Schedule, in order
    std::vector<int> cancelled;                    // every Cancel, in order
    int clears = 0;
};

}  // namespace qv

#pragma once
// The push-notification service: started with the game's app id; what arrives, what the
// player opens and in-app message clicks reach the handlers between frames. The desktop has
// no push server: it logs, and a notification can be handed in (tools, tests) with Receive.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

enum class PushLogLevel { None, Fatal, Error, Warn, Info, Debug, Verbose };

struct PushNotification {
    std::string title;
    std::string body;
    std::string additionalDataJson;  // empty when the notification carries none
};

struct PushOpened {
    PushNotification notification;
    std::string actionId;
};

struct PushHandlers {
    std::function<void(const PushNotification&)> onReceived;
    std::function<void(const PushOpened&)> onOpened;
    std::function<void(const std::string& clickName)> onInAppClicked;
};

class PushService {
public:
    virtual ~PushService() = default;
    virtual void SetLogLevel(PushLogLevel deviceLog, PushLogLevel onScreen) = 0;
    // Starts the service; the handlers are kept for what arrives later.
    virtual void Initialize(const std::string& appId, PushHandlers handlers) = 0;
    // Notifications arriving while the game is in front are shown as system notifications.
    virtual void SetShowInForeground(bool show) = 0;

    // Something arrives from the service; the handlers run between frames.
    void Receive(const PushNotification& n);
    void Open(const PushOpened& o);
    void ClickInApp(const std::string& clickName);

    static PushService& Get();
    static void Set(std::unique_ptr<PushService> service);

protected:
    PushHandlers handlers_;

private:
    void Later(std::function<void()> fn);
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class DesktopPushService : public PushService {
public:
    void SetLogLevel(PushLogLevel deviceLog, PushLogLevel onScreen) override;
    void Initialize(const std::string& appId, PushHandlers handlers) override;
    void SetShowInForeground(bool show) override;
};

class ScriptedPushService : public PushService {
public:
    void SetLogLevel(PushLogLevel deviceLog, PushLogLevel onScreen) override;
    void Initialize(const std::string& appId, PushHandlers handlers) override;
    void SetShowInForeground(bool show) override { showInForeground = show; }

    std::vector<std::string> appIds;  // one per Initialize
    PushLogLevel deviceLog = PushLogLevel::None, onScreen = PushLogLevel::None;
    bool showInForeground = false;
};

}  // namespace qv

/*
 * Passes push events to the game's handlers through the host message queue. Receive, Open and
 * ClickInApp each queue a call, and the handlers given to Initialize run when it is delivered. The
 * desktop and scripted versions differ only in how they start and what they log or record.
 */
#include "platform/services/push_service.h"

#include "platform/engine/log.h"
#include "platform/host/host_messages.h"

namespace qv {
namespace {
std::unique_ptr<PushService>& Current() {
    static std::unique_ptr<PushService> s;
    return s;
}
}  // namespace

PushService& PushService::Get() {
    auto& s = Current();
    if (!s) s = std::make_unique<DesktopPushService>();
    return *s;
}
void PushService::Set(std::unique_ptr<PushService> service) {
    Current() = service ? std::move(service) : std::make_unique<DesktopPushService>();
}

void PushService::Later(std::function<void()> fn) {
    // The queued call holds a raw this, so it first checks a weak token owned by the service. If
    // Set has destroyed the service meanwhile, the call is dropped.
    std::weak_ptr<int> alive = alive_;
    HostMessages::Post([alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
    });
}

void PushService::Receive(const PushNotification& n) {
    Log::Info("push: received \"" + n.title + "\"");
    // The notification is copied, but the handler is looked up on delivery: one set after Receive
    // still gets it, and an empty one is skipped.
    Later([this, n] {
        if (handlers_.onReceived) handlers_.onReceived(n);
    });
}
void PushService::Open(const PushOpened& o) {
    Log::Info("push: opened \"" + o.notification.title + "\"");
    Later([this, o] {
        if (handlers_.onOpened) handlers_.onOpened(o);
    });
}
void PushService::ClickInApp(const std::string& clickName) {
    Later([this, clickName] {
        if (handlers_.onInAppClicked) handlers_.onInAppClicked(clickName);
    });
}

void DesktopPushService::SetLogLevel(PushLogLevel, PushLogLevel) {}
void DesktopPushService::Initialize(const std::string& appId, PushHandlers handlers) {
    handlers_ = std::move(handlers);
    Log::Info("push: desktop stand-in started for app " + appId + "; nothing will arrive");
}
void DesktopPushService::SetShowInForeground(bool) {}

void ScriptedPushService::SetLogLevel(PushLogLevel d, PushLogLevel s) {
    deviceLog = d;
    onScreen = s;
}
void ScriptedPushService::Initialize(const std::string& appId, PushHandlers handlers) {
    appIds.push_back(appId);
    handlers_ = std::move(handlers);
}

}  // namespace qv

/*
 * Starts the analytics and push services, each through its own independent call. Push setup sets
 * log levels, fills the handlers and then initialises with the app id.
 */
#include "core/services/game_services.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/host/settings.h"
#include "platform/services/game_analytics.h"
#include "platform/services/push_service.h"

using namespace qv;

void GameServices::StartGameAnalytics() { GameAnalytics::Get().Initialize(); }

void GameServices::StartPushNotifications() {
    PushService& push = PushService::Get();
    // Warnings only: the service's verbose log writes whole payloads, which may carry the
    // player's tokens, to the device log.
    push.SetLogLevel(PushLogLevel::Warn, PushLogLevel::None);
    PushHandlers handlers;
    // The handlers capture nothing, so they depend on no object's lifetime, and they log only
    // short fields rather than the whole payload.
    handlers.onReceived = [](const PushNotification& n) { Log::Info("push received: " + n.title); };
    handlers.onOpened = [](const PushOpened& o) {
        Log::Info("push opened: " + o.notification.title + " action " + o.actionId);
    };
    handlers.onInAppClicked = [](const std::string& click) { Log::Info("push in-app message clicked: " + click); };
    std::string appId = Settings::GetString("push.app_id");
    // An empty id is only reported; Initialize still runs with it.
    if (appId.empty()) Log::Warning("push: no app id in the settings");
    push.Initialize(appId, std::move(handlers));
    push.SetShowInForeground(true);
}

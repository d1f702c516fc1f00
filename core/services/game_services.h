#pragma once
// Start-up of the services the context starts when it starts.
class GameServices {
public:
    static void StartGameAnalytics();
    // Push notifications: verbose logging, the game's push app id (a setting), handlers that
    // log what arrives, shown as notifications while the game is in front.
    static void StartPushNotifications();
};

#pragma once
// The local reminders: all six cancelled (and the tray cleared) when the component is made,
// scheduled again each time the game goes to the background. Reminder 1 says stamina is
// full again, at the stamina timer's own refill moment; 2 to 5 come at 19:00 of day 1, 2, 5
// and 7; 6 on the next Friday at 19:00 unless that day already has one.
#include <string>

#include "platform/engine/clock.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/method_table.h"

class GamePushNotification : public qv::Component {
public:
    static constexpr int kEnergy = 1, k24h = 2, kDay2 = 3, kDay5 = 4, kDay7 = 5, kFriday = 6;
    static constexpr int kEveningHour = 19;

    qv::Color color{1.0f, 68 / 255.0f, 68 / 255.0f, 1.0f};
    std::string title;
    std::string msgEnergy = "⚡⚡ Energy is refilled！Start to fight! ⚡⚡";
    std::string msg24H1 = "🚨🚨Your homeland is being attacked! Eliminate monsters now!🚨🚨";
    std::string msg24H2 = "🚨🚨Ghost Knight is attacking your homeland! Destroy him!🚨🚨";
    std::string msg2d = "⚔️⚔️Your magic hero is restored, he wants to fight!⚔️⚔️";
    std::string msg5d = "❤️❤️Life is short, but today is not. Your magic hero is missing you! ❤️❤️";
    std::string msg7d = "🎁🎁You received a big prize.Come back to claim it!🎁🎁";
    std::string msgFriday = "🎉🎉Happy Friday night every one! Let‘s play for fun!🎉🎉";

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    void RemoveNotifications();
    void AddNotifications();
    void OnAction(const std::string& identifier);
    // The next moment at hour h of weekday dayofweek (1 Monday .. 5 Friday) still ahead.
    static qv::DateTime DayOfNextWeekAndHour(int dayofweek, int h);
    // When stamina will be full again by the stamina timer; nothing while it is full or
    // unlimited.
    static bool EnergyRefillMoment(qv::DateTime& at);

    template <class M> static void Methods(M& m) { m.add("OnAction", &GamePushNotification::OnAction); }
    QV_METHODS(GamePushNotification)

private:
    void Send(int id, const std::string& action, qv::DateTime due, const std::string& text);
};

// The local reminders: cancelled when the game starts, scheduled when it goes to the
// background, each at its own moment.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/services/local_notifications.h"
#include "platform/services/push_service.h"
#include "store/services/game_push_notification.h"
#include "tests/store/store_support.h"

namespace {
using namespace qv;

struct NotificationsTest : storetest::StoreTest {
    ScriptedLocalNotifications* tray = nullptr;

    void SetUp() override {
        auto s = std::make_unique<ScriptedLocalNotifications>();
        tray = s.get();
        LocalNotifications::Set(std::move(s));
        StoreTest::SetUp();
    }
    void TearDown() override {
        StoreTest::TearDown();
        LocalNotifications::Set(nullptr);
    }
    // Goes to the background at `now`; the due moment of each reminder scheduled.
    std::map<int, DateTime> Background(DateTime now) {
        Clock::SetFake(now);
        tray->scheduled.clear();
        Engine::ApplicationPause(true);
        std::map<int, DateTime> out;
        for (const auto& s : tray->scheduled) out[s.notification.id] = s.due;
        return out;
    }
};

TEST_F(NotificationsTest, TheStartCancelsAllSixAndClearsTheTray) {
    EXPECT_EQ(tray->cancelled, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(tray->clears, 1);
    EXPECT_TRUE(tray->scheduled.empty());
    // Coming back to the front schedules nothing.
    Engine::ApplicationPause(false);
    EXPECT_TRUE(tray->scheduled.empty());
}

TEST_F(NotificationsTest, EachReminderAtItsEveningAndFridayOnlyOnAFreeDay) {
    Profile().stamina = GameContext::instance->MAX_STAMINA;  // no stamina reminder here
    const auto at = [](int y, int m, int d, int h, int min = 0) { return DateTime::FromParts(y, m, d, h, min); };
    struct Case {
        const char* what;
        DateTime now;
        bool friday;
        DateTime fridayDue;
    } cases[] = {
        {"Monday: Friday is a day of its own", at(2026, 6, 8, 10), true, at(2026, 6, 12, 19)},
        {"Wednesday evening: Friday is day 2", at(2026, 6, 10, 20), false, {}},
        {"Friday 20:00: next Friday is day 7", at(2026, 6, 12, 20), false, {}},
        {"Friday 18:00: tonight, before day 1", at(2026, 6, 12, 18), true, at(2026, 6, 12, 19)},
        {"the last Tuesday of the year: Friday is New Year's day", at(2026, 12, 29, 9), true, at(2027, 1, 1, 19)},
    };
    for (const Case& c : cases) {
        auto due = Background(c.now);
        const DateTime today = c.now.Date();
        EXPECT_EQ(due.count(GamePushNotification::kEnergy), 0u) << c.what;
        EXPECT_EQ(due.at(2).ticks, today.AddDays(1).AddHours(19).ticks) << c.what;
        EXPECT_EQ(due.at(3).ticks, today.AddDays(2).AddHours(19).ticks) << c.what;
        EXPECT_EQ(due.at(4).ticks, today.AddDays(5).AddHours(19).ticks) << c.what;
        EXPECT_EQ(due.at(5).ticks, today.AddDays(7).AddHours(19).ticks) << c.what;
        ASSERT_EQ(due.count(6), c.friday ? 1u : 0u) << c.what;
        if (c.friday) {
            EXPECT_EQ(due.at(6).ticks, c.fridayDue.ticks) << c.what;
        }
    }
    // Late at night the first one is still tomorrow evening, 19.5 hours on.
    auto late = Background(at(2026, 6, 10, 23, 30));
    EXPECT_DOUBLE_EQ(late.at(2).SecondsSince(at(2026, 6, 10, 23, 30)), 19.5 * 3600);
    // Every one carries its action, sent back to the component by its object's name.
    for (const auto& s : tray->scheduled) {
        ASSERT_EQ(s.notification.actions.size(), 1u);
        EXPECT_EQ(s.notification.actions[0].handlerObject, "GamePushNotification");
        EXPECT_EQ(s.notification.channel, "default");
    }
}

// The stamina reminder comes when the stamina timer fills the bar, never while it is full or
// unlimited.
TEST_F(NotificationsTest, TheStaminaReminderFollowsTheStaminaTimer) {
    GameContext& gc = *GameContext::instance;
    const DateTime now = DateTime::FromParts(2026, 6, 10, 10, 0);
    gc.MAX_STAMINA = 20;
    Profile().stamina = 12;
    gc.isRecovering = true;
    gc.lastChekTime = now.AddMinutes(-2);  // the timer's last point two minutes ago
    auto due = Background(now);
    ASSERT_EQ(due.count(GamePushNotification::kEnergy), 1u);
    EXPECT_DOUBLE_EQ(due.at(1).SecondsSince(now), (8 * gc.AddStaminaCdTime - 2) * 60.0);

    Profile().stamina = 20;
    EXPECT_EQ(Background(now).count(GamePushNotification::kEnergy), 0u);
    Profile().stamina = 12;
    Profile().isInfinitePower = 1;
    EXPECT_EQ(Background(now).count(GamePushNotification::kEnergy), 0u);
}

}  // namespace

namespace {
// The context starts the push service once, its device log at warnings (no payloads).
TEST_F(NotificationsTest, PushServiceStartsWithoutAVerboseDeviceLog) {
    ASSERT_EQ(sandbox.push->appIds.size(), 1u);
    EXPECT_LE(int(sandbox.push->deviceLog), int(PushLogLevel::Warn));
    EXPECT_EQ(sandbox.push->onScreen, PushLogLevel::None);
    EXPECT_TRUE(sandbox.push->showInForeground);
}
}  // namespace

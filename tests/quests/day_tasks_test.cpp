// The day's task record: a stored record that cannot be trusted starts the day fresh with a
// log line, ids outside the six tasks are refused, the calendar date (not 24 hours) resets it
// and a clock set back does not, and a chest pays once, saved with its claimed state.
#include <gtest/gtest.h>

#include <string>

#include "battle/potions/combat_item_manager.h"
#include "core/context/game_context.h"
#include "platform/engine/clock.h"
#include "platform/engine/scene.h"
#include "scenes/scenes.h"
#include "platform/engine/log.h"
#include "platform/json/json.h"
#include "platform/prefs/player_prefs.h"
#include "quests/day_task_manager.h"
#include "tests/support/game_sandbox.h"
#include "tests/support/game_statics.h"

namespace {
using namespace qv;

struct DayTasks : ::testing::Test {
    qvtest::GameSandbox sandbox;
    void SetUp() override {
        ASSERT_TRUE(sandbox.Enter("day_tasks"));
        qvtest::ResetProcessStatics();
        Clock::SetFake(DateTime::FromParts(2026, 6, 10, 10, 0, 0));
        PlayerPrefs::SetString(DayTaskManager::DAY_TASK_TIME_KEY, std::to_string(Clock::Now().ticks));
    }
    void TearDown() override {
        sandbox.Leave();
        qvtest::ResetProcessStatics();
    }
    static void Store(const std::string& text) {
        PlayerPrefs::SetString(DayTaskManager::DAY_TASK_BEAN_KEY, text);
        DayTaskManager::ResetForTesting();
    }
    static std::string Bean(int tasks, int progress3) {
        DayTaskBean b;
        b.taskBeanList.assign(size_t(tasks), TaskBean(0, 0));
        if (tasks > 3) b.taskBeanList[3].progress = progress3;
        return json::ToJson(b);
    }
};

TEST_F(DayTasks, AnUntrustedRecordStartsTheDayFreshWithALogLine) {
    struct Case {
        const char* name;
        std::string stored;
        int progress3;
        const char* log;
    };
    const Case cases[] = {
        {"six tasks", Bean(6, 2), 2, nullptr},
        {"not json", "{\"taskBeanList\": [", 0, "DayTaskBean unreadable"},
        {"five tasks", Bean(5, 0), 0, "DayTaskBean holds 5 tasks"},
        {"seven tasks", Bean(7, 4), 0, "DayTaskBean holds 7 tasks"},
        {"no list", "{\"rewardeState_1\":2}", 0, "DayTaskBean holds 0 tasks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.stored);
        EXPECT_EQ(DayTaskManager::Today().taskBeanList.size(), 6u);
        EXPECT_EQ(DayTaskManager::Today().taskBeanList[3].progress, c.progress3);
        if (c.log) {
            EXPECT_TRUE(Log::Contains(c.log));
        }
        // A report on the fresh record works and is stored whole.
        DayTaskManager::addDayTask(3, 1);
        DayTaskBean reread;
        ASSERT_TRUE(json::FromJson(PlayerPrefs::GetString(DayTaskManager::DAY_TASK_BEAN_KEY), reread));
        EXPECT_EQ(reread.taskBeanList.size(), 6u);
        EXPECT_EQ(reread.taskBeanList[3].progress, c.progress3 + 1);
    }
}

TEST_F(DayTasks, IdsOutsideTheSixTasksAreRefused) {
    for (int id : {-1, 6, 100}) {
        DayTaskManager::addDayTask(id, 1);
        DayTaskManager::setDayTask(id, 1);
        EXPECT_FALSE(DayTaskManager::ClaimTask(id));
        EXPECT_FALSE(DayTaskManager::ClaimChest(id));
    }
    EXPECT_EQ(DayTaskManager::ActivityPoints(), 0);
    for (const TaskBean& t : DayTaskManager::Today().taskBeanList) EXPECT_EQ(t.progress, 0);
}

TEST_F(DayTasks, TheCalendarDateResetsAndAClockSetBackDoesNot) {
    DayTaskManager::addDayTask(3, 2);
    Clock::SetFake(DateTime::FromParts(2026, 6, 10, 23, 59, 0));
    DayTaskManager::addDayTask(3, 1);
    EXPECT_EQ(DayTaskManager::Today().taskBeanList[3].progress, 3);
    // A battle started a minute after midnight counts for the new day.
    Clock::SetFake(DateTime::FromParts(2026, 6, 11, 0, 1, 0));
    DayTaskManager::addDayTask(3, 1);
    EXPECT_EQ(DayTaskManager::Today().taskBeanList[3].progress, 1);
    // The clock set back a day resets nothing.
    Clock::SetFake(DateTime::FromParts(2026, 6, 10, 12, 0, 0));
    DayTaskManager::addDayTask(3, 1);
    EXPECT_EQ(DayTaskManager::Today().taskBeanList[3].progress, 2);
}

TEST_F(DayTasks, AChestPaysOnceSavedWithItsClaimedState) {
    // The game started: its context holds the profile the chests pay into.
    scenes::RegisterAll();
    SceneManager::LoadScene(0);
    for (int i = 0; i < 600 && !GameContext::instance; ++i) qvtest::Frames(1);
    ASSERT_TRUE(GameContext::instance);
    for (int id : {0, 2}) DayTaskManager::setDayTask(id, DayTaskManager::NeedOf(id));
    EXPECT_FALSE(DayTaskManager::ClaimChest(0)) << "locked below 10 points";
    ASSERT_TRUE(DayTaskManager::ClaimTask(0));
    ASSERT_TRUE(DayTaskManager::ClaimTask(2));
    EXPECT_FALSE(DayTaskManager::ClaimTask(2)) << "claimed once";
    EXPECT_EQ(DayTaskManager::ChestState(0), 1);
    const int potions = CombatItemManager::LuckyPotionAmount();
    ASSERT_TRUE(DayTaskManager::ClaimChest(0));
    EXPECT_FALSE(DayTaskManager::ClaimChest(0));
    EXPECT_EQ(CombatItemManager::LuckyPotionAmount(), potions + 2);
    // What reached the disk: the claimed state with the potions.
    DayTaskManager::ResetForTesting();
    EXPECT_EQ(DayTaskManager::ChestState(0), 2);
    EXPECT_FALSE(DayTaskManager::ClaimChest(0));
    EXPECT_EQ(CombatItemManager::LuckyPotionAmount(), potions + 2);
}

}  // namespace

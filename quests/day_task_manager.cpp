/*
 * Keeps the daily tasks and three chests in one static record that is mirrored to a preference as
 * JSON. Reports raise a task from going to claimable, a claim turns it into activity points, and
 * the points open chests whose goods go to the player's profile or potion count. The reports,
 * claims and queries begin with EnsureLoaded, which loads the record once and then lets CheckDay
 * replace it on a new date. Code that touches dayTaskBean without that call may see an unloaded or
 * outdated record.
 */
#include "quests/day_task_manager.h"

#include <charconv>

#include "battle/potions/combat_item_manager.h"
#include "core/context/game_context.h"
#include "core/services/fire_base_log.h"
#include "menu/widgets/awards_for_player.h"
#include "platform/engine/clock.h"
#include "platform/engine/log.h"
#include "platform/json/json.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_analytics.h"

using namespace qv;

bool DayTaskManager::loaded_ = false;

namespace {
// The date (midnight) of the last reset; -1 until read from "dayTask".
long long resetDate = -1;

long long StoredResetDate() {
    std::string stored = PlayerPrefs::GetString(DayTaskManager::DAY_TASK_TIME_KEY, "0");
    long long ticks = 0;
    auto r = std::from_chars(stored.data(), stored.data() + stored.size(), ticks);
    // The pointer test refuses trailing characters: "12a" parses as 12 but stops short of the end.
    // Zero, also the default for a missing preference, lies before today, so CheckDay starts a new
    // day.
    if (r.ec != std::errc() || r.ptr != stored.data() + stored.size() || ticks < 0) {
        Log::Error("dayTask is not a tick count; the daily tasks start a new day");
        ticks = 0;
    }
    return DateTime::FromTicks(ticks).Date().ticks;
}

DayTaskBean FreshBean() {
    DayTaskBean b;
    b.initBeanList();
    return b;
}
}  // namespace

int DayTaskBean::getTaskProgress() const {
    int points = 0;
    // A finished but unclaimed task adds nothing. All six claimed give 30, just what the last
    // chest needs.
    for (const TaskBean& t : taskBeanList)
        if (t.getTaskState == 2) points += 5;
    return points;
}

bool DayTaskManager::EnsureLoaded() {
    // The position in the list is the task id: task 1 needs 3, task 3 needs 5.
    if (dayTaskData.size() != DayTaskBean::kTaskCount) {
        dayTaskData.clear();
        for (int need : {1, 3, 1, 5, 2, 1}) dayTaskData.push_back(DayTaskData{need});
    }
    if (!loaded_) {
        loaded_ = true;
        DayTaskBean bean = FreshBean();
        std::string text = PlayerPrefs::GetString(DAY_TASK_BEAN_KEY);
        if (!text.empty()) {
            DayTaskBean stored;
            // The default constructor already holds six tasks; clearing them makes the count
            // checked below come from the stored text.
            stored.taskBeanList.clear();
            if (auto st = json::FromJson(text, stored); !st)
                Log::Error("DayTaskBean unreadable (" + st.error() + "); today's tasks start fresh");
            else if (stored.taskBeanList.size() != DayTaskBean::kTaskCount)
                Log::Error("DayTaskBean holds " + std::to_string(stored.taskBeanList.size()) +
                           " tasks; today's tasks start fresh");
            else
                bean = stored;
        }
        // A stored record is taken whole or not at all. Its task count must match kTaskCount,
        // because the other methods check an id against that constant and then index the list.
        dayTaskBean = bean;
        resetDate = StoredResetDate();
    }
    CheckDay();
    return true;
}

void DayTaskManager::CheckDay() {
    const DateTime now = Clock::Now();
    // CheckDay can be called before the first load. If it resets then, the fresh record is saved
    // and EnsureLoaded later reads that one back.
    if (resetDate < 0) resetDate = StoredResetDate();
    // Calendar days; a clock set back resets nothing.
    if ((now.Date().ticks - resetDate) / DateTime::kTicksPerDay <= 0) return;
    // Memory holds midnight while the preference gets the full time; StoredResetDate cuts it back
    // to the date. A reset at 23:50 therefore gives a difference of 1 ten minutes later.
    resetDate = now.Date().ticks;
    // Tasks and chests left unclaimed from the earlier day are dropped here.
    dayTaskBean = FreshBean();
    isShowPoint = true;
    PlayerPrefs::SetString(DAY_TASK_TIME_KEY, std::to_string(now.ticks));
    saveTask();
}

// The reference is to the shared record itself, so its contents change under the caller when a
// later call reports, claims or crosses midnight.
const DayTaskBean& DayTaskManager::Today() {
    EnsureLoaded();
    return dayTaskBean;
}

int DayTaskManager::NeedOf(int taskId) {
    EnsureLoaded();
    return taskId >= 0 && taskId < DayTaskBean::kTaskCount ? dayTaskData[size_t(taskId)].needValue : 0;
}

bool DayTaskManager::ClaimTask(int taskId) {
    EnsureLoaded();
    if (taskId < 0 || taskId >= DayTaskBean::kTaskCount) return false;
    TaskBean& t = dayTaskBean.taskBeanList[size_t(taskId)];
    if (t.getTaskState != 1) return false;
    t.getTaskState = 2;
    // Runs after the state change because points count claimed tasks only: the second claim makes
    // 10 points and opens chest 0.
    UnlockChests();
    saveTask();
    return true;
}

// An index other than 0 or 1 lands on the third chest, so callers check the range first.
int& DayTaskManager::ChestRef(int chest) {
    return chest == 0 ? dayTaskBean.rewardeState_1 : chest == 1 ? dayTaskBean.rewardeState_2 : dayTaskBean.rewardeState_3;
}

int DayTaskManager::ChestState(int chest) {
    EnsureLoaded();
    return chest >= 0 && chest < 3 ? ChestRef(chest) : 0;
}

void DayTaskManager::UnlockChests() {
    EnsureLoaded();
    const int points = dayTaskBean.getTaskProgress();
    bool changed = false;
    for (int c = 0; c < 3; ++c)
        if (int& st = ChestRef(c); st == 0 && points >= kChestPoints[c]) {
            st = 1;
            changed = true;
        }
    if (changed) saveTask();
}

bool DayTaskManager::ClaimChest(int chest, AwardsForPlayer* awards) {
    EnsureLoaded();
    if (chest < 0 || chest >= 3 || ChestRef(chest) != 1) return false;
    GameContext* gc = GameContext::instance.get();
    // Checked before anything is credited, so without a context the chest stays claimable.
    if (!gc) return false;
    using Item = AwardsForPlayer::AwardItem;
    AwardsForPlayer paid;
    UserProfiles& p = gc->userProfiles;
    const std::string level = "level_" + std::to_string(p.curLevelIndex);
    switch (chest) {
        case 0:
            CombatItemManager::LuckyPotionAmount(CombatItemManager::LuckyPotionAmount() + 2);
            paid.Add(Item::luckMed, 2);
            break;
        case 1:
            p.gold += 200;
            p.dmgStone += 10;
            paid.Add(Item::coin, 200).Add(Item::greenStone, 10);
            FireBaseLog::LogResourceEvent(FireBaseLog::GET_GOLD, level, "gold", "task", 200);
            break;
        default:
            p.gold += 500;
            p.diamond += 50;
            p.effectStone += 10;
            paid.Add(Item::diamond, 50).Add(Item::coin, 500).Add(Item::purpleStone, 10);
            FireBaseLog::LogResourceEvent(FireBaseLog::GET_GOLD, level, "gold", "task", 500);
            FireBaseLog::LogResourceEvent(FireBaseLog::GET_GEM, level, "diamond", "task", 50);
            break;
    }
    ChestRef(chest) = 2;
    // Event names count from 1: chest 0 reports "Dailytask1".
    GameAnalytics::Get().DesignEvent("Dailytask" + std::to_string(chest + 1));
    // The claimed state and the goods reach the disk together.
    saveTask();
    gc->SaveAll();
    PlayerPrefs::Save();
    if (awards) *awards = paid;
    return true;
}

void DayTaskManager::addDayTask(int taskId, int value) {
    EnsureLoaded();
    if (taskId < 0 || taskId >= DayTaskBean::kTaskCount) {
        Log::Error("addDayTask: no daily task " + std::to_string(taskId));
        return;
    }
    TaskBean& t = dayTaskBean.taskBeanList[taskId];
    // Progress stands still once the task is claimable. With a need of 3 and progress 2, adding 1
    // gives 3 and state 1; further reports that day add nothing.
    if (t.getTaskState == 0) t.progress += value;
    if (t.progress >= dayTaskData[taskId].needValue && t.getTaskState == 0) t.getTaskState = 1;
    saveTask();
}

void DayTaskManager::setDayTask(int taskId, int value) {
    EnsureLoaded();
    if (taskId < 0 || taskId >= DayTaskBean::kTaskCount) {
        Log::Error("setDayTask: no daily task " + std::to_string(taskId));
        return;
    }
    TaskBean& t = dayTaskBean.taskBeanList[taskId];
    if (t.getTaskState != 0) return;  // claimable or claimed: nothing changes, nothing to save
    // The value replaces the progress and may lower it: 4 followed by 2 leaves 2.
    t.progress = value;
    if (t.progress >= dayTaskData[taskId].needValue) {
        t.getTaskState = 1;
        isShowPoint = true;
    }
    saveTask();
}

void DayTaskManager::saveTask() { PlayerPrefs::SetString(DAY_TASK_BEAN_KEY, json::ToJson(dayTaskBean)); }

void DayTaskManager::ResetForTesting() {
    // Only memory is cleared; the preferences stay, and the next use reads them again.
    loaded_ = false;
    resetDate = -1;
    dayTaskBean = DayTaskBean();
    isShowPoint = true;
}

int DayTaskManager::ActivityPoints() {
    EnsureLoaded();
    return dayTaskBean.getTaskProgress();
}

int DayTaskManager::MilestoneState(int milestone) {
    EnsureLoaded();
    // Milestones count from 1 where ChestState counts from 0, so milestone 1 is chest 0.
    switch (milestone) {
        case 1: return dayTaskBean.rewardeState_1;
        case 2: return dayTaskBean.rewardeState_2;
        case 3: return dayTaskBean.rewardeState_3;
        default: return 0;
    }
}

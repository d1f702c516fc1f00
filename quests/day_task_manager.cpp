#include "quests/day_task_manager.h"

#include "platform/engine/log.h"
#include "platform/json/json.h"
#include "platform/prefs/player_prefs.h"

using namespace qv;

bool DayTaskManager::loaded_ = false;

int DayTaskBean::getTaskProgress() const {
    int points = 0;
    for (const TaskBean& t : taskBeanList)
        if (t.getTaskState == 2) points += 5;
    return points;
}

bool DayTaskManager::EnsureLoaded() {
    if (dayTaskData.size() != DayTaskBean::kTaskCount) {
        dayTaskData.clear();
        for (int need : {1, 3, 1, 5, 2, 1}) dayTaskData.push_back(DayTaskData{need});
    }
    if (loaded_) return true;
    loaded_ = true;
    DayTaskBean bean;
    bean.initBeanList();
    std::string text = PlayerPrefs::GetString(DAY_TASK_BEAN_KEY);
    if (!text.empty()) {
        if (auto st = json::FromJson(text, bean); !st) Log::Error("DayTaskBean: " + st.error());
    }
    if (bean.taskBeanList.size() != DayTaskBean::kTaskCount) bean.taskBeanList.resize(DayTaskBean::kTaskCount);
    dayTaskBean = bean;
    return true;
}

void DayTaskManager::addDayTask(int taskId, int value) {
    EnsureLoaded();
    if (taskId < 0 || taskId >= DayTaskBean::kTaskCount) {
        Log::Error("addDayTask: no daily task " + std::to_string(taskId));
        return;
    }
    TaskBean& t = dayTaskBean.taskBeanList[taskId];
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
    t.progress = value;
    if (t.progress >= dayTaskData[taskId].needValue) {
        t.getTaskState = 1;
        isShowPoint = true;
    }
    saveTask();
}

void DayTaskManager::saveTask() { PlayerPrefs::SetString(DAY_TASK_BEAN_KEY, json::ToJson(dayTaskBean)); }

void DayTaskManager::ResetForTesting() {
    loaded_ = false;
    dayTaskBean = DayTaskBean();
    isShowPoint = true;
}

int DayTaskManager::ActivityPoints() {
    EnsureLoaded();
    return dayTaskBean.getTaskProgress();
}

int DayTaskManager::MilestoneState(int milestone) {
    EnsureLoaded();
    switch (milestone) {
        case 1: return dayTaskBean.rewardeState_1;
        case 2: return dayTaskBean.rewardeState_2;
        case 3: return dayTaskBean.rewardeState_3;
        default: return 0;
    }
}

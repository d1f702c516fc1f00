#pragma once
// Daily tasks: the day's record, the two reporting operations the rest of the game uses, the
// claims of tasks and chests. The record is loaded from its preference on first use, so a
// report never overwrites a day's stored progress, and it is checked against the calendar
// date at every use: a report made after midnight counts for the new day, also while the menu
// stays open. A chest's claimed state and its goods are saved in one step.
#include <string>
#include <vector>

#include "platform/engine/component.h"

struct TaskBean {
    int progress = 0;
    int getTaskState = 0;  // 0 going, 1 finished and claimable, 2 claimed

    TaskBean() = default;
    TaskBean(int p, int s) : progress(p), getTaskState(s) {}
    template <class V> void fields(V& v) {
        v("progress", progress);
        v("getTaskState", getTaskState);
    }
};

struct DayTaskBean {
    static constexpr int kTaskCount = 6;
    int rewardeState_1 = 0, rewardeState_2 = 0, rewardeState_3 = 0;
    std::vector<TaskBean> taskBeanList = std::vector<TaskBean>(kTaskCount);

    void initBeanList() { taskBeanList.assign(kTaskCount, TaskBean(0, 0)); }
    // The day's activity points: 5 for every claimed task.
    int getTaskProgress() const;
    template <class V> void fields(V& v) {
        v("rewardeState_1", rewardeState_1);
        v("rewardeState_2", rewardeState_2);
        v("rewardeState_3", rewardeState_3);
        v("taskBeanList", taskBeanList);
    }
};

struct DayTaskData {
    int needValue = 0;
};

class AwardsForPlayer;

class DayTaskManager : public qv::Component {
public:
    static inline const std::string DAY_TASK_BEAN_KEY = "DayTaskBean";
    static inline const std::string DAY_TASK_TIME_KEY = "dayTask";
    static constexpr int kPointsPerTask = 5;
    static constexpr int kChestPoints[3] = {10, 20, 30};

    static inline bool isShowPoint = true;
    static inline std::vector<DayTaskData> dayTaskData;
    static inline DayTaskBean dayTaskBean;

    // Adds value to a going task's progress; a task reaching its need becomes claimable.
    static void addDayTask(int taskId, int value);
    // Sets a going task's progress; a task reaching its need becomes claimable and lights the
    // entrance red point.
    static void setDayTask(int taskId, int value);
    static void saveTask();

    // Today's activity points and a milestone's state (1..3), from the stored record.
    static int ActivityPoints();
    static int MilestoneState(int milestone);

    // The day's record, loaded and checked against today's date.
    static const DayTaskBean& Today();
    static int NeedOf(int taskId);
    // A claimable task becomes claimed (5 activity points); false when it was not claimable.
    static bool ClaimTask(int taskId);
    // Chests whose points are reached become claimable; saved when one changed.
    static void UnlockChests();
    // Chest 0..2 (0 locked, 1 claimable, 2 claimed).
    static int ChestState(int chest);
    // A claimable chest: claimed and its goods credited, saved together; the goods it paid
    // come back in awards. False (nothing paid) when it was not claimable.
    static bool ClaimChest(int chest, AwardsForPlayer* awards = nullptr);
    // Resets the record when the calendar date is later than the last reset's.
    static void CheckDay();

    // Forgets the loaded record (tests, and a new process).
    static void ResetForTesting();

private:
    static bool EnsureLoaded();
    static int& ChestRef(int chest);
    static bool loaded_;
};

#pragma once
// Daily tasks: the day's record and the two reporting operations the rest of the game uses.
// The panel, its rows and the chests come with the quest screens; until then the record is
// loaded from its preference on the first report so that a report never overwrites a day's
// stored progress with a fresh record.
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

class DayTaskManager : public qv::Component {
public:
    static inline const std::string DAY_TASK_BEAN_KEY = "DayTaskBean";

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

    // Forgets the loaded record (tests, and a new day once the panel resets it).
    static void ResetForTesting();

private:
    static bool EnsureLoaded();
    static bool loaded_;
};

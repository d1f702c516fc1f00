/*
 * Wraps whichever QuestServices is registered, so that a case scripts single answers and keeps the
 * real behaviour for the others. An overridable method looks at its function field on each call
 * and uses it when set; otherwise the call goes through Base() to the service that was registered
 * before. The registry holds plain pointers, so nested doubles have to be uninstalled in reverse
 * order, and before the sandbox leaves.
 */
#pragma once
// Test doubles of the quests' services: each answer a case sets replaces the registered
// one's; the rest still go to what the game registered. Install() puts it over the
// registered one (after the sandbox installed the game's), Uninstall() or the end of its
// life puts that back.
#include <functional>

#include "core/contracts/quest_services.h"

namespace qvtest {

class QuestsDouble : public QuestServices {
public:
    // An empty function means the call is forwarded. Fields may be set or cleared before or after
    // Install(), since they are read at call time.
    std::function<bool()> hasTutorialThisLevel;
    std::function<int()> dailyActivityPoints;
    std::function<int(int)> milestoneRewardState;
    std::function<void()> reloadTutorialLanguage;
    std::function<std::optional<NewEnemyData>(int, int)> tujianData;

    QuestsDouble() = default;
    ~QuestsDouble() override { Uninstall(); }
    void Install() {
        // A second registration would hand back this double as previous_, and Base() would then
        // forward to itself without end.
        if (installed_) return;
        previous_ = QuestServices::Register(this);
        installed_ = true;
    }
    void Uninstall() {
        if (!installed_) return;
        QuestServices::Register(previous_);
        installed_ = false;
    }
    // A copy would also carry installed_, and its destructor would unregister the original while
    // that is still in use.
    QuestsDouble(const QuestsDouble&) = delete;
    QuestsDouble& operator=(const QuestsDouble&) = delete;

    void addDayTask(int taskId, int value) override { Base().addDayTask(taskId, value); }
    void setDayTask(int taskId, int value) override { Base().setDayTask(taskId, value); }
    int DailyActivityPoints() override { return dailyActivityPoints ? dailyActivityPoints() : Base().DailyActivityPoints(); }
    int MilestoneRewardState(int m) override {
        return milestoneRewardState ? milestoneRewardState(m) : Base().MilestoneRewardState(m);
    }
    bool IsPrimeTutorial() override { return Base().IsPrimeTutorial(); }
    bool TutorialEnd() override { return Base().TutorialEnd(); }
    int TutorialValue() override { return Base().TutorialValue(); }
    bool HasTutorialThisLevel() override {
        return hasTutorialThisLevel ? hasTutorialThisLevel() : Base().HasTutorialThisLevel();
    }
    void EnterNextTutorial(int chapter, int step) override { Base().EnterNextTutorial(chapter, step); }
    void ReloadTutorialLanguage() override {
        if (reloadTutorialLanguage) reloadTutorialLanguage();
        else Base().ReloadTutorialLanguage();
    }
    bool isShowComic(int id, ComicType type) override { return Base().isShowComic(id, type); }
    void showComic(int id, ComicType type, bool isTujian) override { Base().showComic(id, type, isTujian); }
    std::optional<NewEnemyData> getTujianData(int mobId, int lanId) override {
        return tujianData ? tujianData(mobId, lanId) : Base().getTujianData(mobId, lanId);
    }

private:
    QuestServices& Base() {
        // Stands in when nothing was registered before, or before Install(), so callers get
        // QuestServices' own default answers instead of a null dereference.
        static QuestServices none;
        return previous_ ? *previous_ : none;
    }
    QuestServices* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace qvtest

#pragma once
// What the core, the battle and the level screens ask of the quests and the tutorial: daily
// tasks, the tutorial's state and chapters, the comics and the bestiary's cards. The quests
// register their implementation when the game starts; unregistered, every call logs once
// and answers as a game with nothing running (no task, no tutorial step, no comic, no card).
#include <optional>

#include "core/texts/language_sheets.h"

class QuestServices {
public:
    enum class ComicType { start, end };

    virtual ~QuestServices() = default;

    // Daily tasks: add to or set a running task's progress; the record is saved.
    virtual void addDayTask(int taskId, int value) {}
    virtual void setDayTask(int taskId, int value) {}
    // Today's activity points (5 a claimed task) and a milestone's state (1..3: 0 ahead,
    // 1 claimable, 2 claimed).
    virtual int DailyActivityPoints() { return 0; }
    virtual int MilestoneRewardState(int milestone) { return 0; }

    // The first tutorial chapters run ("Tutorial" below 5 in absolute value).
    virtual bool IsPrimeTutorial() { return false; }
    // The tutorial has ended ("Tutorial" 100).
    virtual bool TutorialEnd() { return true; }
    // The chapter due (the stored "Tutorial" value; 100 once the tutorial is over).
    virtual int TutorialValue() { return 100; }
    // A tutorial step is on screen now (its full-screen mask is up).
    virtual bool HasTutorialThisLevel() { return false; }
    // The tutorial chapter after a tutorial battle (2 after the first, 4 after the bounce
    // lesson) at its first step.
    virtual void EnterNextTutorial(int chapter, int classStep) {}
    // The guide lines again in the current language.
    virtual void ReloadTutorialLanguage() {}

    // Whether a comic would show, and showing it (isTujian: from the bestiary). Showing the
    // opening comic (0, start) only records it as the one to play.
    virtual bool isShowComic(int comicId, ComicType type) { return false; }
    virtual void showComic(int comicId, ComicType type, bool isTujian) {}

    // The bestiary's card of a monster kind in a language (0 to 8): name, description,
    // ratings and fonts; none when the bestiary has no row for it.
    virtual std::optional<NewEnemyData> getTujianData(int mobId, int lanId) { return std::nullopt; }

    static QuestServices& Get();
    // Returns the one registered before (null unregisters).
    static QuestServices* Register(QuestServices* quests);
    static bool Registered();
};

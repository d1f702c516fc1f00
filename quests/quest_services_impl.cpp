/*
 * Answers the QuestServices interface by forwarding to the daily tasks and comics, reading the
 * tutorial step from PlayerPrefs and searching the language's enemy sheet. The service object
 * holds no state of its own.
 */
#include "quests/quest_services_impl.h"

#include <cstdlib>

#include "core/contracts/quest_services.h"
#include "core/texts/language_sheets.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "quests/comics/comic_mgr.h"
#include "quests/day_task_manager.h"

namespace {
const char* const kTutorialKey = "Tutorial";
constexpr int kTutorialEnded = 100;
constexpr int kPrimeTutorialBound = 5;

// Until the tutorial chapters exist, the tutorial is its stored step.
class GameQuestServices : public QuestServices {
public:
    void addDayTask(int taskId, int value) override { DayTaskManager::addDayTask(taskId, value); }
    void setDayTask(int taskId, int value) override { DayTaskManager::setDayTask(taskId, value); }
    int DailyActivityPoints() override { return DayTaskManager::ActivityPoints(); }
    int MilestoneRewardState(int milestone) override { return DayTaskManager::MilestoneState(milestone); }

    bool IsPrimeTutorial() override {
        // The sign is ignored, so stored steps from -4 to 4 count, as does a missing preference,
        // which reads as 0; 5 and -5 do not.
        return std::abs(qv::PlayerPrefs::GetInt(kTutorialKey, 0)) < kPrimeTutorialBound;
    }
    bool TutorialEnd() override { return qv::PlayerPrefs::GetInt(kTutorialKey, 0) == kTutorialEnded; }
    int TutorialValue() override { return qv::PlayerPrefs::GetInt(kTutorialKey, 0); }
    bool HasTutorialThisLevel() override { return false; }
    void EnterNextTutorial(int chapter, int classStep) override {
        // Only the step is stored; the chapter appears in the log alone. Storing 100 makes
        // TutorialEnd true.
        qv::PlayerPrefs::SetInt(kTutorialKey, classStep);
        qv::Log::Info("tutorial chapter " + std::to_string(chapter) + " at step " + std::to_string(classStep));
    }
    void ReloadTutorialLanguage() override {}

    bool isShowComic(int comicId, ComicType type) override { return ComicMgr::isShowComic(comicId, type); }
    void showComic(int comicId, ComicType type, bool isTujian) override { ComicMgr::showComic(comicId, type, isTujian); }

    // The bestiary reads the new-enemy sheet of the language: the first row of the kind.
    std::optional<NewEnemyData> getTujianData(int mobId, int lanId) override {
        std::shared_ptr<const NewEnemySheet> sheet = LanguageSheets::NewEnemy(lanId);
        // A missing sheet and a missing row give the same empty result. A found row is returned by
        // value, so it does not depend on the sheet staying loaded.
        if (!sheet) return std::nullopt;
        for (const NewEnemyData& row : sheet->dataArray)
            if (row.Index() == mobId) return row;
        return std::nullopt;
    }
};
}  // namespace

void InstallQuestServices() {
    // Registered by address, so the object must outlive this call; being static, it is also the
    // same one on a repeated call.
    static GameQuestServices quests;
    QuestServices::Register(&quests);
}

#pragma once
// One level button of the chapter map. Its level is its place among its siblings plus the
// chapter shown (GameInfo::ChapterID) times 25, plus 1. It shows one of the looks locked,
// unlocked or frontier (normal, boss or chest kind) and the level's stars; a tap on an
// unlocked level makes it the level to play and opens the before-fight panel. Locked taps
// are answered by the button's ClickShake. Each time the button is shown again it redraws
// itself one frame later (returning from a battle, switching chapters).
#include <optional>
#include <vector>

#include "core/levels/level_result_codec.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace qv {
class GameObject;
class Image;
class Text;
}  // namespace qv
class StarLevelCtr;

class LevelBtnCtr : public qv::Component {
public:
    static inline const std::string CURRENT_PLAYING_CHAPTER = "CurrentPlayingChapter";
    static constexpr int kLevelsPerChapter = 25;

    qv::Ref<qv::Text> LevelNumText;
    qv::Ref<qv::Text> LevelNumTextLocked;
    qv::Ref<qv::Text> LevelNumTextPlaying;
    qv::Ref<qv::Text> LevelNumTextBaoXiangPlaying;
    qv::Ref<qv::Text> LevelNumTextBoss;
    qv::Ref<qv::GameObject> NormalButton;        // locked
    qv::Ref<qv::GameObject> NormalButtonPassed;  // unlocked
    qv::Ref<qv::GameObject> BossButton;
    qv::Ref<qv::GameObject> BossButtonPassed;
    qv::Ref<qv::GameObject> PlayingNormal;  // frontier
    qv::Ref<qv::GameObject> PlayingHard;    // frontier of a chest level
    qv::Ref<qv::GameObject> PlayingBoss;    // frontier of a boss level
    bool IsBossLevel = false;        // the level's row holds a boss (found at each setup)
    std::vector<int> bossIds;        // designer value: the monster ids that are bosses
    bool isPassed = false;
    int levelID = 0;
    std::optional<StarFlags> score;
    std::optional<StarFlags> temp;  // the previous level's flags (kept, not read)
    bool isChoosingLevel = false;   // not used
    std::vector<qv::Ref<StarLevelCtr>> starLevelCtrs;
    qv::Ref<qv::GameObject> skillSelectPanel;
    bool levelBtnsInitFinish = false;
    int buttonIndex = 0;
    qv::Coroutine check;

    int ButtonIndex() const;
    // The star results hold flags for ButtonIndex.
    bool IsPass() const;

    // The tap (bound by the scene).
    void ClickButton();
    void InitButtonState(int index, bool passed, const std::optional<StarFlags>& stars, bool choosingLevel);
    void SetButtonLevelIndex(int index, bool passed);
    void SetButtonState(bool passed, bool isChoosing);
    void ThisButton(bool isChoosing);
    void SetButtonScore(const std::optional<StarFlags>& stars);
    void SetToHardLevel();
    void SetToNormal();
    bool IsChooseLevel() const;
    static void SetNativeSize(const std::vector<qv::GameObject*>& images);
    static void SetActive(bool active, const std::vector<qv::GameObject*>& objects);
    static void ClearGameScoreCache();
    void MoveLightTo() {}

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Setup();
    qv::Routine Check();
    // The cached results (filled on first use).
    static std::optional<StarFlags> CachedResult(int level);
};

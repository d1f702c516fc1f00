#pragma once
// The achievement list of the Quests tab: one row per series (the super shot and the spell
// share one, showing the spell once the super shot is all claimed). A row shows its icon, the
// tier number, the title with the tier's demand, a progress bar with the value over the demand
// (never more than the demand), the tier's goods, and one of a refusing button, a claim button
// or a finished mark. The rows are sorted claimable first, finished last, each time the list
// is shown and after a claim.
//
// A claim pays through AchievementMgr, which checks the tier against the live record; the row
// redraws at once, so a second tap meets the next tier (refused unless it is reached too).
#include <string>
#include <vector>

#include "core/texts/language_text_formatter.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "quests/achievements/achievement_mgr.h"

namespace qv {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace qv
class StaticTextLanguageSelector;

// A row's background: a picture by the row's place in the list.
class AchievementItemImageCtr : public qv::Component {
public:
    std::vector<std::string> sprites;
    qv::Ref<qv::Image> image;
    void Apply(int place);
};

class AchieveItem : public ITextFormatter {
public:
    static inline const std::string CONVERT_TO_UNLOCK_SPELL = "ConvertToUnlockSpell";
    static constexpr int kRewardSound = 3, kRefusalSound = 4, kNotReachedTip = 9;
    // Icon by series (levels, three stars, combo, super shot and spell, upgrades, gold, kills,
    // heroes); a kind without one shows none.
    static int GetIndex(AchievementEnum kind);

    AchievementEnum m_type = AchievementEnum::none;
    std::vector<std::string> contentSprites;  // the series icons, by GetIndex
    qv::Ref<qv::Image> icon;
    qv::Ref<qv::GameObject> shining;  // the icon's glow once all is claimed
    qv::Ref<qv::Text> currentLevel;
    qv::Ref<StaticTextLanguageSelector> titleDecription;
    qv::Ref<qv::Image> imaScaleFill;
    qv::Ref<qv::Text> Scale;
    qv::Ref<qv::Text> texCoin, texDiamond, texOther;
    qv::Ref<qv::Image> otherIcon;
    qv::Ref<qv::GameObject> awards, btNotGet, btGet, btFinish, tick;
    qv::Ref<qv::Button> GetRewardBtn, NotGetBtn;
    qv::Ref<AchievementItemImageCtr> background;

    AchieveListItem itlistItem;
    AchieveState m_State = AchieveState::Null;

    // Reads the series again and redraws the row with its texts.
    void RefreshInfo();
    void RefreshAchieveItem() { RefreshInfo(); }
    // Removes the achievements tab's red dot when nothing is claimable, adds it otherwise.
    static void RefreshAchievementRedPoint();
    TextParameter GetParameterAtStart() override;
    void SetAwardBtnState(bool isComplete);
    // The shared row's tier number counts on from the super shot's tiers.
    int ShownTierNumber() const;

    void OnClaim();
    void OnRefuse();

    void Awake() override;
    void Start() override;

private:
    void init();
    bool started_ = false;
};

// The rows' container: keeps them, sorts them and lays them out top to bottom.
class AchievementsSort : public qv::Component {
public:
    std::vector<qv::Ref<AchieveItem>> itemsLists;
    float top = -10, spacing = 100;

    void AddToList(AchieveItem* item);
    bool HasNewAchievement2Get() const;
    void Sort();
    void RefreshAll();

    void OnEnable() override;
};

// The two pages of the Quests tab, daily tasks and achievements, with a switch each; the
// achievements switch carries a dot while a tier can be claimed.
class QuestsPageTabs : public qv::Component {
public:
    qv::Ref<qv::GameObject> tasksPage, achievementsPage;
    qv::Ref<qv::Button> tasksBtn, achievementsBtn;
    qv::Ref<qv::Image> tasksLook, achievementsLook;
    qv::Ref<qv::GameObject> achievementsDot;

    void ShowTasks(bool tasks);
    void RefreshDot();

    void Start() override;
    void OnEnable() override;

private:
    qv::Routine EverySecond();
    bool tasks_ = true;
};

#include "quests/tutorial/tutorial_manager.h"
#include "quests/tutorial/tutorial_step_executer.h"

#include <cstdlib>
#include <optional>

#include "battle/input/aim_line.h"
#include "battle/turn_loop.h"
#include "core/context/game_context.h"
#include "core/contracts/quest_services.h"
#include "menu/game_ui_controller.h"
#include "menu/heroes/upgrade_cards.h"
#include "menu/widgets/awards_for_player.h"
#include "menu/widgets/player_get_asset_display.h"
#include "core/sounds/audio_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

using namespace qv;

namespace {
constexpr int kAwardTitle = 2;
constexpr int kAwardSound = 3;
constexpr int kUnlockSound = 8;
constexpr int kUnlockTitle = 3;
constexpr float kSkillPictureSize = 180;
const char* const kFightButton = "FightBtn";

void Design(const char* event) { GameAnalytics::Get().DesignEvent(event); }

bool MapShowing() {
    GameUIController* menu = GameUIController::Instance.get();
    GameObject* map = menu ? menu->chapter.ChooseLevelMap.get() : nullptr;
    return map && map->activeInHierarchy();
}

void PlaySound(int id) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(id);
}
// The reward pop-up as the unlock banner: its new-skill title and the skill's picture, which
// the pop-up's next showing removes.
void ShowUnlockBanner(const char* picture) {
    PlaySound(kUnlockSound);
    PlayerGetAssetDisplay* popUp = PlayerGetAssetDisplay::Find();
    if (!popUp) return;
    popUp->SetActive()->SetAwardsContent(AwardsForPlayer{})->SetContentsImageInfo()->SetTextDisplay(kUnlockTitle)->SetFly(false)->Wait();
    Transform* panel = popUp->transform()->childCount() > 0 ? popUp->transform()->GetChild(0) : nullptr;
    if (!panel || panel->childCount() == 0) return;
    Transform* window = panel->GetChild(panel->childCount() - 1);
    GameObject* g = GameObject::CreateWith<RectTransform>("UnlockSkillPicture", window);
    auto* rect = static_cast<RectTransform*>(g->transform());
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({kSkillPictureSize, kSkillPictureSize});
    rect->SetAnchoredPosition({0, 0});
    Image* image = g->AddComponent<Image>();
    image->sprite = picture;
    image->raycastTarget = false;
    popUp->PutObjectToThePool(g);
}
}  // namespace

// A stored value that names no chapter (a damaged file, an old or foreign snapshot) can never
// move on: it reads as the finished tutorial, so nothing stays held back for good.
int TutorialManager::Value() {
    const int v = PlayerPrefs::GetInt(kTutorialKey, 0);
    return (v >= 0 && v <= kLastChapter) || v == kEnded ? v : kEnded;
}
bool TutorialManager::IsPrimeTutorial() { return std::abs(Value()) < kPrimeBound; }
bool TutorialManager::TutorialEnd() { return Value() == kEnded; }

TutorialManager::RunFlags& TutorialManager::Flags() {
    static RunFlags flags;
    return flags;
}

std::span<const TutorialManager::GuideTarget> TutorialManager::GuideFor(Scene scene, int value) {
    // Each list ends with a way back to where the chapter's road starts, so a player who
    // strayed (the map, another page) is always shown the way on.
    static constexpr GuideTarget kToLevel1[] = {
        {"FightBtn", 5}, {"LevelBtn1", 5}, {"ChapterEnterMapBtn", 5}, {"BattleBtn", 5}};
    // The hit-point card first; while it is still locked, the damage card's button.
    static constexpr GuideTarget kUpgrade[] = {{"UpgradeBtn_HP", 12}, {"UpgradeBtn_Ball", 12}, {"CharacterBtn", 10}, {"backToMainUI_btn", 10}};
    static constexpr GuideTarget kToLevel2[] = {
        {"FightBtn", 13}, {"LevelBtn2", 13}, {"ChapterEnterMapBtn", 13}, {"BattleBtn", 13}};
    if (scene == Scene::Battle) return {};
    switch (value) {
        case 1: return kToLevel1;
        case 4: return kUpgrade;
        case 5: return kToLevel2;
        default: return {};
    }
}

std::optional<TutorialManager::Lesson> TutorialManager::LessonFor(int value) {
    using S = LessonStep;
    using F = S::Focus;
    using A = S::Advance;
    using W = S::Show;
    constexpr float kDim = 0.62f;
    // The monsters, the defence bar and the combo bar, each tapped away; then the aim shown
    // and the board handed over, the dim going at the first aim.
    static constexpr S kFirstBattle[] = {
        {F::Monsters, nullptr, 0, A::Tap, 0, true, W::Nothing, kDim, "tutorial_step_1_2"},
        {F::Control, "HeroHp", 1, A::Tap, 0, true, W::Nothing, kDim, "tutorial_step_1_3"},
        {F::Control, "CrtTotal,DmgTotal", 2, A::Tap, 0, true, W::Nothing, kDim, "tutorial_step_1_4"},
        {F::None, nullptr, 3, A::Aim, 2.0f, false, W::AimTrack, kDim, "tutorial_step_1_5"},
    };
    // The shots bounce: the monsters, then the bounce drawn over a clear screen that still
    // holds touches a second; the track goes at the first aim.
    static constexpr S kBounce[] = {
        {F::Monsters, nullptr, 7, A::Tap, 0, true, W::Nothing, kDim, "tutorial_step_3_1"},
        {F::None, nullptr, -1, A::Aim, 1.0f, false, W::BounceTrack, 0, nullptr},
    };
    // The super shot's button twice (the second line comes by itself), then pressed, then
    // the super shot aimed.
    static constexpr S kSuperShot[] = {
        {F::Control, "GZButton", 14, A::Tap, 0, true, W::Nothing, kDim, "tutorial_step_8_1"},
        {F::Control, "GZButton", 15, A::Timed, 0.5f, true, W::Nothing, kDim, "tutorial_step_8_2"},
        {F::Control, "GZButton", 15, A::ControlTap, 0, false, W::Nothing, kDim, nullptr},
        {F::None, nullptr, -1, A::Aim, 2.0f, false, W::AimTrack, kDim, "tutorial_step_8_3"},
    };
    // The spell's button, then the spell shown going onto a monster; its button takes the
    // press three seconds into the showing.
    static constexpr S kSpell[] = {
        {F::Control, "SpellButton", 21, A::Tap, 0, true, W::Nothing, kDim, nullptr},
        {F::Control, "SpellButton", 22, A::Timed, 0.5f, true, W::Nothing, kDim, nullptr},
        {F::Control, "SpellButton", -1, A::ControlTap, 3.0f, false, W::SpellDemo, 0, nullptr},
    };
    switch (value) {
        case 0: return Lesson{2.0f, kFirstBattle};
        case 2: return Lesson{0.3f, kBounce};
        case 7: return Lesson{0.5f, kSuperShot};
        case 9: return Lesson{0.2f, kSpell};
        default: return std::nullopt;
    }
}

bool TutorialManager::LessonDueInThisBattle(int value) {
    if (value == 0 || value == 2) return true;
    const Stage stage = CurrentStage(Scene::Battle);
    return (value == 7 && stage == Stage::BattleTimeLevel4) || (value == 9 && stage == Stage::BattleTimeLevel11);
}

void TutorialManager::LessonFinished(int value) {
    if (Value() != value) return;
    switch (value) {
        case 2: PlayerPrefs::SetInt(kClass3Key, 1); break;  // the end panel hands over
        case 7: EnterNextTutorial(8); break;
        case 9: EnterNextTutorial(kEnded); break;
        default: break;  // the first battle's end panel hands over
    }
}

void TutorialManager::ApplySkipSwitches() {
    GameContext* gc = GameContext::Instance();
    if (!gc || !(gc->isFullUnlock || gc->skipTutorial) || Value() == kEnded) return;
    PlayerPrefs::SetInt(kTutorial1Key, 1);
    EnterNextTutorial(kEnded);
}

void TutorialManager::ResetRun() {
    Flags() = RunFlags{};
    IsGuideRun = false;
    AimLine::CloseTutorial = nullptr;
    PlayerAttributeContentCtr::lastStepTutorial = nullptr;
}

void TutorialManager::EnterNextTutorial(int value) {
    IsGuideRun = false;
    PlayerPrefs::SetInt(kTutorialKey, value);
    Log::Info("tutorial: chapter " + std::to_string(value) + " is due");
}

TutorialManager::Stage TutorialManager::CurrentStage(Scene scene) {
    if (scene == Scene::MainMenu) return MapShowing() ? Stage::ChooseLevel : Stage::None;
    GameContext* gc = GameContext::Instance();
    if (!gc) return Stage::None;
    const int level = gc->userProfiles.curGameLevelIndex;
    if (level == gc->UnlockSpellLevel + 1) return Stage::BattleTimeLevel11;
    if (level == gc->UnlockMagicSkillLevel + 1) return Stage::BattleTimeLevel4;
    return Stage::None;
}

// The fight button starts the battle by its own listener; ours only moves the chain on, so
// the battle it opens finds its chapter due.
void TutorialManager::HookFightButton(int nextValue) {
    GameObject* g = GameObject::Find(kFightButton);
    Button* fight = g ? g->GetComponent<Button>() : nullptr;
    if (!fight || Flags().hookedFightButton == fight->instanceId()) return;
    Flags().hookedFightButton = fight->instanceId();
    const int due = Value();
    fight->onClick.AddListener([due, nextValue] {
        if (Value() != due) return;
        Design(due == 1 ? "tutorial_step_2_3" : "tutorial_step_4_9");
        EnterNextTutorial(nextValue);
    });
}

// Paid with the next chapter's value in the same frame, so the award is paid once whenever
// the game stops.
void TutorialManager::PayNewbieAward() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    Design("tutorial_step_4_1");
    gc->userProfiles.gold += kNewbieGold;
    gc->userProfiles.dmgStone += kNewbieStones;
    gc->SaveUserProfiles();
    EnterNextTutorial(4);
    PlaySound(kAwardSound);
    if (PlayerGetAssetDisplay* popUp = PlayerGetAssetDisplay::Find()) {
        AwardsForPlayer bundle;
        bundle.Add(AwardsForPlayer::AwardItem::coin, kNewbieGold)
            .Add(AwardsForPlayer::AwardItem::greenStone, kNewbieStones);
        popUp->SetActive()->SetAwardsContent(bundle)->SetContentsImageInfo()->SetTextDisplay(kAwardTitle)->SetFly(false)->Wait();
    }
    if (GameUIController* menu = GameUIController::Instance.get()) menu->RefreshUserInfo();
}

void TutorialManager::SceneStart(Scene scene) {
    ApplySkipSwitches();
    if (scene == Scene::Battle && Value() == 0) Design("tutorial_step_1_1");
}

void TutorialManager::Poll(Scene scene) {
    RunFlags& f = Flags();
    const int value = Value();
    const Stage stage = CurrentStage(scene);
    GameContext* gc = GameContext::Instance();
    if (scene == Scene::MainMenu) {
        switch (value) {
            case 1:
            case 5:
                // Into level 1, then into level 2: the tap on the fight button hands over.
                IsGuideRun = true;
                HookFightButton(value == 1 ? 2 : 6);
                break;
            case 3:
                if (stage == Stage::ChooseLevel && !f.newbieAward) {
                    f.newbieAward = true;
                    PayNewbieAward();
                }
                break;
            case 4:
                // The first upgrade (or a tap refused for want of stones) ends the chapter.
                if (!f.upgrade) {
                    f.upgrade = true;
                    IsGuideRun = true;
                    Design("tutorial_step_4_3");
                    PlayerAttributeContentCtr::lastStepTutorial = [] {
                        if (Value() != 4) return;
                        Design("tutorial_step_4_5");
                        EnterNextTutorial(5);
                    };
                }
                break;
            case 6:
                if (stage == Stage::ChooseLevel && !f.unlockSuperShot && gc &&
                    gc->userProfiles.curLevelIndex > gc->UnlockMagicSkillLevel) {
                    f.unlockSuperShot = true;
                    EnterNextTutorial(7);
                    ShowUnlockBanner("ui_skill_super");
                }
                break;
            case 8:
                if (stage == Stage::ChooseLevel && !f.unlockSpell &&
                    PlayerPrefs::GetString(kLevel10Key) == "Passed") {
                    f.unlockSpell = true;
                    EnterNextTutorial(9);
                    ShowUnlockBanner("ui_skill_spell");
                }
                break;
            default:
                break;
        }
        return;
    }
}

namespace {
// The tutorial answers; the quests keep the rest.
class TutorialQuestServices : public QuestServices {
public:
    explicit TutorialQuestServices(QuestServices* quests) : quests_(quests) {}

    void addDayTask(int taskId, int value) override { quests().addDayTask(taskId, value); }
    void setDayTask(int taskId, int value) override { quests().setDayTask(taskId, value); }
    int DailyActivityPoints() override { return quests().DailyActivityPoints(); }
    int MilestoneRewardState(int milestone) override { return quests().MilestoneRewardState(milestone); }
    bool isShowComic(int comicId, ComicType type) override { return quests().isShowComic(comicId, type); }
    void showComic(int comicId, ComicType type, bool isTujian) override { quests().showComic(comicId, type, isTujian); }
    std::optional<NewEnemyData> getTujianData(int mobId, int lanId) override { return quests().getTujianData(mobId, lanId); }

    bool IsPrimeTutorial() override { return TutorialManager::IsPrimeTutorial(); }
    bool TutorialEnd() override { return TutorialManager::TutorialEnd(); }
    bool HasTutorialThisLevel() override {
        TutorialStepExecuter* here = TutorialStepExecuter::Current.get();
        GuideTipsCtr* guide = here ? here->guide.get() : nullptr;
        return guide && guide->MaskShown();
    }
    int TutorialValue() override { return TutorialManager::Value(); }
    void EnterNextTutorial(int chapter, int classStep) override { TutorialManager::EnterNextTutorial(classStep); }
    void ReloadTutorialLanguage() override {
        if (TutorialStepExecuter* here = TutorialStepExecuter::Current.get())
            if (GuideTipsCtr* guide = here->guide.get()) guide->ReloadLanguage();
    }

private:
    QuestServices& quests() { return quests_ ? *quests_ : fallback_; }
    QuestServices* quests_;
    QuestServices fallback_;
};
}  // namespace

void InstallTutorialServices() {
    static TutorialQuestServices* tutorial = nullptr;
    QuestServices* previous = QuestServices::Registered() ? &QuestServices::Get() : nullptr;
    if (tutorial && previous == tutorial) return;  // installed already
    delete tutorial;
    tutorial = new TutorialQuestServices(previous);
    QuestServices::Register(tutorial);
}

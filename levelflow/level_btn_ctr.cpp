/*
 * Draws a map button from the shared star results and turns a tap into the level to play. Setup
 * works out the level from the hierarchy, reads its result, then draws in layers: locked or
 * unlocked look, frontier look over it, chest look last. It runs from Start, and from the Check
 * coroutine that each enabling starts; levelBtnsInitFinish tells Check when it may redraw.
 * ClickButton relies on the buttonIndex, isPassed and panel that Setup stored.
 */
#include "levelflow/level_btn_ctr.h"

#include "core/levels/chest_mob_mgr.h"

#include "core/contracts/quest_services.h"

#include "core/sounds/audio_manager.h"
#include "core/backkey/escape_key_ctr.h"
#include "core/context/game_context.h"
#include "core/levels/level_data_formater.h"
#include "core/levels/lv_item.h"
#include "levelflow/game_data_cache.h"
#include "levelflow/select_skill_panel.h"
#include "levelflow/star_level_ctr.h"
#include "levelflow/treasure_chest_state_ctr.h"
#include "levelflow/unlock_new_level_spine.h"
#include "core/contracts/game_info.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
constexpr int kClickSound = 0;

void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}

void SetLabel(const Ref<Text>& t, const std::string& s) {
    if (Text* label = t.get()) label->text = s;
}

Image* ImageOf(const Ref<GameObject>& g) { return g ? g->GetComponent<Image>() : nullptr; }
}  // namespace

int LevelBtnCtr::ButtonIndex() const {
    // Sibling 0 of chapter 0 is level 1, and sibling 24 of chapter 1 is 24 + 25 + 1 = 50.
    // Reordering the siblings therefore changes which level each button plays.
    return transform()->GetSiblingIndex() + GameInfo::ChapterID * kLevelsPerChapter + 1;
}

std::optional<StarFlags> LevelBtnCtr::CachedResult(int level) {
    // The first button to ask fills the cache for the others. Without a context it stays unset, so
    // a later call tries again.
    if (!GameDataCache::LevelResult) {
        GameContext* gc = GameContext::Instance();
        if (!gc) return std::nullopt;
        GameDataCache::LevelResult = gc->GetLevelResult();
    }
    const GameDataCache::Results& all = *GameDataCache::LevelResult;
    // A level past the end of the stored string has not been reached.
    if (level < 0 || size_t(level) >= all.size()) return std::nullopt;
    return all[size_t(level)];
}

// Only the presence of flags counts: a level whose flags are all false is still unlocked.
bool LevelBtnCtr::IsPass() const { return CachedResult(ButtonIndex()).has_value(); }

bool LevelBtnCtr::IsChooseLevel() const {
    GameContext* gc = GameContext::Instance();
    return gc && ButtonIndex() == gc->userProfiles.curLevelIndex;
}

void LevelBtnCtr::Start() { Setup(); }

void LevelBtnCtr::OnEnable() { check = StartCoroutine(Check()); }

void LevelBtnCtr::OnDisable() { levelBtnsInitFinish = true; }

Routine LevelBtnCtr::Check() {
    while (true) {
        // Waiting before the first test puts the redraw at least one frame after enabling.
        co_await NextFrame{};
        // The flag is raised by Start's Setup on the first showing and by OnDisable on later ones,
        // so Check does not draw ahead of the first Setup.
        if (levelBtnsInitFinish) {
            Setup();
            // Setup raises the flag itself, so it can only be lowered afterwards.
            levelBtnsInitFinish = false;
            co_return;
        }
    }
}

void LevelBtnCtr::Setup() {
    buttonIndex = ButtonIndex();
    if (GameDataCache* cache = GameDataCache::Instance.get()) skillSelectPanel = cache->skillPanel;
    // Setup runs repeatedly; without the clear each star control would be listed again on every
    // redraw.
    starLevelCtrs.clear();
    for (StarLevelCtr* s : GetComponentsInChildren<StarLevelCtr>(true)) starLevelCtrs.emplace_back(s);
    levelID = buttonIndex;
    score = CachedResult(levelID);
    temp = CachedResult(levelID - 1);
    isPassed = IsPass();
    // The boss look follows the level table, whichever chapter the buttons show.
    if (GameContext* gc = GameContext::instance.get())
        if (LevelDataFormater* tables = gc->levelDataFormater.get())
            if (const LvItem* row = tables->GetLvItem(buttonIndex)) IsBossLevel = row->HoldsAny(bossIds);
    InitButtonState(buttonIndex, isPassed, score, IsChooseLevel());

    // The parents switch the whole boss or normal group, which is why the state methods can set
    // both kinds alike without asking which one this level is.
    if (BossButton && BossButton->transform()->parent())
        BossButton->transform()->parent()->gameObject()->SetActive(IsBossLevel);
    if (NormalButton && NormalButton->transform()->parent())
        NormalButton->transform()->parent()->gameObject()->SetActive(!IsBossLevel);

    // Without a context or chest manager the state stays 0 and the button takes the normal look.
    int chest = 0;
    if (GameContext* gc = GameContext::instance.get())
        if (ChestMobMgr* chests = gc->chestMgr.get()) chest = chests->GetLevelChestState(buttonIndex);
    if (TreasureChestStateCtr* c = GetComponentInChildren<TreasureChestStateCtr>(true)) c->SetChestState(chest);
    // This has to follow InitButtonState: on the frontier level ThisButton has just shown
    // PlayingNormal, and a chest level swaps it for PlayingHard.
    if (chest != 0) SetToHardLevel();
    else SetToNormal();
    levelBtnsInitFinish = true;
}

void LevelBtnCtr::InitButtonState(int index, bool passed, const std::optional<StarFlags>& stars, bool choosingLevel) {
    SetButtonLevelIndex(index, false);
    SetButtonState(passed, choosingLevel);
    SetButtonScore(stars);
}

void LevelBtnCtr::SetButtonLevelIndex(int, bool) {
    // The label is the place within the chapter, not the level: level 27 is sibling 1 of chapter 1
    // and reads 2. Both parameters are ignored.
    std::string n = std::to_string(transform()->GetSiblingIndex() + 1);
    SetLabel(LevelNumText, n);
    for (const Ref<Text>* t : {&LevelNumTextBoss, &LevelNumTextLocked, &LevelNumTextPlaying, &LevelNumTextBaoXiangPlaying})
        SetLabel(*t, n);
}

void LevelBtnCtr::SetButtonState(bool passed, bool isChoosing) {
    Show(NormalButton, !passed);
    Show(BossButton, !passed);
    Show(NormalButtonPassed, passed);
    Show(BossButtonPassed, passed);
    SetNativeSize({NormalButton.get(), BossButton.get(), NormalButtonPassed.get(), BossButtonPassed.get()});
    // The frontier look comes last because it hides the looks switched on above.
    ThisButton(isChoosing);
}

void LevelBtnCtr::ThisButton(bool isChoosing) {
    Show(PlayingBoss, isChoosing);
    Show(PlayingNormal, isChoosing);
    SetNativeSize({PlayingBoss.get(), PlayingNormal.get()});
    if (!isChoosing) return;
    // The frontier look stands in for all four state looks, whether or not the level is passed.
    SetActive(false, {NormalButton.get(), BossButton.get(), NormalButtonPassed.get(), BossButtonPassed.get()});
    for (UnlockNewLevelSpine* u : GetComponentsInChildren<UnlockNewLevelSpine>(true)) u->ShowUnlock();
}

void LevelBtnCtr::SetButtonScore(const std::optional<StarFlags>& stars) {
    for (const Ref<StarLevelCtr>& s : starLevelCtrs)
        if (s) s->SetScore(stars);
}

void LevelBtnCtr::SetToHardLevel() {
    for (const Ref<GameObject>* g : {&NormalButton, &NormalButtonPassed}) {
        // On a chest level the button's own image gives way to its child named "Image";
        // SetToNormal reverses this, since the same button may show another level after a chapter
        // switch.
        if (Image* img = ImageOf(*g)) img->SetEnabled(false);
        if (*g)
            if (Transform* child = (*g)->transform()->Find("Image")) child->gameObject()->SetActive(true);
    }
    if (Text* t = LevelNumTextLocked.get()) {
        t->color = Color::white();
        if (Outline* o = t->GetComponent<Outline>()) o->SetEnabled(true);
    }
    if (IsChooseLevel()) {
        Show(PlayingNormal, false);
        Show(PlayingHard, true);
    }
}

void LevelBtnCtr::SetToNormal() {
    for (const Ref<GameObject>* g : {&NormalButton, &NormalButtonPassed}) {
        if (Image* img = ImageOf(*g)) img->SetEnabled(true);
        if (*g)
            if (Transform* child = (*g)->transform()->Find("Image")) child->gameObject()->SetActive(false);
    }
    if (IsChooseLevel()) {
        Show(PlayingNormal, true);
        Show(PlayingHard, false);
    }
}

void LevelBtnCtr::SetNativeSize(const std::vector<GameObject*>& images) {
    // Unset objects, and images without a sprite to take a size from, are skipped.
    for (GameObject* g : images)
        if (g)
            if (Image* img = g->GetComponent<Image>(); img && img->sprite) img->SetNativeSize();
}

void LevelBtnCtr::SetActive(bool active, const std::vector<GameObject*>& objects) {
    for (GameObject* g : objects)
        if (g) g->SetActive(active);
}

void LevelBtnCtr::ClearGameScoreCache() { GameDataCache::LevelResult.reset(); }

void LevelBtnCtr::ClickButton() {
    // A locked level is answered by the button's ClickShake.
    if (!isPassed) return;
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    AudioManager::Instance()->Play(kClickSound);
    Log::Info("这是第" + std::to_string(buttonIndex) + "关");
    // LevelProgression::Send reads this index to report the level being played.
    gc->userProfiles.curGameLevelIndex = buttonIndex;
    GameObject* panel = skillSelectPanel.get();
    if (!panel) {
        Log::Error("level button: no before-fight panel in the scene");
        return;
    }
    panel->SetActive(true);
    // While a tutorial is present for this level, no back key action is registered to close the
    // panel.
    bool tutorialOnScreen = QuestServices::Get().HasTutorialThisLevel();
    if (!tutorialOnScreen) {
        // The action holds a Ref and tests it when it runs, so it does not depend on the panel
        // still existing then.
        Ref<GameObject> p(panel);
        EscapeKeyCtr::Instance()->AddDirections([p] {
            if (GameObject* g = p.get()) g->SetActive(false);
        }, panel);
    }
    if (SelectSkillPanel* s = panel->GetComponent<SelectSkillPanel>()) s->InitPanel(buttonIndex);
    int chapter = GameContext::GetChapter(levelID);
    // LevelMapScroll_zarn reads this key to centre the chapter's map. A tap that found no panel
    // has already returned and leaves the stored level unchanged.
    PlayerPrefs::SetInt(CURRENT_PLAYING_CHAPTER + std::to_string(chapter), levelID);
    Log::Info("<color=green>当前的章节==" + std::to_string(chapter) + ",当前的关卡==" +
              std::to_string(levelID % kLevelsPerChapter + 1) + "</color>");
}

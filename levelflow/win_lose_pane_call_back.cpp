/*
 * Runs the end-of-battle panel; PanelID makes the component a win or a lose panel. Open stores the
 * result and works through timed tweens: a win passes from the celebration to OpenWinUI, the stars
 * and the buttons, a loss through the revive window to the lose panel. The battle has already
 * credited the reward, so lastAward serves the display and the advert's top-up. On the win panel,
 * leaving and replaying wait for the top bar to roll, whose end runs AllFlyingAssetFinished.
 * hasClickExit lets one way out through at a time.
 */
#include "levelflow/win_lose_pane_call_back.h"

#include <algorithm>
#include <cstdlib>

#include "core/flow/game_state_viewer.h"
#include "core/sounds/audio_manager.h"
#include "core/backkey/escape_key_ctr.h"
#include "core/context/game_context.h"
#include "core/records/balance.h"
#include "core/levels/lv_item.h"
#include "core/sounds/sound_manager.h"
#include "levelflow/enter_game_tip.h"
#include "battle/turn_loop.h"
#include "core/contracts/quest_services.h"
#include "core/contracts/store_services.h"
#include "core/util/ui_helpers.h"
#include "levelflow/battle_ui/before_fighting_ui.h"
#include "levelflow/level_progression.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_analytics.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "core/contracts/i_ad_mgr.h"
#include "core/contracts/back2_shop.h"
#include "core/levels/level_data_formater.h"
#include "core/services/adjust_tool.h"
#include "core/time/time_scale_holds.h"
#include "levelflow/ad_buttons/win_interface_ad_btn_ctr.h"
#include "levelflow/pause/battle_pause_button.h"
#include "levelflow/revive/resurrect_game_obj_ctr.h"
#include "levelflow/win_stars/win_stars.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/resources.h"
#include "platform/ui/button.h"

using namespace qv;

namespace {
constexpr int kClickSound = 0;

bool PrimeTutorial() { return QuestServices::Get().IsPrimeTutorial(); }

void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}

void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* label = t.get()) label->text = s;
}

// Reads the number a label shows, as the start of a roll. Empty text, text that does not begin
// with a number and a number too large for int all give 0; "12 / 30" gives 12.
int ParseShown(const Text* t) {
    if (!t) return 0;
    try {
        return t->text.empty() ? 0 : std::stoi(t->text);
    } catch (...) {
        return 0;
    }
}

// Per field, at least what was credited before.
AchievementReward FieldMax(const AchievementReward& a, const AchievementReward& b) {
    AchievementReward r;
    r.goldReward = std::max(a.goldReward, b.goldReward);
    r.magicStoneReward = std::max(a.magicStoneReward, b.magicStoneReward);
    r.staminaReward = std::max(a.staminaReward, b.staminaReward);
    r.diamondReward = std::max(a.diamondReward, b.diamondReward);
    r.bookPageReward = std::max(a.bookPageReward, b.bookPageReward);
    r.hpStone = std::max(a.hpStone, b.hpStone);
    r.dmgStone = std::max(a.dmgStone, b.dmgStone);
    r.effectStone = std::max(a.effectStone, b.effectStone);
    return r;
}

// A field goes below zero where b is the larger. The advert's top-up avoids that by first raising
// its total with FieldMax to at least what it subtracts.
AchievementReward Minus(const AchievementReward& a, const AchievementReward& b) {
    AchievementReward r;
    r.goldReward = a.goldReward - b.goldReward;
    r.magicStoneReward = a.magicStoneReward - b.magicStoneReward;
    r.staminaReward = a.staminaReward - b.staminaReward;
    r.diamondReward = a.diamondReward - b.diamondReward;
    r.bookPageReward = a.bookPageReward - b.bookPageReward;
    r.hpStone = a.hpStone - b.hpStone;
    r.dmgStone = a.dmgStone - b.dmgStone;
    r.effectStone = a.effectStone - b.effectStone;
    return r;
}
}  // namespace

// ---- values ----

bool WinLosePaneCallBack::IsInfiniteStamina() const {
    GameContext* gc = GameContext::Instance();
    // Only the value 1 means unlimited; without a context the stamina counts as limited.
    return gc && gc->userProfiles.isInfinitePower == 1;
}

int WinLosePaneCallBack::GetCurrentLevelNeededStamina() const {
    GameContext* gc = GameContext::Instance();
    // The cost is that of the level selected in the context; no context or no row for the level
    // gives 0.
    LvItem* row = gc ? gc->GetSelectedLevelData() : nullptr;
    return row ? row->stamina : 0;
}

// ---- lifecycle ----

void WinLosePaneCallBack::Awake() {
    // Win and lose panels both take Instance, so the last one to wake holds it. That is why
    // OnDestroy clears it only when it still points at this panel.
    Instance = this;
    hasClickExit = false;
    WireTopBar();
}

void WinLosePaneCallBack::WireTopBar() {
    SetTopBarAssetValue();
    // The listeners hold a Ref and test it on the click, as the panel may be gone by then. The
    // stamina button plays its click here because OpenBuyHpPanel is also reached from a refused
    // replay, which has already clicked.
    Ref<WinLosePaneCallBack> self(this);
    if (Button* b = addHpBtn.get())
        b->onClick.AddListener([self] {
            AudioManager::Instance()->Play(kClickSound);
            if (WinLosePaneCallBack* p = self.get()) p->OpenBuyHpPanel();
        });
    if (Button* b = addCoinBtn.get())
        b->onClick.AddListener([self] {
            if (WinLosePaneCallBack* p = self.get()) p->GoToStore(false);
        });
    if (Button* b = addDiamondBtn.get())
        b->onClick.AddListener([self] {
            if (WinLosePaneCallBack* p = self.get()) p->GoToStore(true);
        });
}

void WinLosePaneCallBack::GoToStore(bool diamonds) {
    AudioManager::Instance()->Play(kClickSound);
    // One way out of the panel: a store trip after a leave or a replay was chosen is none.
    if (hasClickExit) return;
    hasClickExit = true;
    (diamonds ? Back2Shop::gotoDiamondShop : Back2Shop::gotoCoinShop) = true;
    // The shop flag raised above tells the next scene which shop is wanted. The time holds are
    // released before the load, so that a stopped clock is not carried out of the battle.
    GameContext::enterGame = false;
    TimeScaleHolds::ReleaseAll();
    SceneManager::LoadScene(kLoadingScene);
}

void WinLosePaneCallBack::Start() {
    // Both panels wait hidden for the end of the battle.
    gameObject()->SetActive(false);
    // Replay and confirm stay hidden until PopOutButtons knows the star count. In the prime
    // tutorial the dim is active but fully transparent; its colour is remembered first, for
    // WinPanelOutSomeObjects to put back.
    if (PanelID == kWinPanel) {
        Show(replayBtn, false);
        Show(confirmBtn, false);
        if (PrimeTutorial()) {
            Show(TutorialBlack, true);
            if (Image* img = TutorialBlack ? TutorialBlack->GetComponent<Image>() : nullptr) {
                blackPanelColor = img->color;
                img->color.a = 0;
            }
        } else {
            Show(TutorialBlack, false);
        }
    }
    staminaNeed = GetCurrentLevelNeededStamina();
    SetText(ReplayNeed, std::to_string(staminaNeed));
    SetText(NextNeed, std::to_string(staminaNeed));
}

void WinLosePaneCallBack::OnDestroy() {
    StopAllCoroutines();
    // Completing the running tweens gives the music back at once.
    Tween::Kill(this, true);
    if (Instance.get() == this) Instance.reset();
}

// ---- opening ----

void WinLosePaneCallBack::OpenLoseScreen() {
    // The panel is looked up when the banner has finished, not when it starts. The search takes in
    // inactive objects because a lose panel hides itself in Start; if there are several, the last
    // one found is opened.
    auto openPanel = [] {
        WinLosePaneCallBack* last = nullptr;
        for (WinLosePaneCallBack* p : qv::FindObjectsOfType<WinLosePaneCallBack>(true))
            if (p->PanelID == kLosePanel) last = p;
        if (!last) {
            qv::Log::Warning("GameUITool::OpenLose: no lose panel in this scene");
            return;
        }
        last->OpenLose();
        last->PopOutObjects();
    };
    if (BeforeFightingUI* banner = qv::FindObjectOfType<BeforeFightingUI>(true)) {
        banner->ShowGameEnd(openPanel);
    } else {
        qv::Log::Warning("GameUITool::OpenLose: no end banner in this scene; the lose panel opens at once");
        openPanel();
    }
}

void WinLosePaneCallBack::Open(const EndOfBattle& result) {
    // Stored before anything is scheduled, because the delayed steps read the stars and the reward
    // from it long after this call has returned.
    result_ = result;
    if (TestGameManager* gm = TestGameManager::instance.get()) gm->isInteractable = false;
    BattleScreen::Get().SetShotCountText("");
    if (BeforeFightingUI* banner = qv::FindObjectOfType<BeforeFightingUI>(true)) banner->ShowGameEnd(nullptr);
    // A lost battle never counts as a win: the tutorial hands over only from the win panel,
    // and the lose panel always goes the lose way.
    if (PanelID == kWinPanel) {
        TutorialHandOver();
        PlayWinAnimation();
        return;
    }
    // No pause while the hero lies down; a revive gives the button back.
    if (BattlePauseButton* pause = BattlePauseButton::instance.get()) pause->SetActive(false);
    Ref<WinLosePaneCallBack> self(this);
    // Having the panel as its target ties the wait to it, so the Kill in OnDestroy can find the
    // sequence.
    Tween::NewSequence()
        .AppendInterval(kReviveDelay)
        .AppendCallback([self] {
            if (WinLosePaneCallBack* p = self.get()) p->OpenResurrection();
        })
        .SetTarget(this);
}

// Hands over at most one tutorial per win. A missing TUTORIAL1 reads as 0, so the first win takes
// that branch and writes 1; a later win can use up TUTORIAL_CLASS3 by turning 1 into -1. The mark
// is written before the service is called, so the same hand-over does not come again.
bool WinLosePaneCallBack::TutorialHandOver() {
    if (PlayerPrefs::GetInt(TUTORIAL1, 0) == 0) {
        PlayerPrefs::SetInt(TUTORIAL1, 1);
        QuestServices::Get().EnterNextTutorial(2, 1);
        return true;
    }
    if (PlayerPrefs::GetInt(TUTORIAL_CLASS3, 0) == 1) {
        PlayerPrefs::SetInt(TUTORIAL_CLASS3, -1);
        QuestServices::Get().EnterNextTutorial(4, 3);
        return true;
    }
    return false;
}

void WinLosePaneCallBack::OpenResurrection() {
    // The revive window opens the lose panel itself when the player declines; without one
    // the lose panel comes at once.
    const Prefab* window = Resources::Load(ResurrectGameObjCtr::kTemplate);
    GameObject* location = GameObject::Find(ResurrectGameObjCtr::kLocation);
    if (!window || !location) {
        Log::Warning("revive: no template \"Resurrection\" or no \"ResurrectLocation\" in this scene; the lose panel opens");
        OpenLose();
        PopOutObjects();
        return;
    }
    // The battle waits on the player's choice; the back key is heard again (it declines).
    SetBattleStateWaiting();
    // The copy is switched on explicitly, since the template may be stored inactive.
    GameObject* made = Instantiate(window, location->transform());
    made->SetActive(true);
    ResurrectGameObjCtr* ctr = made->GetComponent<ResurrectGameObjCtr>();
    Ref<ResurrectGameObjCtr> ref(ctr);
    // Tied to the window: once it has closed in another way, the entry is dropped.
    if (ctr)
        EscapeKeyCtr::Instance()->AddDirections([ref] {
            if (ResurrectGameObjCtr* w = ref.get()) w->EscapeKeyClose();
        }, ctr);
}

// ---- the win ----

void WinLosePaneCallBack::PlayWinAnimation() {
    if (BattlePauseButton* pause = BattlePauseButton::instance.get()) pause->SetActive(false);
    GameContext::WinGameOnTheLastOne = true;
    Ref<WinLosePaneCallBack> self(this);
    // The two steps share this holder: the first finds the celebration and switches it on, the
    // second switches off that same object without a new search. With no celebration in the scene,
    // the panel still waits out kCelebrationTime.
    auto celebration = std::make_shared<Ref<WinSpineAnimation>>();
    Tween::NewSequence()
        .AppendInterval(kCelebrationDelay)
        .AppendCallback([self, celebration] {
            WinLosePaneCallBack* p = self.get();
            if (!p) return;
            *celebration = qv::FindObjectOfType<WinSpineAnimation>(true);
            // The celebration starts the win song; without one the panel starts it.
            if (WinSpineAnimation* c = celebration->get()) c->SetActive(true);
            else p->PlaySongOfWin();
        })
        .AppendInterval(kCelebrationTime)
        .AppendCallback([self, celebration] {
            if (WinSpineAnimation* c = celebration->get()) c->SetActive(false);
            if (WinLosePaneCallBack* p = self.get()) p->OpenWinUI();
        })
        .SetTarget(this);
}

GameObject* WinLosePaneCallBack::MusicObject() { return GameObject::FindWithTag("MainCamera"); }

void WinLosePaneCallBack::PlaySongOfWin() {
    Ref<AudioSource> music;
    if (GameObject* cam = MusicObject()) music = cam->GetComponent<AudioSource>();
    if (music) music->Pause();
    int dummy = 0;
    // The tween is only a timer: its getter gives 0, its setter does nothing, and its end lets the
    // music go on. With the panel as its target, OnDestroy can complete it early.
    Tween::ToInt([dummy] { return dummy; }, [](int) {}, 1, kWinSongWait)
        .OnComplete([music] {
            if (AudioSource* m = music.get()) m->UnPause();
        })
        .SetTarget(this);
    if (SoundManager* s = SoundManager::instance.get()) s->PlayAt(Vector3{0, 0, 0}, openSound, true);
}

void WinLosePaneCallBack::OpenWinUI() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    gameObject()->SetActive(true);
    // credited_ keeps a second opening from setting lastAward back to the battle's reward after
    // the advert has raised it. This has to come before SetTopBarAssetValue, which subtracts
    // lastAward to show the balance from before the win.
    if (result_.isWin && !credited_) {
        credited_ = true;
        lastAward = result_.finalReward;
    }
    SetTopBarAssetValue();
    InitADButton(gameObject());
    if (!IsInfiniteStamina()) BackStaminaToPlayer(GetCurrentLevelNeededStamina());
    // The stars are put out first and SetScore lights the earned ones, so none is left over from
    // the scene or an earlier opening.
    if (Transform* stars = objStars.get())
        for (Transform* c : stars->children()) c->gameObject()->SetActive(false);
    PopOutObjects();

    // Kept in the panel because PopOutButtons needs the count only after the star animation.
    star = result_.starCount;
    if (result_.isWin) {
        SetScore(star, result_.stars);
        // The battle credited and saved the reward with the stars at the win; the panel
        // only shows it.
        SetAwardDetail(*lastAward);
        if (IAdMgr* ads = gc->admgr; ads && ads->IsInterstitialAdAvailable()) ads->PlayInterstitialAd();
    }
    starRoutine_ = StartCoroutine(PlayAnimation(result_.stars));
    if (gc->userProfiles.curGameLevelIndex == gc->UnlockSpellLevel) PlayerPrefs::SetString(LEVEL10, "Passed");
    Show(piggybankicon, false);
    // Invoke finds ShowPiggy by its name, so renaming the method means changing this string too.
    // Until then the icon stays hidden.
    Invoke("ShowPiggy", kPiggyDelay);
    LevelProgression::Send(ProgressionStatus::Complete);
}

// Called for limited stamina, after OpenWinUI has tested the context. The cost goes into the log
// line and nowhere else.
void WinLosePaneCallBack::BackStaminaToPlayer(int cost) {
    // The win gives no stamina back: the level's cost stays paid. What the log says is what
    // the store holds.
    GameContext* gc = GameContext::Instance();
    Log::Info("返还体力:0 (cost " + std::to_string(cost) + " kept)");
    gc->SaveAll();
    SetText(staminaTextTop, std::to_string(gc->userProfiles.stamina));
}

void WinLosePaneCallBack::SetAwardDetail(const AchievementReward& r) {
    UIHelpers::RollingNumber(detail.diamond.get(), r.diamondReward);
    UIHelpers::RollingNumber(detail.coin.get(), r.goldReward);
    UIHelpers::RollingNumber(detail.greenStone.get(), r.dmgStone);
    UIHelpers::RollingNumber(detail.yellowStone.get(), r.hpStone);
    UIHelpers::RollingNumber(detail.purpleStone.get(), r.effectStone);
    SetText(detail.book, "+" + std::to_string(r.bookPageReward));
    // The order must match contentElements: diamonds, gold, book pages, dmgStone, hpStone,
    // effectStone. If only one of the two is changed, an amount of 0 hides the wrong row.
    int amounts[6] = {r.diamondReward, r.goldReward, r.bookPageReward, r.dmgStone, r.hpStone, r.effectStone};
    for (int i = 0; i < 6; ++i) ControlContentElements(amounts[i], i);
}

void WinLosePaneCallBack::ControlContentElements(int amount, int index) {
    // A panel may have fewer than six rows, and an index past the end is skipped. The negative
    // test comes first, because the cast to size_t would turn -1 into a huge number.
    if (index < 0 || size_t(index) >= contentElements.size()) return;
    Show(contentElements[size_t(index)], amount != 0);
}

void WinLosePaneCallBack::SetScore(int count, const StarFlags& flags) {
    // The tips show which conditions were met, while the star row shows only how many: a count of
    // 2 lights children 0 and 1 whatever the flags are.
    for (EnterGameTip* tip : GetComponentsInChildren<EnterGameTip>(true)) tip->SetBg_Spot_Star(tip->orderID, flags);
    // With the star skeleton the stars land one by one as it plays.
    if (GetComponentInChildren<GameWinStarSpineCtr>(true)) return;
    if (Transform* stars = objStars.get())
        for (int i = 0; i < stars->childCount(); ++i) stars->GetChild(i)->gameObject()->SetActive(i < count);
}

// flags is a copy because the routine sleeps between its steps, when a reference to the caller's
// argument might no longer be valid.
Routine WinLosePaneCallBack::PlayAnimation(StarFlags flags) {
    co_await WaitForSeconds{kStarDelay};
    // The buttons come when the star skeleton's pop-out ends.
    if (GameWinStarSpineCtr* stars = GetComponentInChildren<GameWinStarSpineCtr>(true)) {
        stars->PlayStarAnimation(flags);
        co_await WaitForSeconds{kStarTail};
        co_return;
    }
    // Without the star skeleton the buttons come when its animation would have ended.
    co_await WaitForSeconds{kStarTail};
    WinPanelOutSomeObjects();
}

void WinLosePaneCallBack::ShowPiggy() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    StoreServices& store = StoreServices::Get();
    store.ShowPiggyBankIcon(piggybankicon.get());
    UserProfiles& p = gc->userProfiles;
    // The level just played and the player's own progress must both have reached UnlockPiggy, so
    // replaying an earlier level puts nothing into the bank.
    if (p.curGameLevelIndex < gc->UnlockPiggy || p.curLevelIndex < gc->UnlockPiggy) return;
    // -1 stands for no piggy bank yet: such a win offers one and starts it at 0, and gems go in
    // from the next win on. A count that reaches the maximum is cut back to it before the save.
    if (p.piggyBankGem != -1) {
        Credit(p.piggyBankGem, kPiggyGain);
        if (float(p.piggyBankGem) >= store.PiggyMaxValue()) {
            p.piggyBankGem = int(store.PiggyMaxValue());
            store.ShowPiggyPanel();
        }
        gc->SaveAll();
        Show(piggybankicon, true);
        return;
    }
    store.ShowGetPiggyPanel();
    p.piggyBankGem = 0;
    // Stored at once: a new piggy bank is not lost to a quit before the next save.
    gc->SaveUserProfiles();
}

void WinLosePaneCallBack::WinPanelOutSomeObjects() {
    // A tutorial loss ends here without buttons. A tutorial win gets its dim back and goes on to
    // the ordinary buttons below, so the order of siblings is settled before confirm appears.
    if (PrimeTutorial()) {
        if (PanelID == kLosePanel) {
            SetBattleStateWaiting();
            return;
        }
        if (TutorialBlack) {
            if (Image* img = TutorialBlack->GetComponent<Image>()) img->color = blackPanelColor;
            // The dim darkens the panel, never the button the hand points at.
            TutorialBlack->transform()->SetAsLastSibling();
            if (confirmBtn) confirmBtn->transform()->SetAsLastSibling();
        }
        // The hand points at the confirm button, which the buttons' step below shows.
        ActiveThumb();
        PushExit();
    }
    if (PanelID == kWinPanel) PopOutButtons(star);
    SetBattleStateWaiting();
}

void WinLosePaneCallBack::PopOutButtons(int stars) {
    PushExit();
    // One star offers replay and confirm. Two offer confirm, the gold advert and the third-star
    // advert, as far as these can play. Three offer confirm and the gold advert. A used advert
    // button stays whatever the count.
    Show(replayBtn, stars == 1);
    Show(confirmBtn, true);
    // A used advert button stays in sight, greyed; one that could not play is not offered.
    if (WinInterfaceGoldBtn* gold = goldRwdBtn.get())
        gold->gameObject()->SetActive(gold->Used() || (stars != 1 && gold->CanWatch()));
    if (WinInterface3StarBtn* third = starRwdBtn.get()) {
        GameContext* gc = GameContext::Instance();
        IAdMgr* ads = gc ? gc->admgr : nullptr;
        third->gameObject()->SetActive(third->Used() || (stars == 2 && ads && ads->IsStarAdReady()));
    }
}

void WinLosePaneCallBack::ActiveThumb() {
    Show(thumb, true);
    GameAnalytics::Get().DesignEvent("tutorial_step_1_6");
}

void WinLosePaneCallBack::PushExit() {
    Ref<WinLosePaneCallBack> self(this);
    // One leave entry per panel, however often the buttons' step runs.
    EscapeKeyCtr::Instance()->RemoveDirections(this);
    EscapeKeyCtr::Instance()->AddDirections([self] {
        if (WinLosePaneCallBack* p = self.get()) p->Exit();
    }, this);
}

void WinLosePaneCallBack::SetBattleStateWaiting() { GameStateViewer::Instance()->gameState = GameState::WaitingBack2MainMenu; }

// ---- the loss ----

WinLosePaneCallBack* WinLosePaneCallBack::OpenLose() {
    // Shows the loss with no reward: lastAward is set only on the win's path, so the top bar shows
    // the plain balances here.
    GameContext::WinGameOnTheLastOne = false;
    if (BattlePauseButton* pause = BattlePauseButton::instance.get()) pause->SetActive(false);
    gameObject()->SetActive(true);
    // The back key can leave a lost battle at once, where the win panel adds this entry only with
    // its buttons.
    PushExit();
    SetTopBarAssetValue();
    // The star conditions, all dark: a lost battle earns none.
    for (EnterGameTip* tip : GetComponentsInChildren<EnterGameTip>(true)) tip->SetBg_Spot_Star(tip->orderID, std::nullopt);
    if (SoundManager* s = SoundManager::instance.get()) s->PlayAt(Vector3{0, 0, 0}, openSound, true);
    Ref<AudioSource> music;
    if (GameObject* cam = MusicObject()) music = cam->GetComponent<AudioSource>();
    if (AudioSource* m = music.get()) {
        // The music is muted here and not paused: it runs on in silence and returns at the
        // remembered volume when the timer tween ends.
        float volume = m->volume();
        m->SetVolume(0);
        int dummy = 0;
        Tween::ToInt([dummy] { return dummy; }, [](int) {}, 1, kLoseMusicWait)
            .OnComplete([music, volume] {
                if (AudioSource* src = music.get()) src->SetVolume(volume);
            })
            .SetTarget(this);
    }
    SetBattleStateWaiting();
    LevelProgression::Send(ProgressionStatus::Fail);
    return this;
}

void WinLosePaneCallBack::PopOutObjects() {
    // The pop-in of the panel's body.
    Transform* body = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    if (!body) return;
    // Only the first child is scaled, so the panel's root keeps its size. It grows from 0.6 to 1
    // in 0.3 seconds, and OutBack carries it slightly past 1 before it settles.
    body->localScale = Vector3{0.6f, 0.6f, 1};
    Tween::Scale(body, 1.0f, 0.3f).SetEase(Ease::OutBack);
}

// ---- the three-star advert ----

void WinLosePaneCallBack::ADRewardFullStar() {
    if (PanelID == kLosePanel) return;
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    GameWinStarSpineCtr* skeleton = GetComponentInChildren<GameWinStarSpineCtr>(true);
    if (skeleton) skeleton->Play3Star();
    gc->SetLevelResult3Stars();
    Log::Info("刷新过关明细");
    StarFlags all{true, true, true};
    for (EnterGameTip* tip : GetComponentsInChildren<EnterGameTip>(true)) tip->SetBg_Spot_Star(tip->orderID, all);
    // The skeleton lands the three stars again; without it they show at once.
    if (Transform* stars = objStars.get(); stars && !skeleton)
        for (Transform* c : stars->children()) c->gameObject()->SetActive(true);
    // The win's total becomes the three-star row, and never less than this win already
    // credited (that was scaled, the row is not); only the difference is credited.
    AchievementReward before = lastAward.value_or(AchievementReward{});
    // Say 150 gold and 5 diamonds were credited and the three-star row is 120 gold and 10
    // diamonds: the total is 150 and 10, and the top-up 0 gold and 5 diamonds. lastAward then
    // becomes the total, so a second call finds no difference to credit.
    AchievementReward total = FieldMax(result_.threeStarReward, before);
    AchievementReward topUp = Minus(total, before);
    lastAward = total;
    SetAwardDetail(total);
    gc->WithdrawReward(topUp);
}

void WinLosePaneCallBack::InitADButton(GameObject*) {
    if (WinInterfaceGoldBtn* gold = goldRwdBtn.get()) gold->Init();
}

// ---- top bar ----

void WinLosePaneCallBack::SetTopBarAssetValue() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    const UserProfiles& p = gc->userProfiles;
    SetText(staminaTextTop, std::to_string(UIHelpers::ClampShown(p.stamina)));
    // Until the bar rolls up, it shows what the player had before this win.
    const bool before = lastAward && !topBarRolled_;
    // With 500 gold in the profile, 120 of it from this win, the bar shows 380 until
    // RefreshTopAssetBar rolls it up to 500.
    SetText(top_DiamondText, std::to_string(UIHelpers::ClampShown(p.diamond - (before ? lastAward->diamondReward : 0))));
    SetText(top_CoinText, std::to_string(UIHelpers::ClampShown(p.gold - (before ? lastAward->goldReward : 0))));
}

void WinLosePaneCallBack::RollTo(Text* text, int end, std::function<void()> done) {
    // done runs even without a label, since it can carry the leave or the replay; dropping it
    // would hold the player on the panel.
    if (!text) {
        if (done) done();
        return;
    }
    Ref<Text> t(text);
    int from = ParseShown(text);
    // Getter and setter share this number, so the roll counts in plain ints and does not read back
    // the label, whose text has been through ClampShown.
    auto value = std::make_shared<int>(from);
    Tween::ToInt([value] { return *value; },
                 [value, t](int v) {
                     *value = v;
                     if (Text* label = t.get()) label->text = std::to_string(UIHelpers::ClampShown(v));
                 },
                 end, kTopBarRoll)
        .OnComplete([t, end, done] {
            if (Text* label = t.get()) label->text = std::to_string(UIHelpers::ClampShown(end));
            if (done) done();
        })
        .SetTarget(this);
}

void WinLosePaneCallBack::RefreshTopAssetBar() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    const UserProfiles& p = gc->userProfiles;
    // Without this flag a later SetTopBarAssetValue would take the bar back to the amounts from
    // before the win.
    topBarRolled_ = true;
    SetText(staminaTextTop, std::to_string(p.stamina));
    Ref<WinLosePaneCallBack> self(this);
    RollTo(top_DiamondText.get(), p.diamond, [self] {
        WinLosePaneCallBack* panel = self.get();
        if (!panel || !panel->AllFlyingAssetFinished) return;
        // Moved out and cleared before the call, so a further roll cannot run it again. Only the
        // diamond roll carries it; the gold roll just counts.
        std::function<void()> once = std::move(panel->AllFlyingAssetFinished);
        panel->AllFlyingAssetFinished = nullptr;
        once();
    });
    RollTo(top_CoinText.get(), p.gold, nullptr);
}

// ---- leaving ----

void WinLosePaneCallBack::Exit() {
    AudioManager::Instance()->Play(kClickSound);
    // The click sounds even when the press is refused. The latch covers the time of the roll, when
    // a second tap or the back key would otherwise start another way out.
    if (hasClickExit) return;
    GameContext* gc = GameContext::Instance();
    if (gc && gc->userProfiles.curLevelIndex == 2) GameAnalytics::Get().DesignEvent("tutorial_step_3_3");
    hasClickExit = true;
    if (PanelID == kWinPanel) {
        Ref<WinLosePaneCallBack> self(this);
        // Must be set before the roll starts: without a diamond label RollTo calls back at once,
        // and an empty callback there would lose the leave.
        AllFlyingAssetFinished = [self] {
            if (WinLosePaneCallBack* p = self.get()) p->ExcitGame();
        };
        RefreshTopAssetBar();
    } else {
        ExcitGame();
    }
}

void WinLosePaneCallBack::ExcitGame() {
    GameContext* gc = GameContext::Instance();
    int level = gc ? gc->userProfiles.curGameLevelIndex : 0;
    // Levels 25, 50, 75 and so on can end with a comic, which then takes the place of the scene
    // load. Level 0 stands for no context and would also leave no remainder, so it is shut out
    // first.
    if (level > 0 && level % 25 == 0) {
        GameContext::enterGame = false;
        TestGameManager* gm = TestGameManager::instance.get();
        // The battle's own flag decides while its manager exists; otherwise the stored result
        // does.
        bool won = gm ? gm->isWin : result_.isWin;
        QuestServices& quests = QuestServices::Get();
        int comic = GameContext::GetChapter(level);
        if (won && quests.isShowComic(comic, QuestServices::ComicType::end)) {
            quests.showComic(comic, QuestServices::ComicType::end, false);
            return;
        }
    }
    SceneManager::LoadScene(BACK_FROM_GAME_SCENE);
}

// ---- replay ----

void WinLosePaneCallBack::OnRestartClick() {
    AudioManager::Instance()->Play(kClickSound);
    if (hasClickExit) return;
    hasClickExit = true;
    if (PanelID == kWinPanel) {
        Ref<WinLosePaneCallBack> self(this);
        // The same path as Exit, with RestartGame at the end of the roll. The two share one latch,
        // so leaving and replaying exclude each other.
        AllFlyingAssetFinished = [self] {
            if (WinLosePaneCallBack* p = self.get()) p->RestartGame();
        };
        RefreshTopAssetBar();
    } else {
        RestartGame();
    }
}

void WinLosePaneCallBack::RestartGame() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    const bool unlimited = IsInfiniteStamina();
    if (!unlimited) {
        // The before-fight rules: the selected level's cost, refused when the stamina is short.
        if (!gc->DeDuctStamina()) {
            Log::Info("Not Stamina To Play Game...");
            OpenBuyHpPanel();
            // The latch opens again after a refusal, so the player can buy stamina and press
            // replay once more, or leave.
            hasClickExit = false;
            return;
        }
        // Saved in the step that takes it: a stop in the replayed battle keeps it paid.
        gc->SaveUserProfiles();
        SetText(staminaTextTop, std::to_string(gc->userProfiles.stamina));
        QuestServices::Get().addDayTask(kFightDayTask, 1);
    }
    gc->UpdateStaminaRecover();

    Ref<WinLosePaneCallBack> self(this);
    // paid is fixed at this moment, so the reload reports by what was really taken, even if
    // unlimited stamina begins during the flight.
    auto reload = [self, paid = !unlimited] {
        if (WinLosePaneCallBack* p = self.get()) p->ReloadBattle(paid);
    };
    GameObject* flyParent = GameObject::Find("restartFlyHpPos");
    GameObject* from = GameObject::Find("StaminaPosition");
    // The flight is only for show. If the icon, its target or its parent is missing, the reload
    // still comes after the same time, kStaminaFly plus kReplayBurst. Without "StaminaPosition"
    // the icon starts from wherever its new parent places it.
    if (staminaPrefab && staminaPrefabMoveToReplay && flyParent) {
        GameObject* icon = Instantiate(staminaPrefab.get(), flyParent->transform());
        icon->SetActive(true);
        if (from) icon->transform()->SetPosition(from->transform()->position());
        Tween::NewSequence()
            .Append(Tween::Move(icon->transform(), staminaPrefabMoveToReplay->position(), kStaminaFly))
            .AppendCallback([self] {
                WinLosePaneCallBack* p = self.get();
                // A missing effect costs only the burst; the reload is a step of its own and comes
                // after the interval all the same.
                if (!p || !p->effectReplay) return;
                p->effectReplay->freeze = false;
                if (AnimationState* st = p->effectReplay->animationState()) st->SetAnimation(0, "animation", false);
            })
            .AppendInterval(kReplayBurst)
            .AppendCallback(reload)
            .SetTarget(this);
    } else {
        Log::Warning("replay: no stamina icon to fly");
        Tween::DelayedCall(kStaminaFly + kReplayBurst, reload);
    }
    // The new attempt is reported when the replay is granted, on both branches, and not when the
    // scene loads. A refused replay has returned before this.
    LevelProgression::Send(ProgressionStatus::Start);
}

void WinLosePaneCallBack::ReloadBattle(bool paid) {
    TimeScaleHolds::ReleaseAll();
    // The old battle's routines stop before the load is asked for, so they take no further steps
    // while the scenes change.
    if (TestGameManager* gm = TestGameManager::instance.get()) gm->StopAllCoroutines();
    // Paid stamina tracked its spending when it was taken.
    if (!paid) AdjustTool::TrackEvent("stamina_spent");
    SceneManager::LoadScene(kBattleScene);
}

// ---- the buy-stamina window ----

void WinLosePaneCallBack::OpenBuyHpPanel() {
    Show(buyHpPanel, true);
    Show(bgPanel, true);
    InitADButton(buyHpPanel.get());
    Ref<GameObject> panel(buyHpPanel.get());
    Ref<WinLosePaneCallBack> self(this);
    // The back key closes the window and its backdrop together. The entry belongs to the window,
    // not to this panel, so the removal in PushExit does not take it away.
    if (panel)
        EscapeKeyCtr::Instance()->AddDirections([panel, self] {
            if (GameObject* g = panel.get()) g->SetActive(false);
            if (WinLosePaneCallBack* p = self.get()) p->CloseBgPanel();
        }, panel.get());
}

void WinLosePaneCallBack::CloseBgPanel() { Show(bgPanel, false); }

// ---- advert coins ----

void WinLosePaneCallBack::FlyingADCoin() {
    GameObject* icon = ADCoin.get();
    GameObject* canvas = GameObject::Find("Canvas");
    // Slot 1 of TopAssetBar is the gold bar. A shorter list gives no target, and then no coins are
    // made at all.
    Transform* target = TopAssetBar.size() > 1 ? TopAssetBar[1].get() : nullptr;
    if (!icon || !canvas || !target) {
        Log::Warning("advert coins: no coin, canvas or gold bar to fly to");
        return;
    }
    std::vector<Ref<GameObject>> coins;
    // The coins are made together, stacked on the icon, and as last siblings they lie above the
    // rest of the canvas. FlyOneByOne then sends them off in turn.
    for (int i = 0; i < kFlyingCoins; ++i) {
        GameObject* c = Instantiate(icon, canvas->transform());
        c->transform()->SetAsLastSibling();
        c->transform()->SetPosition(icon->transform()->position());
        c->SetActive(true);
        coins.emplace_back(c);
    }
    StartCoroutine(FlyOneByOne(std::move(coins), target->position()));
}

// Coins and target are taken by value because the routine goes on after FlyingADCoin has returned.
// The target is fixed at the start, so a bar that moves later is not followed.
Routine WinLosePaneCallBack::FlyOneByOne(std::vector<Ref<GameObject>> coins, Vector3 target) {
    for (Ref<GameObject>& coin : coins) {
        // A coin that is already gone is skipped, but its interval still passes. The wait is
        // between departures, not landings, so flights overlap when kCoinFlight is longer than
        // kCoinInterval.
        if (GameObject* c = coin.get()) {
            Ref<GameObject> ref(c);
            Tween::Move(c->transform(), target, kCoinFlight).OnComplete([ref] {
                AudioManager::Instance()->Play(kCoinSound);
                if (GameObject* g = ref.get()) Destroy(g);
            });
        }
        co_await WaitForSeconds{kCoinInterval};
    }
}

/*
 * Runs a battle as a cycle between player and monsters. LateUpdate passes touches to the current
 * input mode; when the volley or spell is over, startNextRound checks that a turn may begin and
 * starts the EnemyTurn coroutine, whose five steps end by handing control back. Two flags keep
 * this in order: enemyTurnRunning_ blocks overlapping turns, and IsUserInteractFinished must be
 * true before a turn can start. Update looks for the win every frame, while the loss is decided
 * when CheckLose is called.
 */
#include "battle/turn_loop.h"

#include <exception>

#include "battle/board/grid_manager.h"
#include "battle/board/stub_unit.h"
#include "battle/combos/battle_upgrade.h"
#include "battle/combos/combo_ctrl.h"
#include "battle/effects/particle_effect_player.h"
#include "battle/hero/energy_particle.h"
#include "battle/hero/hero_controller.h"
#include "battle/hero/hero_spine_animation_controller.h"
#include "battle/input/aim_line.h"
#include "battle/level_result.h"
#include "battle/shots/bullets_manager.h"
#include "battle/units/base_unit.h"
#include "battle/units/wander_unit.h"
#include "core/context/game_context.h"
#include "core/flow/game_state_viewer.h"
#include "core/levels/level_data.h"
#include "core/sounds/sound_manager.h"
#include "battle/battle_views.h"
#include "core/levels/highest_level_tracker.h"
#include "core/texts/static_text_language_package_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/pool.h"
#include "platform/engine/resources.h"
#include "platform/ui/event_system.h"
#include "platform/ui/camera.h"
#include "platform/ui/text.h"
#include "core/services/adjust_tool.h"
#include "core/services/fire_base_log.h"

using namespace qv;

namespace {
// A step that throws is logged and skipped, so the turn always reaches its last step and
// input always reopens.
template <class F> void Guarded(const char* step, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("monsters' turn, ") + step + ": " + e.what());
    } catch (...) {
        // Catches thrown values that are not std::exception; otherwise they would leave the
        // coroutine before its last step.
        Log::Error(std::string("monsters' turn, ") + step + ": failed");
    }
}

GridManager* Grid() { return GridManager::instance.get(); }
HeroController* Hero() { return HeroController::instance.get(); }
SoundManager* Sound() { return SoundManager::instance.get(); }

std::string LevelName(int level) { return "level_" + std::to_string(level); }
}  // namespace

// With the defaults this is 0.85 x 0.9 x 1 = 0.765 units, and a level speed of 2 doubles it to
// 1.53. It also works with no live manager, using the default scale and speed 1.
float TestGameManager::CellDistance() {
    TestGameManager* gm = instance.get();
    float scale = gm ? gm->globalMobScale : kDefaultGlobalMobScale;
    int speed = gm ? gm->mobSpeedMultiply : 1;
    return scale * kGridDistanceFactor * float(speed);
}

std::string TestGameManager::LevelLabel(int level) {
    // The first tutorial battle is no place of a chapter.
    if (level <= 0) return StaticTextLanguagePackageManager::ContentOr("key_tutorialLevel");
    // Levels count from 1 to 25 within a chapter: 26 gives 1, while 25 and 50 give remainder 0 and
    // are shown as 25.
    int n = level % 25;
    if (n == 0) n = 25;
    return std::to_string(GameContext::GetChapter(level) + 1) + "-" + std::to_string(n);
}

// ---- creation and start ----

void TestGameManager::Awake() {
    // A second manager removes itself, unless the first is already marked for destruction; then
    // the newcomer takes over, as when one battle scene replaces another.
    if (TestGameManager* live = instance.get(); live && live != this && !live->destroyRequested()) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    // Made before the context check, so curMode is set even when there is no context.
    MakeModes();
    isInteractable = false;
    ctx = GameContext::Instance();
    if (!ctx) return;
    UserProfiles& p = ctx->userProfiles;
    // Counts an entry only when the level being played is the one the profile has progressed to,
    // so replays of other levels do not count.
    if (p.curLevelIndex == p.curGameLevelIndex) HighestLevelTracker::IncreaseEnteredTimes();
}

void TestGameManager::OnDestroy() {
    // A duplicate destroyed in Awake must not clear the reference to the live manager.
    if (instance.get() == this) instance.reset();
}

// If the flag stayed set after the coroutine was cut off, startNextRound would refuse every later
// turn.
void TestGameManager::OnDisable() {
    // A turn stopped with the object is not running any more.
    enemyTurnRunning_ = false;
}

void TestGameManager::Start() {
    if (!ctx) ctx = GameContext::Instance();
    if (!ctx) {
        Log::Error("TestGameManager: no game context, the battle cannot be built");
        return;
    }
    if (GameObject* hero = GameObject::Find("Hero")) aimLine = hero->GetComponentInChildren<AimLine>(true);
    if (!aimLine) Log::Error("no Aimline founded, fatal error");
    // The modes look again now that every object of the scene is awake.
    for (CombatMode* m : {static_cast<CombatMode*>(skillMode.get()), static_cast<CombatMode*>(superMode.get()),
                          static_cast<CombatMode*>(normalMode.get())})
        m->initContext();
    LevelBuild();
    // A turn started inside LevelBuild has not been counted yet: it raises the round only in its
    // last step, after four waits.
    currentRound = 0;
    oneShotMode = std::make_unique<OneShotMode>(6);
    oneShotMode->IsOneShotMode(false);
}

// ---- input modes ----

void TestGameManager::MakeModes() {
    skillMode = std::make_unique<SkillMode>();
    superMode = std::make_unique<SuperMode>();
    normalMode = std::make_unique<NormalMode>();
    skillMode->initContext();
    superMode->initContext();
    normalMode->initContext();
    curMode = normalMode.get();
}

void TestGameManager::DispatchInput() {
    // Input is dropped after a loss and until isInteractable is switched on; Awake leaves it off.
    if (isLose || !isInteractable || !curMode) return;
    if (EventSystem::IsPointerOverGameObject()) return;
    if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        if (t.phase == TouchPhase::Began && EventSystem::IsPointerOverGameObject(t.fingerId)) return;
    }
    lastInput = ReadInputPhase();
    switch (lastInput.phase) {
        case TouchPhase::Began:
        case TouchPhase::Moved: curMode->onTouchContinue(lastInput.position); break;
        case TouchPhase::Ended: curMode->onTouchEnd(lastInput.position); break;
        // Other phases reach no input mode, though an active one-shot mode below still receives
        // them.
        default: break;
    }
    if (oneShotMode && oneShotMode->IsOneShotMode()) oneShotMode->UpdateUserInteract(lastInput);
}

void TestGameManager::togglePlayerControl(bool on) {
    // The flag is stored even without an aim line, so IsPlayControlEnabled reports the last
    // request either way.
    isPlayControlEnabled = on;
    if (!aimLine) return;
    if (on) aimLine->show();
    else aimLine->hide();
}

// The order matters: the level row is copied first, because the grid, the monster speed and the
// level result are all taken from it. The last branch then decides who acts first.
void TestGameManager::LevelBuild() {
    UserProfiles& p = ctx->userProfiles;
    currentLevelIndex = p.curGameLevelIndex;
    FireBaseLog::LogLevelEvent(FireBaseLog::LEVEL_START, LevelName(currentLevelIndex));
    if (levelDisplay) levelDisplay->text = LevelLabel(currentLevelIndex);
    if (HeroController* hero = Hero()) hero->SetGZUseLeftText(p.guoZaiAmount);

    currentLevelData = ctx->GetCurrentGameLevelData();
    if (currentLevelData) {
        if (Camera* cam = Camera::main())
            if (auto* music = cam->GetComponent<AudioSource>(); music && !currentLevelData->BGM.empty()) {
                music->clip = AudioClip::Load("Music", currentLevelData->BGM);
                music->loop = true;
                music->SetVolume(ctx->gameConfigs.musicVolume);
                music->Play();
            }
        if (const Prefab* env = Resources::Load(currentLevelData->envPrefab)) {
            GameObject* made = Instantiate(env);
            if (GameObject* old = GameObject::Find("environment")) Destroy(old);
            // The copy takes this name only after the old environment was looked up; named
            // earlier, it could be the object found and destroyed.
            made->name = "environment";
        } else if (!currentLevelData->envPrefab.empty()) {
            Log::Warning("TestGameManager: no environment template " + currentLevelData->envPrefab);
        }
    }

    if (LvItem* row = ctx->GetSelectedLevelData()) curLvTxtData = *row;
    else Log::Error("TestGameManager: level " + std::to_string(currentLevelIndex) + " has no row; the board stays empty");
    if (GridManager* grid = Grid()) grid->InitGrid(curLvTxtData);
    mobSpeedMultiply = curLvTxtData.speed;
    // The speed is a factor in CellDistance, so 0 would give a step of no length and a negative
    // value would reverse it.
    if (mobSpeedMultiply < 1) {
        Log::Error("TestGameManager: level speed " + std::to_string(mobSpeedMultiply) + " moves nothing; 1 is used");
        mobSpeedMultiply = 1;
    }
    currentLevelResult = std::make_shared<LevelResult>(curLvTxtData);
    if (GridManager* grid = Grid()) grid->SpawnGrasses();

    // With monsters placed in advance the player acts first. Otherwise the monsters' turn opens
    // the battle, which startNextRound allows because IsUserInteractFinished starts as true.
    if (!curLvTxtData.preSpawn.empty()) {
        PreSpawnStart();
    } else {
        startNextRound();
        if (aimLine) aimLine->ExitLegalDir();
    }
}

// Opens input with the same flags as the end of a monsters' turn, but counts no round.
void TestGameManager::PreSpawnStart() {
    if (GridManager* grid = Grid()) grid->PrespawnMobs();
    switchToNormalMode();
    IsCancelBtnLocked = false;
    IsUserInteractFinished = false;
    UpdateRoundLabel();
    Log::Info("恢复操作");
}

void TestGameManager::UpdateRoundLabel() {
    // Shows the turn in progress, not the turns completed: with 3 completed it reads 4. The fourth
    // step calls this before the fifth raises the count.
    if (levelProgressCtrl) levelProgressCtrl->UpdateprogressText(currentRound + 1, TotalRounds());
}

// ---- input ----

InputPhase TestGameManager::ReadInputPhase() {
    InputPhase in;
    if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        in.phase = t.phase;
        in.position = {t.position.x, t.position.y, 0};
    }
    return in;
}

// After every object has updated: without a touch the aim goes to the screen origin.
void TestGameManager::LateUpdate() { DispatchInput(); }

// ---- modes ----

void TestGameManager::switchMode(CombatMode* mode) {
    // Switching to the mode already in force still exits and re-enters it, so returning to normal
    // mode each round also resets that mode.
    if (curMode) curMode->exitMode();
    curMode = mode;
    if (curMode) curMode->enterMode();
    // A walk to the next shooting origin ends on its own; a mode switch does not cut it.
    if (HeroController* hero = Hero(); hero && hero->curState != HeroController::HeroST::move) hero->tryIdle();
}

void TestGameManager::switchToNormalMode() {
    Log::Info("switch to normal mode");
    switchMode(normalMode.get());
    if (HeroController* hero = Hero(); hero && hero->spineAnimController) hero->spineAnimController->StopChargeEffect();
}

void TestGameManager::switchToSuperMode() {
    Log::Info("switch to super mode");
    switchMode(superMode.get());
    if (HeroController* hero = Hero(); hero && hero->spineAnimController) hero->spineAnimController->PlaySuperModeEffect();
}

void TestGameManager::switchToSkillMode(int) {
    switchMode(skillMode.get());
    // Comes after enterMode, so the mode starts out not casting whatever entering it did.
    skillMode->SetCasting(false);
}

// ---- the monsters' turn ----

bool TestGameManager::WinConditionHolds() const {
    GridManager* grid = Grid();
    HeroController* hero = Hero();
    // For a level of 10 rounds this can hold only once the tenth turn has ended, since
    // currentRound counts completed turns. A missing grid or hero means no win.
    return currentRound >= TotalRounds() && grid && grid->IsNoTargetEnemyInScene() && hero && hero->hp > 0;
}

void TestGameManager::startNextRound() {
    // One turn at a time, and only after the player has acted: a board emptied during a
    // turn, or a spell that ends after its turn already ran, starts nothing.
    if (enemyTurnRunning_) {
        Log::Info("TestGameManager: a monsters' turn is running; no second one");
        return;
    }
    if (!IsUserInteractFinished) {
        Log::Info("TestGameManager: the player has not acted; no monsters' turn");
        return;
    }
    // A board already won needs no more turns: the win follows this frame.
    if (isWin || WinConditionHolds()) return;
    IsCancelBtnLocked = true;
    GridManager* grid = Grid();
    // When the flag is set and enemies remain, the player gets another go and the monsters skip
    // their turn. With an empty board the normal turn runs, so the next spawn is not held back.
    // The flag is cleared in both cases.
    if (grid && grid->IsTimeMobKilled() && !grid->enemyList.empty()) {
        grid->IsTimeMobKilled(false);
        RestartCurrentRound();
        return;
    }
    if (grid) grid->IsTimeMobKilled(false);
    // Set before the coroutine starts, so another request in the same frame is already refused.
    enemyTurnRunning_ = true;
    StartCoroutine(EnemyTurn());
}

// The four waits of 0.3 seconds make a turn last at least 1.2 seconds. Monsters attack from where
// they stood during the volley, and those spawned in the third step already take part in the move
// of the fourth.
Routine TestGameManager::EnemyTurn() {
    enemyTurnRunning_ = true;
    Guarded("buffs", [this] { TurnStep0(); });
    co_await WaitForSeconds{kTurnStepInterval};
    Guarded("attacks", [this] { TurnStep1(); });
    co_await WaitForSeconds{kTurnStepInterval};
    Guarded("spawn", [this] { TurnStep2(); });
    co_await WaitForSeconds{kTurnStepInterval};
    Guarded("move", [this] { TurnStep3(); });
    co_await WaitForSeconds{kTurnStepInterval};
    Guarded("end", [this] { TurnStep4(); });
    enemyTurnRunning_ = false;
}

void TestGameManager::TurnStep0() {
    BattleScreen::Get().ShowCancelBtn(false);
    BattleScreen::Get().StopFlicker();
    HeroController* hero = Hero();
    // The combo is cleared only at the end of a turn or on a restart, so it still holds the result
    // of the player's last volley here. The first turn of a battle is left out.
    if (currentCombo == 0 && currentRound != 0 && hero)
        if (SoundManager* s = Sound()) s->PlayMobLaughAt(hero->transform()->position());
    // Tests the player's progress, not the level being fought: a profile at level 8 replaying
    // level 3 gathers energy, a profile at level 5 does not.
    if (ctx && ctx->userProfiles.curLevelIndex >= kFirstSpellEnergyLevel && hero) hero->GatherMp(1);
    UpdateAllBuff();
}

void TestGameManager::UpdateAllBuff() {
    GridManager* grid = Grid();
    if (!grid) return;
    // Works on a copy, because a buff or a death may change enemyList while the loop is running.
    actors_.assign(grid->enemyList.begin(), grid->enemyList.end());
    for (const Ref<BaseUnit>& u : actors_)
        if (u) u->ExecuteBuffs();
    // Buff damage kills only once every buff of the tick has run.
    for (const Ref<BaseUnit>& u : actors_)
        if (u && u->willDieAfterBuffExecute) u->die();
}

void TestGameManager::TurnStep1() {
    // The turn's combo may pay an upgrade; never on the first tutorial level.
    if (!isWin && !isLose && currentLevelIndex != 0)
        if (BattleUpgrade* up = BattleUpgrade::Instance.get()) up->OnComboComplete(currentCombo);
    if (GridManager* grid = Grid()) grid->ClearStubsOccupying();
    enemiesAttack();
}

void TestGameManager::enemiesAttack() {
    Log::Info("怪物正在攻击");
    GridManager* grid = Grid();
    if (!grid) return;
    // Reaching the end takes priority: such a unit sprints and is not asked whether it can attack.
    auto act = [](BaseUnit* u) {
        if (u->IsReachEnd()) u->Sprint();
        else if (u->CheckAttackCondition()) u->Attack();
    };
    actors_.clear();
    for (const Ref<BaseUnit>& u : grid->enemyList)
        if (dynamic_cast<WanderUnit*>(u.get())) actors_.push_back(u);
    for (const Ref<BaseUnit>& u : actors_)
        if (u) act(u.get());
    // The second group is collected only after the wanderers have acted, so it reflects whatever
    // they changed on the board.
    actors_.clear();
    for (const Ref<BaseUnit>& u : grid->enemyList)
        if (u && !dynamic_cast<WanderUnit*>(u.get())) actors_.push_back(u);
    for (const Ref<BaseUnit>& u : actors_)
        if (u) act(u.get());
}

void TestGameManager::TurnStep2() {
    if (GridManager* grid = Grid()) grid->SpawnCurrentRound();
}

void TestGameManager::TurnStep3() {
    if (BulletsManager* shots = BulletsManager::instance.get()) shots->isShooting = false;
    enemiesFoward();
    if (SoundManager* s = Sound()) s->PlayNormalMove(transform());
    UpdateRoundLabel();
    // Walks the hero to the position last stored by saveInitPosRot. The turn does not wait for the
    // walk to arrive.
    if (HeroController* hero = Hero()) hero->tryMove(initPos, kTurnWalkSpeed);
}

void TestGameManager::enemiesFoward() {
    GridManager* grid = Grid();
    if (!grid) return;
    actors_.assign(grid->enemyList.begin(), grid->enemyList.end());
    for (const Ref<BaseUnit>& u : actors_)
        if (u) u->moveForward();
    for (const Ref<StubUnit>& s : grid->stubMobList)
        if (s) s->moveForward();
}

void TestGameManager::TurnStep4() {
    // The only place where the round count rises. After the final turn, this is what lets
    // WinConditionHolds become true in a later Update.
    ++currentRound;
    CurrentCombo(0);
    if (comboCtrl) comboCtrl->Hide();
    switchToNormalMode();
    IsCancelBtnLocked = false;
    IsUserInteractFinished = false;
    Log::Info("恢复操作");
    if (HeroController* hero = Hero()) hero->RoundRefresh();
}

// Gives control back without a monsters' turn and without counting a round. It serves both the
// skipped turn in startNextRound and the revive, and unlike the last turn step it also switches
// isInteractable on.
void TestGameManager::RestartCurrentRound() {
    // The volley is over, as after a monsters' move.
    if (BulletsManager* shots = BulletsManager::instance.get()) shots->isShooting = false;
    BattleScreen::Get().ShowCancelBtn(false);
    CurrentCombo(0);
    if (comboCtrl) comboCtrl->Hide();
    switchToNormalMode();
    isInteractable = true;
    IsCancelBtnLocked = false;
    IsUserInteractFinished = false;
    if (HeroController* hero = Hero()) hero->RoundRefresh();
}

void TestGameManager::cancelBulletsStartNextRound() {
    if (BulletsManager* shots = BulletsManager::instance.get()) shots->cancelAliveBullets();
    if (SoundManager* s = Sound()) s->PlayCancelBullet();
    startNextRound();
    // Counted even when startNextRound refuses to start a turn.
    if (ctx) ctx->userProfiles.bulletCancel += 1;
}

// Does the same as the player's cancel, but without the sound and without adding to the cancel
// count.
void TestGameManager::AutoCancel() {
    if (BulletsManager* shots = BulletsManager::instance.get()) shots->cancelAliveBullets();
    startNextRound();
}

// ---- win and loss ----

bool TestGameManager::CheckWinAllEnemiesDied() const {
    GridManager* grid = Grid();
    return grid && grid->AllEnemiesSpawned(TotalRounds()) && grid->AllEnemiesDied();
}

void TestGameManager::Update() {
    // Once won, this check ends here every frame, so the clean-up below is not repeated.
    if (isWin || !WinConditionHolds()) return;
    if (BulletsManager* shots = BulletsManager::instance.get()) shots->cancelAliveBullets();
    if (GridManager* grid = Grid()) grid->KillAllBlockMob();
    Win();
}

int TestGameManager::TotalRounds() const {
    GridManager* grid = Grid();
    // The board's own total comes first; the row's count stands in while there is no grid.
    return grid ? grid->totalRound : curLvTxtData.roundCount;
}

void TestGameManager::Win() {
    // Makes the rewards, the logged event and the save happen once per battle.
    if (isWin) return;
    isWin = true;
    FireBaseLog::LogLevelEvent(FireBaseLog::LEVEL_SUCESS, LevelName(currentLevelIndex));
    // Both indexes must be 1, so replaying level 1 with a profile further on sends nothing.
    if (ctx && currentLevelIndex == 1 && ctx->userProfiles.curLevelIndex == 1) AdjustTool::TrackEvent("first_level_won");
    if (currentLevelResult) {
        currentLevelResult->isWin = true;
        currentLevelResult->SetFinalReward();
        // The outcome goes to the context before SaveAll, so that the save can include it.
        if (ctx) ctx->UpdateLevelResult(currentLevelResult->Outcome());
    }
    if (ctx) ctx->SaveAll();
    Log::Info("testgameMgr 过关返还");
    ShowWinPanel();
}

// Used by the win and the lose panel. Without a level result the win, star and reward fields keep
// their defaults, while the three-star reward still comes from the row.
EndOfBattle TestGameManager::EndResult() {
    EndOfBattle r;
    if (currentLevelResult) {
        r.isWin = currentLevelResult->isWin;
        r.stars = currentLevelResult->GetStar(r.starCount);
        r.finalReward = currentLevelResult->finalReward;
    }
    r.threeStarReward = curLvTxtData.star3reward;
    return r;
}

void TestGameManager::ShowWinPanel() {
    EndPanelView* panel = winPanel ? winPanel->GetComponent<EndPanelView>() : nullptr;
    if (!panel) {
        Log::Warning("TestGameManager: no win panel in this scene");
        return;
    }
    panel->Open(EndResult());
}

void TestGameManager::CheckLose() {
    HeroController* hero = Hero();
    if (!hero || hero->hp > 0) return;
    // An upgrade that is healing may still save the hero. Nothing here checks again afterwards, so
    // the loss then depends on another call.
    if (BattleUpgrade::Instance && BattleUpgrade::Instance->isHealing) return;
    Lose();
}

void TestGameManager::Lose() {
    if (isLose) return;
    isLose = true;
    FireBaseLog::LogLevelEvent(FireBaseLog::LEVEL_FAIL, LevelName(currentLevelIndex));
    if (GameObject* guard = GameObject::FindWithTag("fangyu")) {
        // Remembered so that Revive can switch the same object back on.
        fangyu = guard;
        guard->SetActive(false);
    }
    if (loseEffect) loseEffect->PlayOnce();
    // The revive is offered once per battle: the flag stays set after a revive, so a second loss
    // goes to the lose screen.
    if (!IsRevivePanelShowed) {
        IsRevivePanelShowed = true;
        // The name is looked up as text and must match an entry in Methods.
        Invoke("OpenLosePanel", kLosePanelDelay);
    } else {
        Invoke("OpenLoseScreen", kLosePanelDelay);
    }
    if (ctx) {
        ctx->SaveUserProfiles();
        ctx->SaveAchievementProfiles();
    }
}

void TestGameManager::OpenLosePanel() {
    EndPanelView* panel = losePanel ? losePanel->GetComponent<EndPanelView>() : nullptr;
    if (!panel) {
        Log::Warning("TestGameManager: no lose panel in this scene");
        return;
    }
    panel->Open(EndResult());
}

void TestGameManager::OpenLoseScreen() { BattleScreen::Get().OpenLoseScreen(); }

void TestGameManager::Revive(int hp) {
    if (!isLose) {
        Log::Warning("TestGameManager: a revive while the hero stands does nothing");
        return;
    }
    // The end banner marked the battle as clearing; it goes on.
    GameStateViewer::Instance()->gameState = GameState::Gaming;
    if (SoundManager* s = Sound()) s->PlayReviveSound();
    if (fangyu) fangyu->SetActive(true);
    if (reviveEffect) reviveEffect->Play();
    // Healing comes before isLose is cleared; the other way round, a CheckLose call at 0 hp in
    // between would start the loss again.
    if (HeroController* hero = Hero()) hero->GetHeal(hp);
    isLose = false;
    RestartCurrentRound();
}

void TestGameManager::ConfirmRevive() { Revive(kDiamondRevive); }

// Ten diamonds are enough and nine are not. This only checks the amount and takes nothing.
bool TestGameManager::IsDaimondEnoughToRevive() const { return ctx && ctx->userProfiles.diamond > 9; }

// ---- small operations ----

void TestGameManager::CurrentCombo(int value) {
    currentCombo = value;
    if (!comboCtrl) return;
    comboCtrl->ComboChange(value);
    // Only shows the counter; a lower value does not hide it, so code that resets the combo calls
    // Hide itself.
    if (value > 3) comboCtrl->Show();
}

void TestGameManager::CreateEnergyParticle(Vector3 mobtrans, Transform* heroPos) {
    SpawnPool* pool = PoolManager::Pools("sfxPool");
    // Without the pool, or when it yields no object, no orb appears and the battle goes on.
    if (!pool) return;
    if (GameObject* orb = pool->Spawn("energyPart", mobtrans, Quaternion{}))
        if (auto* e = orb->GetComponent<EnergyParticle>()) e->Init(mobtrans, heroPos);
}

void TestGameManager::saveInitPosRot(Transform* tran) {
    if (!tran) return;
    // This position is also where the monsters' turn sends the hero, so saving a new one moves the
    // next shooting origin.
    initPos = tran->position();
    initRot = tran->rotation();
}

void TestGameManager::resetInitPosRot(Transform* tran) {
    if (!tran) return;
    tran->SetRotation(initRot);
    tran->SetPosition(initPos);
}

#pragma once
// The driver of one battle: builds the board from the level's row when the scene starts,
// runs the monsters' turn after every volley (one turn at a time), decides the win and the
// loss, offers the revive and brings the hero back after one.
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_views.h"
#include "battle/input/combat_mode.h"
#include "battle/input/one_shot_mode.h"
#include "core/levels/lv_item.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/method_table.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/input/input.h"

namespace qv {
class GameObject;
class Text;
class Transform;
}  // namespace qv
class AimLine;
class BaseUnit;
class ComboCtrl;
class GameContext;
class RoundLabelView;
class LevelData;
class LevelResult;
class ParticleEffectPlayer;

// One frame's touch as the input modes see it.
struct InputPhase {
    qv::TouchPhase phase = qv::TouchPhase::Began;
    qv::Vector3 position;  // screen pixels, z 0
};

class TestGameManager : public qv::Component {
public:
    static constexpr float kDefaultGlobalMobScale = 0.85f;
    static constexpr float kGridDistanceFactor = 0.9f;
    static constexpr float kTurnStepInterval = 0.3f;  // between the five steps of the monsters' turn
    static constexpr float kLosePanelDelay = 1.1f;
    static constexpr float kTurnWalkSpeed = 0.1f;
    static constexpr int kDiamondRevive = 10;
    static constexpr int kFirstSpellEnergyLevel = 6;

    static inline qv::Ref<TestGameManager> instance;

    // ---- scene values ----
    qv::Ref<RoundLabelView> levelProgressCtrl;  // the round label
    qv::Ref<ComboCtrl> comboCtrl;                 // the combo counter display
    qv::Ref<qv::GameObject> winPanel, losePanel;  // the two end panels
    float BallSpeed = 600;
    float globalMobScale = kDefaultGlobalMobScale;
    qv::Ref<qv::Text> levelDisplay;
    bool IsReviveAdSubscribed = false;
    qv::Ref<ParticleEffectPlayer> loseEffect, reviveEffect;

    // ---- state ----
    int mobSpeedMultiply = 1;  // cells every monster advances per turn: the row's speed
    int currentLevelIndex = 0;
    const LevelData* currentLevelData = nullptr;
    LvItem curLvTxtData;
    qv::Vector3 initPos;
    qv::Quaternion initRot;
    qv::Vector3 m_PositionBegan, m_PostionEnd;
    int currentCombo = 0;
    qv::Ref<GameContext> ctx;
    std::shared_ptr<LevelResult> currentLevelResult;
    bool isInteractable = false;
    int currentRound = 0;  // monsters' turns completed
    bool isWin = false, isLose = false;
    bool IsRevivePanelShowed = false;
    qv::Ref<qv::GameObject> fangyu;
    bool isPlayControlEnabled = false;
    bool IsCancelBtnLocked = false;
    bool IsUserInteractFinished = true;  // true while the player may not aim or release
    InputPhase lastInput;                // the touch handed to the input mode this frame

    // ---- input modes ----
    CombatMode* curMode = nullptr;  // the mode that hears the touches
    std::unique_ptr<NormalMode> normalMode;
    std::unique_ptr<SuperMode> superMode;
    std::unique_ptr<SkillMode> skillMode;
    std::unique_ptr<OneShotMode> oneShotMode;  // made at start, switched off
    qv::Ref<AimLine> aimLine;                  // under the scene object "Hero"
    CombatMode* CurMode() const { return curMode; }
    void switchMode(CombatMode* mode);

    // The distance of one board step: globalMobScale x 0.9 x mobSpeedMultiply.
    static float CellDistance();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- modes ----
    void switchToNormalMode();
    void switchToSuperMode();
    void switchToSkillMode(int skillIndex);

    // ---- turns ----
    void startNextRound();
    void cancelBulletsStartNextRound();
    void AutoCancel();
    void RestartCurrentRound();
    bool IsEnemyTurnRunning() const { return enemyTurnRunning_; }

    // ---- the end ----
    void CheckLose();
    void Win();
    // The level's rounds as the board read them from the row.
    int TotalRounds() const;
    void Lose();
    void ShowWinPanel();
    void Revive(int hp);
    void ConfirmRevive();
    bool IsDaimondEnoughToRevive() const;
    void LoseQuit() {}
    bool CheckWinAllEnemiesDied() const;
    // All rounds are in, no target is left and the hero stands.
    bool WinConditionHolds() const;

    // ---- small operations ----
    void CreateEnergyParticle(qv::Vector3 mobtrans, qv::Transform* heroPos);
    void saveInitPosRot(qv::Transform* tran);
    void resetInitPosRot(qv::Transform* tran);
    void SetInteractable(bool val) { isInteractable = val; }
    void togglePlayerControl(bool on);
    bool IsPlayControlEnabled() const { return isPlayControlEnabled; }
    void TouchBegan(qv::Vector3 pos) { m_PositionBegan = pos; }
    void TouchEnd(qv::Vector3 pos) { m_PostionEnd = pos; }
    int CurrentCombo() const { return currentCombo; }
    // Also redraws the combo counter, shown from a combo of 4.
    void CurrentCombo(int value);

    // The level label: chapter + 1, "-", the level within its chapter (25 for a multiple).
    static std::string LevelLabel(int level);
    // The touch of this frame: touch 0, or a touch beginning at the screen origin.
    static InputPhase ReadInputPhase();

    template <class M> static void Methods(M& m) {
        m.add("OpenLosePanel", &TestGameManager::OpenLosePanel);
        m.add("OpenLoseScreen", &TestGameManager::OpenLoseScreen);
        m.add("SetInteractable", &TestGameManager::SetInteractable);
        m.add("togglePlayerControl", &TestGameManager::togglePlayerControl);
        m.add("cancelBulletsStartNextRound", &TestGameManager::cancelBulletsStartNextRound);
        m.add("LoseQuit", &TestGameManager::LoseQuit);
    }
    QV_METHODS(TestGameManager)

private:
    void LevelBuild();
    void PreSpawnStart();
    void MakeModes();
    // Hands this frame's touch to the current mode.
    void DispatchInput();
    qv::Routine EnemyTurn();
    void TurnStep0();
    void TurnStep1();
    void TurnStep2();
    void TurnStep3();
    void TurnStep4();
    void UpdateAllBuff();
    void enemiesAttack();
    void enemiesFoward();
    void OpenLosePanel();
    void OpenLoseScreen();
    void UpdateRoundLabel();
    // What the end panels show of this battle.
    EndOfBattle EndResult();

    bool enemyTurnRunning_ = false;
    std::vector<qv::Ref<BaseUnit>> actors_;  // reused by the turn's steps
};

#pragma once
// Every monster on the board: its hit points and buff table, its step down the board, its
// attack on the hero, the rule for taking damage from shots, spells and buffs, its death
// and removal, the attack warning above it, and its reaction to grass.
#include <memory>
#include <string>
#include <vector>

#include "battle/units/unit_state.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/method_table.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace qv {
class AudioClip;
class BoxCollider2D;
class Collider2D;
class GameObject;
class Transform;
}  // namespace qv
class BuffEntity;
class BuffMgr;
class HPBar;
class SpineAnimationController;

class BaseUnit : public qv::Component {
public:
    enum class GameDifficultyType { Normal = 0, Difficulty = 1 };
    enum class ArmorType { fleash = 0, light = 1, heavy = 2 };

    static inline const std::string kSkillArcane = "arcane";
    static inline const std::string kSkillFire = "fire";
    static constexpr int kGrassLayer = 8;
    // The child names of the markers a unit makes once and reuses.
    static inline const std::string kWarningName = "AttackWarning";
    static inline const std::string kLightningName = "lightningBody";
    // The template of the attack-warning marker.
    static inline const std::string kWarningTemplate = "Prefabs/AttackWarning";

    // ---- designer values ----
    qv::AudioClip* dieSound = nullptr;
    int EnemyID = 0;
    int currentDifficulty = 0;
    std::vector<int> ATKArray;
    GameDifficultyType gameDifficultyType = GameDifficultyType::Normal;
    float attackLineY = -6;  // local height at or below which the unit has reached the hero
    int damage = 0;          // hero hit points lost when it reaches the bottom line
    int energy = 50;         // super-shot energy released when it leaves the board after a kill
    bool immune = false;
    ArmorType armorType = ArmorType::fleash;
    float hpFactor = 1.25f;  // not read: hit points scale with the context's factor
    int currenthp = 50;
    int maxHp = 100;
    float MoveSpeed = 0.02f;
    int MAX_BUFF_INSTANCE = 4;
    qv::AudioClip* BuffChargeSound = nullptr;
    float BuffChargeSpeed = 0.1f;  // distance per frame of a charge started by a buff

    // ---- state ----
    qv::Ref<HPBar> hpbar;                                 // found at set-up
    std::shared_ptr<BuffMgr> buffMgr;                     // made at set-up
    bool willDieAfterBuffExecute = false;
    qv::Ref<SpineAnimationController> animationController;  // of the visual shown now
    UnitState curState = UnitState::idle;
    bool isDead = false;

    // ---- set-up and engine callbacks ----
    void Start() override;
    void OnTriggerEnter2D(qv::Collider2D* other) override;

    // ---- virtual operations ----
    virtual void AddBuff(const std::shared_ptr<BuffEntity>& buf);
    virtual void Init();
    virtual void moveForward();
    virtual void ShowAttackWarning();
    virtual void HideAttackWarning();
    virtual bool CheckAttackCondition();
    virtual bool PreCheckAttackCondition();
    virtual void Attack();
    virtual void takeDamage(const std::string& skillname, int ballDamage, qv::Vector2 hitPoint, bool isBlock);
    virtual void takeDamage(int ballDamage, qv::Vector2 hitPoint, bool isBlock);
    virtual void initHpBar();
    virtual void die();
    virtual void BottomDie();
    virtual bool IsReachEnd();
    virtual void tryIdle();
    virtual void tryWalk();
    virtual void tryHit();
    virtual void tryArcaneHit();
    virtual void tryFireHit();

    // ---- other operations ----
    void Sprint();
    void takeDelayDamage(int dmg, float delay);
    void takeBufDmg(int dmg, qv::Color color);
    void RemoveBuff(const std::shared_ptr<BuffEntity>& buf);
    void RemoveAllBuff();
    void ExecuteBuffs();
    BuffMgr* GetBuffMgr() const { return buffMgr.get(); }
    bool IsDead() const { return isDead; }
    void updateHpBar();
    void tryAttack();
    void PlayDieSound();
    void PlaySheepDieSound();
    void EnterGrass();
    void LeaveGrass();
    void BuffCharge();
    void HitByLightning(const qv::GameObject* lightningGO);
    void SetAvatar(qv::GameObject* change);
    void revertAvatar();
    void ReturnEffectToPool(qv::Transform* effect, float delay);

    // True while a shield buff or the sheep buff is on the unit.
    bool IsShielded() const;
    bool IsSheep() const;
    // The local height on the board.
    float LocalY() const;

    int Currenthp() const { return currenthp; }
    void Currenthp(int v) { currenthp = v < maxHp ? v : maxHp; }
    int MaxHp() const { return maxHp; }
    void MaxHp(int v) { maxHp = v; }
    bool IsInGrass() const { return isInGrass; }
    void IsInGrass(bool v) { isInGrass = v; }
    qv::GameObject* Avatar() const;
    qv::GameObject* WarningView() const;
    qv::GameObject* LightningBody() const;

    template <class M> static void Methods(M& m) { m.add("_die", &BaseUnit::_die); }
    QV_METHODS(BaseUnit)

protected:
    void InitAvatar();
    // The sound, hit effect and floating number of the damage rule.
    void CountCombo();
    void CountKill();
    void SetFrontSorting();
    qv::BoxCollider2D* BoxCollider() const;
    void _die();
    qv::Routine MoveDown(float distance);
    qv::Routine ChargeDown();
    // Down by step every frame (not scaled by frame time) until the unit leaves the board.
    qv::Routine FallEachFrame(float step);
    // Slides to a local position in seconds of game time, landing exactly; then idles and
    // shows or hides the warning by the pre-check.
    qv::Routine SlideTo(qv::Vector3 target, float seconds);
    qv::Routine DelayedDamage(int dmg, float delay);
    qv::Routine HideLater(qv::Ref<qv::GameObject> obj, float delay);
    qv::Routine ReturnLater(qv::Ref<qv::Transform> effect, float delay);

    float critFactor = 1.5f;
    float sheepDmgFactor = 2;
    int MoveFrame = 45;
    qv::Ref<qv::GameObject> avatar;
    qv::Ref<qv::GameObject> secondAvatar;
    qv::Ref<qv::GameObject> lightningBody;
    qv::Ref<qv::GameObject> warningView;
    bool isChargeing = false;
    bool isInGrass = false;
    bool reachedFinish_ = false;  // the hero was hurt once; the removal follows
    float speed = -1;
    float targety = 0;
};

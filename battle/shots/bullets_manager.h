#pragma once
// Fires and counts the hero's volleys: every shot of the current pool leaves the hero 0.15 s
// after the one before, all with the same force; the first shot back marks the next shooting
// origin and the last one back starts the monsters' turn.
#include <functional>
#include <vector>

#include "battle/shots/bullet_skill.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class Bullet;

class BulletsManager : public qv::Component {
public:
    enum class BulletType { normal = 0, super = 1 };
    using UpgradeDelegate = std::function<void()>;
    // Which of the skill's pools a slot stands for. The manager keeps no copies of the pools:
    // what the potions and upgrades do to the skill's pools reaches the next volley.
    enum class Pool { Normal, Super, OneShotNormal, OneShotSuper };

    static inline qv::Ref<BulletsManager> instance;
    static constexpr float kShotInterval = 0.15f;

    // ---- scene values ----
    qv::Ref<BulletSkill> curSkill;  // the scene's skill; the hero chosen in the menu replaces it

    // ---- state ----
    bool isShooting = false;      // a volley is out: from the launch to the monsters' move step
    int currentBulletTotal = 0;   // shots in the volley being counted
    BulletType curType = BulletType::normal;
    Pool normalBullets = Pool::Normal;
    Pool superBullets = Pool::Super;
    Pool currentBullets = Pool::Normal;
    qv::Vector2 currentForce;
    int totalDeactiveBullets = 0;  // shots of the volley back so far
    UpgradeDelegate OnUpgradeBulletAmount;  // run once when a volley has fully come back
    int shotsFired = 0;            // every shot launched in this battle

    bool IsShooting() const { return isShooting; }
    void IsShooting(bool v) { isShooting = v; }
    int TotalDeactiveBullets() const { return totalDeactiveBullets; }
    bool IsChestTriggeredNextRound() const { return isChestTriggeredNextRound_; }
    void IsChestTriggeredNextRound(bool v) { isChestTriggeredNextRound_ = v; }

    // The shots of a pool slot (empty without a skill).
    BulletSkill::BulletList& Shots(Pool p);
    BulletSkill::BulletList& CurrentShots() { return Shots(currentBullets); }

    void launchBullets(qv::Vector2 force);
    void switchBulletType(BulletType type);
    // A shot is back (a trigger below, a black hole or a mud monster swallowed it).
    void OnBulletOut(Bullet* testBall);
    // Stops the volley and calls back every shot still in flight.
    void cancelAliveBullets();
    void ResumeAllCurrentBullets();
    void PauseAllCurrentBullets() { cancelAliveBullets(); }
    void SwitchToOneShotMode(int bAmount);
    void SwitchToNormalMode();
    void SelectBulletSkill(BulletSkill* skill);
    bool NoneBulletsRecycled() const { return totalDeactiveBullets == 0; }
    bool AllBulletsRecycled();
    // Shots of the current pool in flight now.
    int ShotsInFlight();

    void Awake() override;
    void OnDestroy() override;
    // A volley whose shots are all at rest but not all counted back (a shot lost from the
    // pool while flying) is counted home, so every volley ends in a monsters' turn.
    void Update() override;

private:
    qv::Routine ShootRoutine();
    void TakeSkill();
    // One more shot of the volley back; the last one starts the monsters' turn.
    void CountBack();
    qv::Coroutine shootCoroutine;
    bool isChestTriggeredNextRound_ = false;
};

#pragma once
// The shooters: a monster shot that falls a fixed distance per frame and hurts the hero at
// the line in front of it; the shooting monster, the reloading boss and the boss that casts
// and shoots in turn. A shooter fires on its cool-down: with shootCoolDown n it fires on
// every (n + 1)-th monsters' turn in range, and its warning shows on the board step before.
#include "battle/units/base_boss_unit.h"
#include "platform/engine/object.h"

namespace qv {
class AudioClip;
class Collider2D;
struct Prefab;
}  // namespace qv
class MobSkill;
class ParticleEffectPlayer;

class MobBulletScript : public qv::Component {
public:
    // A recycled shot waits here, hidden.
    static constexpr float kParkedY = 99;

    int dmg = 0;
    qv::AudioClip* shootSound = nullptr;  // not read
    qv::AudioClip* hitSound = nullptr;    // not read
    qv::Vector2 speed;                    // movement per frame

    void InitBullet(int dmg, qv::Vector2 spd);
    void Shoot(qv::Vector3 gunPoint);
    void recycle();
    bool IsShooting() const { return isShooting; }

    void Update() override;
    void OnTriggerEnter2D(qv::Collider2D* other) override;

private:
    bool isShooting = false;
    qv::Ref<ParticleEffectPlayer> effectHandle;
};

// What the three shooters share: the one shot object, the range and the cool-down counter.
struct ShooterParts {
    float shootRange = 0;
    int shootCoolDown = 0;
    float fireDelay = 0.4f;
    int coolDownProgess = 0;
    qv::Ref<qv::Transform> gunPoint;  // none: the unit's own position
    const qv::Prefab* bulletPrefab = nullptr;
    qv::AudioClip* shootSound = nullptr;
    qv::Ref<qv::GameObject> bullet;
    qv::Ref<MobBulletScript> mobBulletScript;

    // Makes the shot object under the unit; false (logged once) without a template.
    bool MakeBullet(BaseUnit& unit, qv::Vector2 speed);
    // World height + 4, the distance the range is measured against.
    static float Distance(const BaseUnit& unit);
    bool InRange(const BaseUnit& unit) const { return !(shootRange < Distance(unit)); }
    // The turn's count: false while the counter is below the cool-down (it grows), true when
    // it is reached (it starts again).
    bool CountTurn();
    // The next turn's count will fire.
    bool Loaded() const { return coolDownProgess >= shootCoolDown; }
    qv::Vector3 GunPosition(const BaseUnit& unit) const;
};

class RangerUnit : public BaseUnit {
public:
    static constexpr float kShotSpeed = 0.1f;
    ShooterParts shooter;

    void Init() override;
    bool CheckAttackCondition() override;
    bool PreCheckAttackCondition() override;
    void Attack() override;
    float GetDistance() const { return ShooterParts::Distance(*this); }

    template <class M> static void Methods(M& m) {
        BaseUnit::Methods(m);
        m.add("Fire", &RangerUnit::Fire);
    }
    QV_METHODS(RangerUnit)

private:
    void Fire();
};

class RangeBossUnit : public BaseBossUnit {
public:
    static constexpr float kShotSpeed = 0.5f;
    ShooterParts shooter;

    void Init() override;
    bool CheckAttackCondition() override;
    void Attack() override;
    void die() override;
    void tryIdle() override;
    void tryWalk() override;
    void tryHit() override;
    void tryArcaneHit() override;
    void tryFireHit() override;
    void Update() override;

    void Load();
    void LoadAmmo() { Load(); }
    void Unload() { IsReloaded = false; }
    bool Reloaded() const { return IsReloaded; }
    float GetDistance() const { return ShooterParts::Distance(*this); }

    template <class M> static void Methods(M& m) {
        BaseUnit::Methods(m);
        m.add("Fire", &RangeBossUnit::Fire);
        m.add("_bossDie", &RangeBossUnit::_bossDie);
    }
    QV_METHODS(RangeBossUnit)

private:
    void Fire();
    void _bossDie();
    bool IsReloaded = false;
};

class RangerBossNewUnit : public BaseBossUnit {
public:
    static constexpr float kShotSpeed = 0.1f;
    ShooterParts shooter;
    qv::Ref<MobSkill> skillScript;

    void Init() override;
    bool CheckAttackCondition() override;
    bool PreCheckAttackCondition() override;
    void Attack() override;
    float GetDistance() const { return ShooterParts::Distance(*this); }
    // Set: the next attack shoots; clear: it casts.
    bool IsChangAtk() const { return isChangAtk; }

    template <class M> static void Methods(M& m) {
        BaseUnit::Methods(m);
        m.add("Fire", &RangerBossNewUnit::Fire);
    }
    QV_METHODS(RangerBossNewUnit)

private:
    void Fire();
    bool isChangAtk = false;
};

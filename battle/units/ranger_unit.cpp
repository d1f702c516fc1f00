/*
 * Runs monsters that shoot at the hero. Init makes one shot object per shooter, parked and hidden,
 * which is reused for later shots. On a monsters' turn CheckAttackCondition advances the
 * cool-down, and Attack starts the animation and invokes Fire by name after fireDelay. The shot
 * then moves itself until it meets the "Finish" trigger, deals its damage and parks again.
 */
#include "battle/units/ranger_unit.h"

#include "battle/battle_frame.h"
#include "battle/board/grid_manager.h"
#include "battle/effects/camera_shake_effect.h"
#include "battle/effects/hit_effect_manager.h"
#include "battle/effects/particle_effect_player.h"
#include "battle/hero/hero_controller.h"
#include "battle/skills/mob_skill.h"
#include "battle/units/caster_units.h"
#include "battle/units/hp_bar.h"
#include "battle/units/spine_animation_controller.h"
#include "core/sounds/sound_manager.h"
#include "platform/engine/transform.h"
#include "platform//engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/collider2d.h"

using namespace qv;

namespace {
// A unit at height 2 is at distance 6, so it needs a shootRange of at least 6.
constexpr float kRangeOrigin = 4;  // the range is measured from world height -4
SoundManager* Sound() { return SoundManager::instance.get(); }
}  // namespace

// ---- the monster shot ----

void MobBulletScript::InitBullet(int d, Vector2 spd) {
    // Fetched before recycle, which stops the effect.
    effectHandle = GetComponentInChildren<ParticleEffectPlayer>(true);
    recycle();
    dmg = d;
    speed = spd;
}

// Ends a flight without destroying the object, so the next Shoot can use it again.
void MobBulletScript::recycle() {
    transform()->SetPosition({0, kParkedY, 0});
    if (effectHandle) effectHandle->Stop();
    isShooting = false;
    gameObject()->SetActive(false);
}

void MobBulletScript::Shoot(Vector3 gunPoint) {
    transform()->SetPosition(gunPoint);
    // Activated before the effect starts, as an inactive object would not play it. A call during a
    // flight restarts the shot from the gun.
    gameObject()->SetActive(true);
    if (effectHandle) effectHandle->Play();
    isShooting = true;
}

void MobBulletScript::Update() {
    // A fixed step per frame; the physics tests the whole step against thin triggers.
    if (!isShooting || BattleFrame::IsPaused()) return;
    // Speed is not scaled by frame time: 0.1 per frame is 6 units a second at 60 frames.
    transform()->SetPosition(transform()->position() + Vector3{speed.x, speed.y, 0});
}

void MobBulletScript::OnTriggerEnter2D(Collider2D* other) {
    if (!isShooting || !other || !other->CompareTag("Finish")) return;
    if (HitEffectManager* fx = HitEffectManager::instance.get()) fx->PlayHitWallRange(transform()->position());
    if (HeroController* hero = HeroController::instance.get()) hero->takeDamage(dmg, transform());
    if (SoundManager* s = Sound()) s->PlayShootWall(transform());
    // Comes last because the effects and the hero's damage call above use the point of impact.
    recycle();
}

// ---- what the shooters share ----

bool ShooterParts::MakeBullet(BaseUnit& unit, Vector2 speed) {
    if (!bulletPrefab) {
        Log::Error("monster " + unit.gameObject()->name + ": no shot template; it cannot shoot");
        return false;
    }
    GameObject* g = Instantiate(bulletPrefab, unit.transform());
    g->name = "MobBullet";
    bullet = g;
    mobBulletScript = g->GetComponent<MobBulletScript>();
    // On this failure bullet is set but mobBulletScript stays null, which FireShot takes as
    // nothing to fire.
    if (!mobBulletScript) {
        Log::Error("monster " + unit.gameObject()->name + ": its shot template has no monster shot");
        return false;
    }
    // Damage is copied here; a later change to the unit's damage does not reach the shot.
    mobBulletScript->InitBullet(unit.damage, speed);
    return true;
}

float ShooterParts::Distance(const BaseUnit& unit) { return unit.transform()->position().y + kRangeOrigin; }

// With a cool-down of 2 the counter goes 0, 1, 2 and the third call returns true and resets it. A
// cool-down of 0 returns true on every call.
bool ShooterParts::CountTurn() {
    if (coolDownProgess < shootCoolDown) {
        ++coolDownProgess;
        return false;
    }
    coolDownProgess = 0;
    return true;
}

Vector3 ShooterParts::GunPosition(const BaseUnit& unit) const {
    return gunPoint ? gunPoint->position() : unit.transform()->position();
}

namespace {
void FireShot(BaseUnit& unit, ShooterParts& s) {
    // Fire arrives after a delay, so the unit may have died since its attack began.
    if (unit.isDead || !s.mobBulletScript) return;
    s.mobBulletScript->Shoot(s.GunPosition(unit));
    if (SoundManager* snd = Sound()) snd->PlayAt(unit.transform()->position(), s.shootSound);
}
}  // namespace

// ---- the shooting monster ----

void RangerUnit::Init() {
    BaseUnit::Init();
    shooter.MakeBullet(*this, {0, -kShotSpeed});
}

bool RangerUnit::CheckAttackCondition() {
    // Turns spent in grass or out of range return before the count, so the cool-down stands still.
    // The call below changes the counter, so ask once per turn.
    if (IsInGrass() || !shooter.InRange(*this)) return false;
    return shooter.CountTurn();
}

// The warning agrees with the counter: it shows when the next turn's count fires. It never
// moves the counter, so a cool-down of 1 or more still fires.
bool RangerUnit::PreCheckAttackCondition() {
    return !IsInGrass() && shooter.InRange(*this) && shooter.Loaded();
}

void RangerUnit::Attack() {
    // The counter was already reset by the check, so a sheep loses this shot and waits a full
    // cool-down again.
    if (IsSheep()) return;
    tryAttack();
    Invoke("Fire", shooter.fireDelay);
}

void RangerUnit::Fire() { FireShot(*this, shooter); }

// ---- the reloading boss ----

void RangeBossUnit::Init() {
    BaseBossUnit::Init();
    shooter.MakeBullet(*this, {0, -kShotSpeed});
}

bool RangeBossUnit::CheckAttackCondition() {
    if (!shooter.InRange(*this)) return false;
    return shooter.CountTurn();
}

// One shot takes two attacks: the first loads, the next fires. With a cool-down of 2, loading
// falls on the third turn in range and the shot on the sixth.
void RangeBossUnit::Attack() {
    if (IsSheep()) return;
    if (!IsReloaded) {
        Load();
        return;
    }
    tryAttack();
    Invoke("Fire", shooter.fireDelay);
}

void RangeBossUnit::Load() {
    if (animationController) animationController->playCharge();
    IsReloaded = true;
}

void RangeBossUnit::Fire() {
    if (isDead) return;
    FireShot(*this, shooter);
    // Cleared when the shot leaves, not when the attack starts, so the loaded animations stay in
    // use through fireDelay.
    IsReloaded = false;
}

void RangeBossUnit::tryIdle() {
    curState = UnitState::idle;
    if (!animationController) return;
    if (IsReloaded) animationController->playIdle2();
    else animationController->playIdle();
}

// Unlike the idle and hit variants, this leaves curState alone.
void RangeBossUnit::tryWalk() {
    if (!animationController) return;
    if (IsReloaded) animationController->playWalk2();
    else animationController->playWalk();
}

void RangeBossUnit::tryHit() {
    curState = UnitState::hit;
    if (!animationController) return;
    if (IsReloaded) animationController->playHit2();
    else animationController->playHit();
}

void RangeBossUnit::tryArcaneHit() {
    curState = UnitState::hit;
    if (!animationController) return;
    if (IsReloaded) animationController->playArcaneHit2();
    else animationController->playArcaneHit();
}

void RangeBossUnit::tryFireHit() {
    curState = UnitState::hit;
    if (!animationController) return;
    if (IsReloaded) animationController->playFireHit2();
    else animationController->playFireHit();
}

void RangeBossUnit::Update() {
    // A finished hit or attack returns to the idle of the reload state.
    if (!isDead && animationController && animationController->isCurAnimationFinished()) tryIdle();
}

// Once, with the collider off: a dying boss is no target, so later shots neither shake the
// camera nor count a combo.
void RangeBossUnit::die() {
    if (isDead) return;
    isDead = true;
    if (CameraShakeEffect* shake = CameraShakeEffect::OfMainCamera()) shake->Trigger();
    if (hpbar) hpbar->gameObject()->SetActive(false);
    float t = animationController ? animationController->playDie() : 0.f;
    CountKill();
    // The removal waits for the die animation plus 0.1 s; _bossDie is found by the name registered
    // in Methods.
    Invoke("_bossDie", t + 0.1f);
    if (BoxCollider2D* box = BoxCollider()) box->SetEnabled(false);
}

void RangeBossUnit::_bossDie() {
    // Played before the removal, while the boss's position is still at hand.
    if (HitEffectManager* fx = HitEffectManager::instance.get()) fx->PlayBoss1DieEffect(transform()->position());
    if (GridManager* grid = GridManager::instance.get()) grid->removeEnemy(gameObject());
}

// ---- the boss that casts and shoots in turn ----

void RangerBossNewUnit::Init() {
    BaseBossUnit::Init();
    shooter.MakeBullet(*this, {0, -kShotSpeed});
    skillScript = CasterSkill(*this);
}

bool RangerBossNewUnit::CheckAttackCondition() {
    // Out of range the counter does not move.
    if (!shooter.InRange(*this)) return false;
    return shooter.CountTurn();
}

// Only looks at the counter, so asking for the warning does not use up a turn.
bool RangerBossNewUnit::PreCheckAttackCondition() { return shooter.InRange(*this) && shooter.Loaded(); }

void RangerBossNewUnit::Attack() {
    if (IsSheep()) return;
    tryAttack();
    // The flag starts clear, so the first attack casts and the second shoots. Without a skill
    // script the casting turn passes with just the attack animation.
    if (isChangAtk) Invoke("Fire", shooter.fireDelay);
    else if (skillScript) skillScript->Cast(transform()->position());
    // A sheep returns before this flip, so the interrupted kind of attack is the one that comes
    // next.
    isChangAtk = !isChangAtk;
}

void RangerBossNewUnit::Fire() { FireShot(*this, shooter); }

/*
 * Gives bricks and black holes their common behaviour through free functions in this file. A hit
 * plays effects and an animation but ignores the damage figure, and death is a delayed removal
 * that counts no kill. The black hole also reacts to its trigger, where it turns passing shots or
 * ends its own life at the board's lower edges.
 */
#include "battle/units/obstacle_unit.h"

#include "battle/effects/hit_effect_manager.h"
#include "battle/shots/bullet.h"
#include "battle/units/hp_bar.h"
#include "battle/units/spine_animation_controller.h"
#include "core/sounds/sound_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

using namespace qv;

namespace {
// The shared rules of the two obstacles.
void ObstacleHit(BaseUnit& u, const std::string* skillname, Vector2 hitPoint) {
    // A zero hit point stands for none given, so the effect falls back to the unit's own position.
    if (hitPoint == Vector2{0, 0}) hitPoint = u.transform()->position();
    if (HitEffectManager* fx = HitEffectManager::instance.get()) fx->PlayHitEffect(hitPoint);
    if (SoundManager* s = SoundManager::instance.get()) s->PlayHit(u.transform(), int(u.armorType));
    // The skill name only picks the hit animation; a null or unknown name gets the plain one.
    if (skillname && *skillname == BaseUnit::kSkillArcane) u.tryArcaneHit();
    else if (skillname && *skillname == BaseUnit::kSkillFire) u.tryFireHit();
    else u.tryHit();
}

void ObstacleHideBar(BaseUnit& u) {
    // The search includes inactive children, so a bar that is already hidden is found too.
    u.hpbar = u.GetComponentInChildren<HPBar>(true);
    if (u.hpbar) u.hpbar->gameObject()->SetActive(false);
}

// Once: the death sound, the bar hidden, the die animation and the removal after it.
void ObstacleDie(BaseUnit& u) {
    // Repeated calls would replay the sound and schedule a second removal.
    if (u.isDead) return;
    u.isDead = true;
    if (u.IsSheep()) u.PlaySheepDieSound();
    else u.PlayDieSound();
    if (u.hpbar) u.hpbar->gameObject()->SetActive(false);
    // Without an animation controller the removal comes after 0.1 s.
    float t = u.animationController ? u.animationController->playDie() : 0.f;
    u.Invoke("_die", t + 0.1f);
}
}  // namespace

void BrickUnit::takeDamage(const std::string& skillname, int, Vector2 hitPoint, bool) {
    ObstacleHit(*this, &skillname, hitPoint);
}
void BrickUnit::takeDamage(int, Vector2 hitPoint, bool) { ObstacleHit(*this, nullptr, hitPoint); }
void BrickUnit::initHpBar() { ObstacleHideBar(*this); }
void BrickUnit::die() { ObstacleDie(*this); }

void Blackhole::takeDamage(const std::string& skillname, int, Vector2 hitPoint, bool) {
    ObstacleHit(*this, &skillname, hitPoint);
}
void Blackhole::takeDamage(int, Vector2 hitPoint, bool) { ObstacleHit(*this, nullptr, hitPoint); }
void Blackhole::initHpBar() { ObstacleHideBar(*this); }
void Blackhole::die() { ObstacleDie(*this); }

Vector2 Blackhole::Deflect(Vector2 v, Vector2 r) {
    constexpr float kTiny = 1e-3f;
    float speed = v.magnitude();
    if (speed < kTiny || r.magnitude() < kTiny) return v;
    // Adding two unit vectors halves the angle between them. For v = (0, 10) and r = (1, 0) the
    // sum is (1, 1), so the shot leaves at about (7.07, 7.07), still at speed 10.
    Vector2 turn = r.normalized() + v.normalized();
    // A draw opposite the flight would stop the shot: it flies on unturned.
    if (turn.magnitude() < kTiny) return v;
    return turn.normalized() * speed;
}

void Blackhole::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    if (other->CompareTag("Bottom")) {
        die();
    } else if (other->CompareTag("Finish")) {
        // This tag takes the base class's bottom exit, while "Bottom" above plays the obstacle's
        // death.
        BottomDie();
    } else if (Bullet* shot = other->GetComponentInParent<Bullet>(); shot && shot->IsLaunch()) {
        Rigidbody2D* rb = other->attachedRigidbody();
        if (!rb) return;
        Vector2 r{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)};
        shot->ChangeVelocity(Deflect(rb->velocity(), r));
    }
}

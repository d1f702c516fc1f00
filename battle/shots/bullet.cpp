#include "battle/shots/bullet.h"

#include <cmath>

#include "battle/buffs/buff_mgr.h"
#include "battle/buffs/buff_template.h"
#include "battle/effects/hit_effect_manager.h"
#include "battle/effects/particle_effect_player.h"
#include "battle/input/one_shot_mode.h"
#include "battle/shots/bullet_skill.h"
#include "battle/shots/bullets_manager.h"
#include "battle/turn_loop.h"
#include "battle/units/base_unit.h"
#include "core/context/game_context.h"
#include "core/sounds/sound_manager.h"
#include "battle/battle_views.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/rigidbody2d.h"

using namespace qv;

namespace {
OneShotMode* OneShot() {
    TestGameManager* gm = TestGameManager::instance.get();
    return gm ? gm->oneShotMode.get() : nullptr;
}
bool OneShotOn() {
    OneShotMode* m = OneShot();
    return m && m->IsOneShotMode();
}
}  // namespace

void Bullet::FlickerHint() {
    BattleScreen::Get().Flicker();
}

void Bullet::Instiate(BulletSkill* skill) {
    BallRb2d = GetComponent<Rigidbody2D>();
    visualEffect = GetComponentInChildren<ParticleEffectPlayer>(true);
    bulletSkill = skill;
}

void Bullet::launchBall(Vector2 force) {
    Rigidbody2D* rb = BallRb2d.get();
    if (!rb) {
        Log::Error("Bullet " + gameObject()->name + ": no rigid body, the shot cannot fly");
        return;
    }
    rb->SetIsKinematic(false);
    rb->AddForce(force);
    isLaunch = true;
    launchTime = Time::time;
    launchTimeD_ = Time::scaledTimeD;
    flightStartD_ = Time::scaledTimeD;
    speedIncrease = 0;
    speedScale = 1;
    wallFlatCounter = 0;
    hitCounter = 0;
    shieldCount = 0;
    lastFlightVelocity_ = {};
}

void Bullet::resetBall() {
    if (Rigidbody2D* rb = BallRb2d.get()) {
        rb->SetIsKinematic(true);
        rb->SetVelocity({});
    }
    isLaunch = false;
    transform()->SetPosition(initPos);
    transform()->SetRotation(initRot);
    transform()->SetRotation(Quaternion::identity());
    gameObject()->SetActive(false);
}

void Bullet::ChangeVelocity(Vector2 v) {
    Rigidbody2D* rb = BallRb2d.get();
    if (!rb || !isLaunch) return;
    // A shot in flight never stands still: a change that would stop it is refused.
    if (v.magnitude() < kMinFlightSpeed) return;
    rb->SetVelocity(v);
}

void Bullet::Nudge(int k) {
    if (Rigidbody2D* rb = BallRb2d.get()) ChangeVelocity(rb->velocity() + Vector2(0, float(-k)));
}

void Bullet::Update() {
    if (!isLaunch) return;
    Rigidbody2D* rb = BallRb2d.get();
    if (!rb) return;
    Vector2 v = rb->velocity();
    float speed = v.magnitude();
    if (speed >= kMinFlightSpeed) {
        lastFlightVelocity_ = v;
    } else if (lastFlightVelocity_.magnitude() >= kMinFlightSpeed) {
        // Stopped by something after it flew: it takes back the speed it had.
        v = lastFlightVelocity_;
        rb->SetVelocity(v);
    }
    if (v.sqrMagnitude() > 0) transform()->SetRotation(Quaternion::Euler(0, 0, Vector2::SignedAngle(Vector2::up(), v)));

    // Past the time by more than rounding: the sum of frame times drifts with the clock's size,
    // and a plain comparison sped a later try of the same battle up a frame apart.
    constexpr double kPast = 1e-6;
    if (Time::scaledTimeD - launchTimeD_ > kSpeedUpAfter + kPast && speedIncrease < kMaxSpeedUps) {
        float f = OneShotOn() ? oneShotSpeedUpFactor : speedUpFactor;
        rb->SetVelocity(rb->velocity() * f);
        speedScale *= f;
        launchTime = Time::time;
        launchTimeD_ = Time::scaledTimeD;
        ++speedIncrease;
        GameContext* gc = GameContext::instance.get();
        if (gc && gc->userProfiles.bulletCancel <= 2) FlickerHint();
    }
    if (Time::scaledTimeD - flightStartD_ > kMaxFlightSeconds + kPast) {
        Log::Info("Bullet " + gameObject()->name + ": in flight too long; it is called back");
        if (BulletsManager* mgr = BulletsManager::instance.get()) mgr->OnBulletOut(this);
    }
}

void Bullet::OnCollisionEnter2D(const Collision2D& collision) {
    if (!isLaunch) return;
    if (OneShotOn()) OneShot()->CheckCollision(*this, collision);
    GameObject* other = collision.gameObject();
    if (!other) return;
    if (other->CompareTag("Brick")) {
        if (BaseUnit* unit = other->GetComponentInParent<BaseUnit>()) HitMonster(unit, collision);
        return;
    }
    // Walls: bouncing flat from side to side (or between a wall and a monster), the shot is
    // pushed down after a few bounces. Flat is measured against its own speed, so a shot
    // sped up stays under the rule; monster hits leave this count alone.
    Rigidbody2D* rb = BallRb2d.get();
    if (!rb) return;
    if (std::fabs(rb->velocity().y) < kFlatSpeed * speedScale) ++wallFlatCounter;
    else wallFlatCounter = 0;
    if (wallFlatCounter >= kWallStall) {
        Nudge(Random::Range(2, 4));
        wallFlatCounter = 0;
    }
}

void Bullet::HitMonster(BaseUnit* unit, const Collision2D& collision) {
    Ref<BaseUnit> target(unit);
    Vector2 point = collision.contactCount > 0 ? collision.GetContact(0).point : Vector2::zero();
    // Head-on: from below and within the monster's width (its box as designed, unscaled).
    Vector3 mine = transform()->position();
    Vector3 its = unit->transform()->position();
    bool isBlock = false;
    if (auto* box = dynamic_cast<BoxCollider2D*>(collision.collider)) {
        float half = box->size.x * 0.5f;
        isBlock = mine.y < its.y && mine.x > its.x - half && mine.x < its.x + half;
    }
    if (hitEffect)
        if (HitEffectManager* fx = HitEffectManager::instance.get()) fx->PlayHitEffect(point, hitEffect.get());

    BuffMgr* buffs = unit->GetBuffMgr();
    if (buffs && buffs->IsBuffExist(BuffTemplate::SHD)) {
        if (++shieldCount > kShieldStall) {
            Nudge(Random::Range(-4, 3));
            shieldCount = 0;
            FlickerHint();
        }
    }

    if (type == bulletType::ultra) {
        static const std::string kNoSkill;
        BulletSkill* skill = bulletSkill.get();
        unit->takeDamage(skill ? skill->skillName : kNoSkill, damage, point, isBlock);
    } else {
        unit->takeDamage(damage, point, isBlock);
    }
    if (OnHit && target) OnHit(target.get(), Vector3(point), isBlock);

    if (isBlock) {
        if (++hitCounter > kBlockStall) {
            Nudge(Random::Range(-4, 3));
            hitCounter = 0;
            FlickerHint();
        }
    } else {
        hitCounter = 0;
    }
}

void Bullet::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !isLaunch) return;
    BulletsManager* mgr = BulletsManager::instance.get();
    if (!mgr) return;
    GameObject* g = other->gameObject();
    if (g->CompareTag("Finish")) {
        // Crossing the line going up, on the way out, is not coming back.
        Rigidbody2D* rb = BallRb2d.get();
        if (rb && rb->velocity().y <= 0) mgr->OnBulletOut(this);
    } else if (g->CompareTag("Bottom")) {
        mgr->OnBulletOut(this);
    } else if (g->CompareTag("blackhole")) {
        Vector3 at = transform()->position();
        if (HitEffectManager* fx = HitEffectManager::instance.get()) fx->PlayAbsorbEffect(at);
        if (SoundManager* s = SoundManager::instance.get()) s->PlayBlackholeShield(transform());
        mgr->OnBulletOut(this);
        Log::Info("击中魔法盾牌");
    }
}

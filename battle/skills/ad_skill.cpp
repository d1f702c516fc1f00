/*
 * Keeps a row of idle balls and launches them as a timed volley. Fire starts the Volley coroutine,
 * which activates the balls one by one and calls Shoot on them; a ball deactivates itself through
 * Vanish after a hit or when its time is up. Update watches for the moment when no ball is active
 * and calls Reset, which builds a new row and allows the next Fire.
 */
#include "battle/skills/ad_skill.h"

#include "battle/effects/hit_effect_manager.h"
#include "battle/units/base_unit.h"
#include "core/sounds/sound_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

using namespace qv;

void AdSkillBullet::Shoot() {
    if (!rig) rig = GetComponent<Rigidbody2D>();
    if (rig) {
        // Forces do not move a kinematic body, so this has to come before AddForce.
        rig->SetIsKinematic(false);
        rig->AddForce({0, kForce});
    }
    if (SoundManager* s = SoundManager::instance.get(); s && shootAudio) s->PlayAt(transform()->position(), shootAudio);
    // Gone after its flight whether it met anything or not.
    Invoke("Vanish", kLifetime);
}

void AdSkillBullet::Vanish() {
    // Drops the pending timed call when a hit ends the flight early. The deactivation below is
    // what AdSkill::Update counts as a returned ball.
    CancelInvoke();
    gameObject()->SetActive(false);
}

void AdSkillBullet::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Brick")) return;
    BaseUnit* u = other->gameObject()->GetComponent<BaseUnit>();
    if (!u || u->isDead || u->IsInGrass()) return;
    Vector3 at = u->transform()->position();
    if (HitEffectManager* fx = HitEffectManager::instance.get()) fx->PlayParticleEffect(at, "Hit_GZ_Aoshu");
    u->takeDamage(damge, Vector2{at.x, at.y}, false);
    if (SoundManager* s = SoundManager::instance.get(); s && hitAudio) s->PlayAt(transform()->position(), hitAudio);
    Vanish();
}

void AdSkill::Awake() { instance = this; }

void AdSkill::OnDestroy() {
    // Cleared only if it still points here, so another AdSkill that has since taken the place
    // stays reachable.
    if (instance.get() == this) instance.reset();
    for (auto& b : balls)
        if (b) Destroy(b.get());
    balls.clear();
}

void AdSkill::Start() { Init(); }

void AdSkill::Init() {
    balls.reserve(BallNum);
    Reset();
}

void AdSkill::Reset() {
    isOn = false;
    // The balls of the finished row go: a row is six fresh, idle balls.
    for (auto& b : balls)
        if (b) Destroy(b.get());
    balls.clear();
    if (!adSkillBallPrefab) return;
    Vector3 start = startTran ? startTran->position() : transform()->position();
    for (int i = 0; i < BallNum; ++i) {
        GameObject* ball = Instantiate(adSkillBallPrefab.get(), transform());
        // With padding 0.75 ball 0 sits at the start point and ball 5 lies 3.75 to its right.
        ball->transform()->SetPosition(start + Vector3(float(i) * padding, 0, 0));
        ball->SetActive(false);
        balls.emplace_back(ball);
    }
}

bool AdSkill::Fire() {
    if (isOn) {
        Log::Info("AdSkill is casting, canceled");
        return false;
    }
    isOn = true;
    StartCoroutine(Volley());
    return true;
}

Routine AdSkill::Volley() {
    launching_ = true;
    co_await WaitForSeconds{kStartDelay};
    const auto& order = indexArrays[size_t(Random::Range(0, 2))];
    for (int index : order) {
        // The orders name indices 0 to 5, but the row is empty when no prefab is set; missing
        // balls are skipped and their gap still passes.
        if (size_t(index) < balls.size() && balls[size_t(index)]) {
            GameObject* ball = balls[size_t(index)].get();
            ball->SetActive(true);
            if (auto* b = ball->GetComponent<AdSkillBullet>()) b->Shoot();
        }
        co_await WaitForSeconds{kBallGap};
    }
    // Launches fall about 0.5 to 0.85 seconds after Fire, and the gap after the last ball delays
    // this to about 0.92.
    launching_ = false;
}

void AdSkill::Update() {
    // The volley ends once every ball is back, and never while balls are still being launched.
    if (!isOn || launching_) return;
    for (const auto& b : balls)
        if (b && b->activeSelf()) return;
    Reset();
}

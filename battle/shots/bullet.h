#pragma once
// One shot: a physical body that leaves the hero, bounces off the walls and the monsters with
// no loss, hits what it touches, and is back when it crosses the bottom line going down,
// reaches the bottom edge or is swallowed by a black hole.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace qv {
class Rigidbody2D;
}
class BaseUnit;
class BulletSkill;
class ParticleEffectPlayer;

class Bullet : public qv::Component {
public:
    enum class bulletType { normal = 0, ultra = 1 };
    using HitHandler = std::function<void(BaseUnit* target, qv::Vector3 hitPoint, bool isBlock)>;

    static constexpr float kSpeedUpAfter = 4;     // seconds in flight before each speed-up
    static constexpr int kMaxSpeedUps = 2;
    static constexpr int kBlockStall = 10;        // head-on hits in a row before a nudge
    static constexpr int kShieldStall = 10;       // shielded hits before a nudge
    static constexpr int kWallStall = 4;          // flat wall bounces before a push down
    static constexpr float kFlatSpeed = 0.1f;     // vertical speed that counts as flat, at launch speed
    // However it flies, a shot is called back after this long (scaled seconds): every volley
    // ends.
    static constexpr float kMaxFlightSeconds = 15;
    // Below this speed a shot in flight counts as stopped and takes back its last real speed.
    static constexpr float kMinFlightSpeed = 0.5f;

    // ---- designer values ----
    qv::Ref<qv::GameObject> hitEffect;       // played at the contact point of every monster hit
    qv::Vector2 oldVelocity;                 // not used
    float smooth = 80;                       // not used
    float BallSpeed = 600;                   // not used: the launch force comes from the driver
    float speedUpFactor = 1.5f;
    float oneShotSpeedUpFactor = 1.1f;
    qv::Ref<ParticleEffectPlayer> cancelEffect;  // played where a shot in flight is recalled
    qv::Vector3 initPos;                     // the rest pose
    qv::Quaternion initRot;

    // ---- set by the pool ----
    bulletType type = bulletType::normal;
    HitHandler OnHit;
    int damage = 0;
    qv::Ref<BulletSkill> bulletSkill;

    // ---- state ----
    float launchTime = 0;  // game time of the launch or of the last speed-up
    qv::Ref<qv::Rigidbody2D> BallRb2d;
    qv::Ref<ParticleEffectPlayer> visualEffect;  // not used by the shot
    int hitCounter = 0;    // stall signs in a row
    int shieldCount = 0;   // shielded hits since the last shield nudge
    int speedIncrease = 0;
    int wallFlatCounter = 0;  // flat wall bounces since the last push down
    float speedScale = 1;     // the speed-ups so far, as a factor of the launch speed

    bool IsLaunch() const { return isLaunch; }

    void Instiate(BulletSkill* skill);
    // Dynamic, pushed once by force over the next fixed step, in flight from now.
    void launchBall(qv::Vector2 force);
    // At rest: kinematic, still, at its rest pose, hidden.
    void resetBall();
    // Changes the velocity of a shot in flight, unless the change would stop it: then it keeps
    // the velocity it had. Nudges and deflections go through here.
    void ChangeVelocity(qv::Vector2 v);

    void Update() override;
    void OnCollisionEnter2D(const qv::Collision2D& collision) override;
    void OnTriggerEnter2D(qv::Collider2D* other) override;

private:
    void HitMonster(BaseUnit* unit, const qv::Collision2D& collision);
    void Nudge(int k);
    static void FlickerHint();

    bool isLaunch = false;
    double launchTimeD_ = 0;          // launchTime on the exact clock
    double flightStartD_ = 0;         // the launch itself, on the exact clock
    qv::Vector2 lastFlightVelocity_;  // the last velocity with real speed
};

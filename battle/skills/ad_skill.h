#pragma once
// The advert skill: a row of six magic balls below the board that, once an advert has paid,
// fly straight up one after another (left to right or right to left) and hurt the first
// monster each meets. Firing neither uses nor ends the player's turn; one volley at a time.
#include <array>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace qv {
class AudioClip;
class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace qv

class AdSkillBullet : public qv::Component {
public:
    static constexpr float kLifetime = 2.0f;
    static constexpr float kForce = 500.0f;
    qv::AudioClip* shootAudio = nullptr;
    qv::AudioClip* hitAudio = nullptr;
    int damge = 60;

    void Shoot();
    void OnTriggerEnter2D(qv::Collider2D* other) override;
    void Vanish();

    template <class M> static void Methods(M& m) { m.add("Vanish", &AdSkillBullet::Vanish); }
    QV_METHODS(AdSkillBullet)

private:
    qv::Ref<qv::Rigidbody2D> rig;
};

class AdSkill : public qv::Component {
public:
    static constexpr int BallNum = 6;
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kBallGap = 0.07f;
    static inline const std::array<std::array<int, BallNum>, 2> indexArrays = {
        {{0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0}}};

    qv::Ref<qv::GameObject> adSkillBallPrefab;
    qv::Ref<qv::Transform> startTran;
    static inline qv::Ref<AdSkill> instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // Fires a volley; refused (logged) while one flies. False when refused.
    bool Fire();
    void Init();
    void Reset();
    bool IsOn() const { return isOn; }
    const std::vector<qv::Ref<qv::GameObject>>& Balls() const { return balls; }

private:
    qv::Routine Volley();
    bool isOn = false;
    bool launching_ = false;
    float padding = 0.75f;
    std::vector<qv::Ref<qv::GameObject>> balls;
};

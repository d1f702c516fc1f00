#pragma once
// The battle's entry point for short-lived visuals: pooled effects from "sfxPool" at hits,
// deaths, spawns and arrivals, handed back after a fixed delay; floating damage, heal and
// block texts ("TextUI" from "UIObjPool") over the board.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace qv {
class Camera;
class GameObject;
class RectTransform;
class SpawnPool;
class Transform;
}  // namespace qv
class ParticleEffectPlayer;

class HitEffectManager : public qv::Component {
public:
    static inline const std::string kEffectPool = "sfxPool";
    static inline const std::string kTextPool = "UIObjPool";
    static inline const std::string kTextObject = "TextUI";

    static inline qv::Ref<HitEffectManager> instance;

    // Kept for the designers; the battle spawns effects by name.
    qv::Ref<qv::GameObject> hitEffectPrefab, dieEffectPrefab, explodeEffectPrefab, bulletFadeEffectPrefab;
    qv::Ref<qv::Transform> healTran;     // where heal numbers appear
    qv::Ref<qv::RectTransform> canvas;   // the object "textCanvas"
    qv::Ref<qv::Camera> uiCamera;        // the camera of "UI Camera"

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- pooled world effects ----
    void PlayMobSpawn(qv::Vector3 pos);
    void PlayHitEffect(qv::Vector3 pos);
    void PlayHitEffect(qv::Vector3 pos, const qv::GameObject* effectTemplate);
    void PlayBlockEffect(qv::Vector3 pos);
    void PlayHitWallRange(qv::Vector3 pos);
    void PlayHitWallMere(qv::Vector3 pos);
    void PlayMobDieEffect(qv::Vector3 pos);
    void PlaySheepDieEffect(qv::Vector3 pos);
    void PlayBoss1DieEffect(qv::Vector3 pos);
    void PlayBossDieEffect(qv::Vector3 pos);
    void PlayAbsorbEffect(qv::Vector3 pos);
    void PlayRunDustEffect(qv::Transform* tgt);
    void PlayEnergyParticle(qv::Transform* pos);
    void PlayParticleEffect(qv::Vector3 pos, const std::string& effectname);
    void PlayParticleEffect(qv::Vector3 pos, const std::string& effectname, float delay);
    // A shot's own cancel effect: detached, moved to pos and played once.
    void PlayBulletCancelEffect(qv::Vector3 pos, ParticleEffectPlayer* effect);
    // Detached, played, destroyed after its duration.
    void PlayParticleEffect(qv::Vector3 pos, ParticleEffectPlayer* effect);
    // A new copy at pos with a random turn, never removed.
    void playEffect(qv::Vector3 pos, const qv::GameObject* effectTemplate);

    // ---- floating texts ----
    void PlayDamgeNumber(qv::Transform* tran, int dmg, qv::Color color);
    void PlayDamgeNumber(qv::Transform* tran, int dmg);
    void PlayHitBlockText(qv::Transform* tran);
    void PlayHealNumber(int amount);

    // The canvas point pixelsUp above a world object, as the texts use it.
    qv::Vector3 TextPointOver(const qv::Transform* tran, float pixelsUp) const;

private:
    qv::SpawnPool* EffectPool();
    qv::SpawnPool* TextPool();
    qv::GameObject* SpawnEffect(const std::string& name, qv::Vector3 pos, bool randomTurn, float backAfter);
    void SpawnAttached(const std::string& name, qv::Transform* tgt, float backAfter);
    void FloatText(qv::Vector3 at, const std::string& text, qv::Color color, float fromScale, float toScale,
                   float duration);
    void FindSceneParts();
    qv::Routine DelayedEffect(qv::Vector3 pos, std::string effectname, float delay);

    qv::Ref<qv::SpawnPool> effectPool_, textPool_;
};

/*
 * Shows short-lived battle effects and floating numbers. Named effects go through SpawnEffect or
 * SpawnAttached, which take an object from the effect pool and schedule its return at once, so
 * callers have nothing to clean up. Numbers and the block text take a position from TextPointOver
 * or healTran and pass it to FloatText, which returns the text to its own pool when its scale
 * tween completes. Effects handed in as ParticleEffectPlayer objects bypass the pools. With no
 * pool, a pooled effect or text is skipped.
 */
#include "battle/effects/hit_effect_manager.h"

#include <string>

#include "battle/effects/particle_effect_player.h"
#include "core/texts/static_text_language_package_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/pool.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/tween/tween.h"
#include "platform/ui/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
constexpr float kBack = 0.5f;
constexpr float kParticleBack = 0.9f;
constexpr int kTextFontSize = 25;

Quaternion RandomTurn() { return Quaternion::Euler(0, 0, Random::Range(0.f, 360.f)); }
}  // namespace

void HitEffectManager::Awake() {
    if (HitEffectManager* live = instance.get(); live && live != this && !live->destroyRequested()) {
        Log::Error("there is more than one instance of HitEffectManager");
        return;
    }
    instance = this;
}

void HitEffectManager::Start() { FindSceneParts(); }

void HitEffectManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

// Looks up only what is still unset, so it can be repeated: FloatText calls it each time in case
// the canvas appeared after Start.
void HitEffectManager::FindSceneParts() {
    if (!uiCamera)
        if (GameObject* g = GameObject::Find("UI Camera")) uiCamera = g->GetComponent<Camera>();
    if (!canvas)
        if (GameObject* g = GameObject::Find("textCanvas")) canvas = dynamic_cast<RectTransform*>(g->transform());
}

SpawnPool* HitEffectManager::EffectPool() {
    if (!effectPool_) effectPool_ = PoolManager::Pools(kEffectPool);
    return effectPool_.get();
}

SpawnPool* HitEffectManager::TextPool() {
    if (!textPool_) textPool_ = PoolManager::Pools(kTextPool);
    return textPool_.get();
}

GameObject* HitEffectManager::SpawnEffect(const std::string& name, Vector3 pos, bool randomTurn, float backAfter) {
    SpawnPool* pool = EffectPool();
    if (!pool) return nullptr;
    GameObject* g = pool->Spawn(name, pos, randomTurn ? RandomTurn() : Quaternion{});
    // The return is scheduled right away, so the pointer handed back is good for only backAfter
    // seconds; after that the pool may give the object to another caller.
    if (g) pool->Despawn(g, backAfter);
    return g;
}

void HitEffectManager::SpawnAttached(const std::string& name, Transform* tgt, float backAfter) {
    SpawnPool* pool = EffectPool();
    if (!pool || !tgt) return;
    // Despawning puts it back under the pool's own object.
    if (GameObject* g = pool->Spawn(name, tgt->position(), Quaternion{}, tgt)) pool->Despawn(g, backAfter);
}

void HitEffectManager::PlayMobSpawn(Vector3 pos) { SpawnEffect("chuxian", pos, true, kBack); }
void HitEffectManager::PlayHitEffect(Vector3 pos) { SpawnEffect("Hit_a", pos, true, kBack); }
void HitEffectManager::PlayHitEffect(Vector3 pos, const GameObject* effectTemplate) {
    SpawnPool* pool = EffectPool();
    if (!pool || !effectTemplate) return;
    if (GameObject* g = pool->Spawn(effectTemplate, pos, RandomTurn())) pool->Despawn(g, 0.8f);
}
void HitEffectManager::PlayBlockEffect(Vector3 pos) { SpawnEffect("Hit_b", pos, true, kBack); }
void HitEffectManager::PlayHitWallRange(Vector3 pos) { SpawnEffect("Hit_fangyu", pos, false, kBack); }
void HitEffectManager::PlayHitWallMere(Vector3 pos) { SpawnEffect("hit_last", pos, false, kBack); }
void HitEffectManager::PlayMobDieEffect(Vector3 pos) { SpawnEffect("xiaoshi", pos, false, kBack); }
void HitEffectManager::PlaySheepDieEffect(Vector3 pos) { SpawnEffect("xiaoshi_sheep", pos, false, kBack); }
void HitEffectManager::PlayBoss1DieEffect(Vector3 pos) { SpawnEffect("xiaoshi_boss", pos, false, kBack); }
void HitEffectManager::PlayBossDieEffect(Vector3 pos) { SpawnEffect("xiaoshi_boss", pos, false, kBack); }
void HitEffectManager::PlayAbsorbEffect(Vector3 pos) { SpawnEffect("Fx_XiShouFaQiu", pos, false, kBack); }
void HitEffectManager::PlayRunDustEffect(Transform* tgt) { SpawnAttached("fx_dust", tgt, kBack); }
void HitEffectManager::PlayEnergyParticle(Transform* pos) { SpawnAttached("Fx_NengLiang_blast", pos, kBack); }

void HitEffectManager::PlayParticleEffect(Vector3 pos, const std::string& effectname) {
    SpawnEffect(effectname, pos, false, kParticleBack);
}

void HitEffectManager::PlayParticleEffect(Vector3 pos, const std::string& effectname, float delay) {
    StartCoroutine(DelayedEffect(pos, effectname, delay));
}

// The name is taken by value because the coroutine resumes when the caller's string may be gone.
Routine HitEffectManager::DelayedEffect(Vector3 pos, std::string effectname, float delay) {
    co_await WaitForSeconds{delay};
    SpawnEffect(effectname, pos, false, kParticleBack);
}

void HitEffectManager::PlayBulletCancelEffect(Vector3 pos, ParticleEffectPlayer* effect) {
    if (!effect) return;
    // Detached so that the effect does not move or vanish with the object that held it.
    effect->transform()->SetParent(nullptr);
    effect->transform()->SetPosition(pos);
    effect->PlayOnce();
}

void HitEffectManager::PlayParticleEffect(Vector3 pos, ParticleEffectPlayer* effect) {
    if (!effect) return;
    effect->transform()->SetParent(nullptr);
    effect->transform()->SetPosition(pos);
    effect->Play();
    float d = effect->GetDuration();
    // The player is destroyed once it has run, so the caller must not use it again; a duration of
    // 0 or less destroys it with no added delay.
    Destroy(effect->gameObject(), d > 0 ? d : 0);
}

void HitEffectManager::playEffect(Vector3 pos, const GameObject* effectTemplate) {
    if (effectTemplate) Instantiate(effectTemplate, pos, RandomTurn());
}

// The lift is in screen pixels, so the point goes from world to screen through the main camera, up
// by pixelsUp, and back onto the canvas plane through the UI camera. Without a main camera or a
// canvas the target's own position is returned with no lift; a null target gives the origin.
Vector3 HitEffectManager::TextPointOver(const Transform* tran, float pixelsUp) const {
    Camera* main = Camera::main();
    if (!tran || !main) return tran ? tran->position() : Vector3{};
    Vector3 screen = main->WorldToScreenPoint(tran->position());
    Vector2 up{screen.x, screen.y + pixelsUp};
    Vector3 world = tran->position();
    if (canvas) RectTransformUtility::ScreenPointToWorldPointInRectangle(canvas.get(), up, uiCamera.get(), world);
    return world;
}

void HitEffectManager::FloatText(Vector3 at, const std::string& text, Color color, float fromScale, float toScale,
                                 float duration) {
    FindSceneParts();
    SpawnPool* pool = TextPool();
    if (!pool) return;
    GameObject* g = pool->Spawn(kTextObject, at, Quaternion{}, canvas ? canvas.get() : nullptr);
    if (!g) return;
    if (Text* t = g->GetComponentInChildren<Text>()) {
        // A pooled text may still carry its last use, so size, text and colour are all written
        // again.
        t->fontSize = kTextFontSize;
        t->text = text;
        t->color = color;
    }
    Transform* tr = g->transform();
    tr->localScale = {fromScale, fromScale, fromScale};
    Ref<GameObject> ref(g);
    Ref<SpawnPool> poolRef(pool);
    Tween::Scale(tr, toScale, duration).OnComplete([ref, poolRef] {
        if (!ref) return;
        // Back to full scale before the return, or the next user could get it at this text's final
        // size.
        ref->transform()->localScale = {1, 1, 1};
        if (poolRef) poolRef->Despawn(ref.get());
    });
}

void HitEffectManager::PlayDamgeNumber(Transform* tran, int dmg, Color color) {
    Vector3 at = TextPointOver(tran, 50);
    // A small random offset keeps numbers that land together on one target from covering each
    // other exactly.
    at += Vector3{Random::Range(-0.15f, 0.15f), Random::Range(-0.1f, 0.05f), 0};
    // Pure red numbers start larger and shrink faster: 1.8 to 0.9 in 0.4 seconds, against 1.2 to
    // 0.9 in 0.5.
    bool red = color == Color::red();
    // The text's TextCtrl keeps a pure red (hero) number in front of the others.
    FloatText(at, "-" + std::to_string(dmg), color, red ? 1.8f : 1.2f, 0.9f, red ? 0.4f : 0.5f);
}

void HitEffectManager::PlayDamgeNumber(Transform* tran, int dmg) {
    Vector3 at = TextPointOver(tran, 40);
    at += Vector3{Random::Range(-0.15f, 0.15f), Random::Range(-0.1f, 0.05f), 0};
    FloatText(at, "-" + std::to_string(dmg), Color::white(), 1.2f, 0.7f, 0.2f);
}

void HitEffectManager::PlayHitBlockText(Transform* tran) {
    FloatText(TextPointOver(tran, 40), StaticTextLanguagePackageManager::ContentOr("key_blocked"), Color::white(), 0.9f, 0.7f, 0.2f);
}

void HitEffectManager::PlayHealNumber(int amount) {
    // Unlike damage, a heal grows, from 0.1 to 1.2 over 0.9 seconds. With no healTran it appears
    // at the world origin.
    Vector3 at = healTran ? healTran->position() : Vector3{};
    FloatText(at, "+" + std::to_string(amount), Color::green(), 0.1f, 1.2f, 0.9f);
}

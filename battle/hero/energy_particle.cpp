/*
 * Moves an orb along a Bezier curve, one step per unpaused frame. Init sets the curve and starts
 * the flight; on arrival Update returns the orb to its pool, then credits the hero and plays the
 * arrival effect at the target.
 */
#include "battle/hero/energy_particle.h"

#include "battle/battle_frame.h"
#include "battle/effects/hit_effect_manager.h"
#include "battle/hero/hero_controller.h"
#include "core/util/tavrin_utils.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pool.h"
#include "platform/engine/random.h"

using namespace qv;

void EnergyParticle::Init(Vector3 s, Transform* e) {
    transform()->SetPosition(s);
    segmentCount = 1;
    startPoint = s;
    Vector2 bend = Random::insideUnitCircle() * random;
    controlPoint = s + Vector3{bend.x, bend.y, 0};
    endTran = e;
    // Copied once, so the orb does not follow a target that moves later; without a target it ends
    // where it began.
    endPoint = e ? e->position() : s;
    startPoint.z = 0;
    controlPoint.z = 0;
    flying_ = true;
    gameObject()->SetActive(true);
}

void EnergyParticle::Update() {
    // Counted in frames: it stands still while the game is paused.
    if (!flying_ || BattleFrame::IsPaused()) return;
    endPoint.z = 0;
    // With segment 160 the first frame gives 1/160 and the last 160/160 = 1, the end of the curve.
    float t = float(segmentCount) / float(segment);
    curPoint = TavrinUtils::CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint);
    transform()->SetPosition(curPoint);
    ++segmentCount;
    if (segmentCount <= segment) return;
    flying_ = false;
    if (SpawnPool* pool = PoolManager::Pools(HitEffectManager::kEffectPool); pool && pool->IsSpawned(gameObject()))
        pool->Despawn(gameObject());
    if (HeroController* hero = HeroController::instance.get()) hero->GatherEnergy(energy);
    if (HitEffectManager* fx = HitEffectManager::instance.get()) fx->PlayEnergyParticle(endTran.get());
}

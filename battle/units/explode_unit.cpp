/*
 * Death comes in two stages. die marks the unit dead and switches off its collider, then
 * DieAttack, invoked by name after explodDelay, hurts the neighbours and calls Blast. Blast plays
 * the effects and takes the unit off the grid; BottomDie goes straight to it.
 */
#include "battle/units/explode_unit.h"

#include <vector>

#include "battle/board/grid_manager.h"
#include "battle/effects/camera_shake_effect.h"
#include "battle/effects/hit_effect_manager.h"
#include "core/sounds/sound_manager.h"
#include "platform/engine/transform.h"
#include "platform//engine/game_object.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"

using namespace qv;

void ExplodeUnit::die() {
    if (IsSheep()) {
        BaseUnit::die();
        return;
    }
    // A second call would count the kill twice and schedule another blast.
    if (isDead) return;
    isDead = true;
    if (BoxCollider2D* box = BoxCollider()) box->SetEnabled(false);
    tryAttack();
    CountKill();
    Invoke("DieAttack", explodDelay);
}

void ExplodeUnit::DieAttack() {
    // The circle query answers per collider, so units are gathered without repeats first; one with
    // two colliders is hurt once.
    std::vector<BaseUnit*> hit;
    for (Collider2D* c : Physics2D::OverlapCircleAll(Vector2(transform()->position()), kBlastRadius, Physics2D::AllLayers)) {
        BaseUnit* u = c->GetComponent<BaseUnit>();
        if (!u || u == this || u->IsInGrass()) continue;
        bool known = false;
        for (BaseUnit* h : hit) known = known || h == u;
        if (!known) hit.push_back(u);
    }
    // With the default delay the damage lands 0.9 + 0.2 = 1.1 s after death.
    for (BaseUnit* u : hit) u->takeDelayDamage(explodeDamage, kDamageDelay);
    Blast();
}

void ExplodeUnit::BottomDie() { Blast(); }

void ExplodeUnit::Blast() {
    Vector3 at = transform()->position();
    if (SoundManager* s = SoundManager::instance.get()) s->playBombBlast(at);
    if (HitEffectManager* fx = HitEffectManager::instance.get()) fx->PlayParticleEffect(at, blasteffect);
    if (CameraShakeEffect* shake = CameraShakeEffect::OfMainCamera()) shake->Trigger();
    if (GridManager* grid = GridManager::instance.get()) grid->removeEnemy(gameObject());
}

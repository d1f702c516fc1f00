/*
 * Puts a tomb between two deaths. While it stands as a tomb, CheckAttackCondition() holds and its
 * Attack() is standing up; otherwise the condition is false.
 */
#include "battle/units/two_life_unit.h"

#include "battle/effects/hit_effect_manager.h"
#include "battle/units/spine_animation_controller.h"
#include "platform/engine/transform.h"
#include "platform//physics/box_collider2d.h"

using namespace qv;

bool TwoLifeUnit::CheckAttackCondition() { return isTemporaryDied; }

void TwoLifeUnit::Attack() { StandUp(); }

void TwoLifeUnit::die() {
    int e = extraLife;
    extraLife = e - 1;
    // With extraLife at 1, the first call reads 1 and leaves a tomb; the next reads 0 and dies for
    // good, even if still a tomb.
    if (e <= 0 || isDead) {
        BaseUnit::die();
        return;
    }
    TemporaryDie();
}

void TwoLifeUnit::TemporaryDie() {
    isTemporaryDied = true;
    RemoveAllBuff();
    if (animationController) animationController->PlayAnim(tombAnimName, false);
    // Shots pass through a tomb; it still meets the lines at the bottom.
    if (BoxCollider2D* box = BoxCollider()) box->isTrigger = true;
    PlayDieSound();
    if (HitEffectManager* fx = HitEffectManager::instance.get()) fx->PlayMobDieEffect(transform()->position());
    RemoveAllBuff();
}

void TwoLifeUnit::StandUp() {
    isTemporaryDied = false;
    if (animationController) animationController->PlayAnim(reviveAnimName, true);
    if (BoxCollider2D* box = BoxCollider()) box->isTrigger = false;
    // Refilled before the bar is redrawn, so the bar shows full health.
    currenthp = maxHp;
    updateHpBar();
}

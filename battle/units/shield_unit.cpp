/*
 * Sorts hits before they cost hit points: a blocked one goes to block(), which shows effects,
 * sound and animation but never reaches the base damage code, while an unblocked hit, or one on a
 * sheep, takes the base path.
 */
#include "battle/units/shield_unit.h"

#include "battle/effects/hit_effect_manager.h"
#include "battle/units/spine_animation_controller.h"
#include "core/sounds/sound_manager.h"
#include "platform/engine/transform.h"

using namespace qv;

void ShieldUnit::takeDamage(int ballDamage, Vector2 hitPoint, bool isBlock) {
    if (IsSheep() || !isBlock) {
        BaseUnit::takeDamage(ballDamage, hitPoint, isBlock);
        return;
    }
    block(hitPoint);
}

void ShieldUnit::block(Vector2 hitPoint) {
    // A point of exactly (0, 0) counts as not given, so the effect appears at the monster itself.
    if (hitPoint == Vector2{0, 0}) hitPoint = transform()->position();
    if (HitEffectManager* fx = HitEffectManager::instance.get()) {
        fx->PlayBlockEffect(hitPoint);
        fx->PlayHitBlockText(transform());
    }
    if (SoundManager* s = SoundManager::instance.get()) s->PlayBlock(transform());
    curState = UnitState::hit;
    if (animationController) animationController->playBlock();
}

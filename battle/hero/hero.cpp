/*
 * Runs a looping idle and a single attack on track 0, so each replaces the other; both do nothing
 * while there is no skeleton or animation state.
 */
#include "battle/hero/hero.h"

#include "platform/anim/skeleton_animation.h"

using namespace qv;

void HeroSpineController::Awake() { skeletonAnimation = GetComponent<SkeletonAnimation>(); }

void HeroSpineController::playIdle() {
    if (skeletonAnimation && skeletonAnimation->animationState())
        skeletonAnimation->animationState()->SetAnimation(0, idle, true);
}

void HeroSpineController::playAttack() {
    if (skeletonAnimation && skeletonAnimation->animationState())
        skeletonAnimation->animationState()->SetAnimation(0, attack, false);
}

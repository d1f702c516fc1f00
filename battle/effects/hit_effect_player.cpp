/*
 * Plays one non-looping skeletal animation per object: Start takes the skeleton and begins, Update
 * polls track 0, and the virtual Finish decides how the object goes.
 */
#include "battle/effects/hit_effect_player.h"

#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"

using namespace qv;

AnimationState* HitEffectPlayer::state() const {
    return skeletonAnimation ? skeletonAnimation->animationState() : nullptr;
}

void HitEffectPlayer::Start() {
    skeletonAnimation = GetComponent<SkeletonAnimation>();
    play();
}

void HitEffectPlayer::play() {
    // A call while already playing is ignored, so the running animation does not restart.
    if (isPlaying) return;
    isPlaying = true;
    gameObject()->SetActive(true);
    if (AnimationState* s = state()) s->SetAnimation(0, effectName, false);
}

void HitEffectPlayer::stop() {
    isPlaying = false;
    gameObject()->SetActive(false);
}

void HitEffectPlayer::Update() {
    AnimationState* s = state();
    if (!s) return;
    const TrackEntry* e = s->Current(0);
    if (e && e->IsComplete()) Finish();
}

void HitEffectPlayer::Finish() {
    isPlaying = false;
    gameObject()->SetActive(false);
    Destroy(gameObject());
}

// Skips the hiding step, so the last pose stays on until the destroy takes effect.
void DieEffectPlayer::Finish() {
    isPlaying = false;
    Destroy(gameObject());
}

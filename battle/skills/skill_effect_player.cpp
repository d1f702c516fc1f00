/*
 * Two ways to play a skill's effect. The particle version passes its calls on to a
 * ParticleEffectPlayer on the same object and does nothing without one. The spine version plays
 * one animation on track 0, and its Update calls Stop when that completes, which hides the object.
 */
#include "battle/skills/skill_effect_player.h"

#include "battle/effects/particle_effect_player.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"

using namespace qv;

void SkillEffectPlayerParticle::Start() {
    effectplayer = GetComponent<ParticleEffectPlayer>();
    if (!effectplayer) {
        Transform* parent = transform()->parent();
        Log::Error(std::string("not ParticleEffectPlayer attached to SkillEffectPlayerParticle: ") +
                   (parent ? parent->gameObject()->name : gameObject()->name));
    }
}

void SkillEffectPlayerParticle::Play() {
    if (effectplayer) effectplayer->Play();
}

void SkillEffectPlayerParticle::Stop() {
    if (effectplayer) effectplayer->Stop();
}

float SkillEffectPlayerParticle::GetDuration() {
    // A delay above 0.1 overrides the effect's own length: 0.5 is returned as it is, while 0.05 is
    // ignored.
    if (delay > 0.1f) return delay;
    return effectplayer ? effectplayer->GetDuration() : 0;
}

void SkillEffectPlayerSpine::Take() {
    if (spineAnimationState) return;
    skeletonAnimation = GetComponent<SkeletonAnimation>();
    spineAnimationState = skeletonAnimation ? skeletonAnimation->animationState() : nullptr;
}

void SkillEffectPlayerSpine::Start() {
    Take();
    Play();
}

void SkillEffectPlayerSpine::Play() {
    // Start also calls Play, so when Play has already woken the object this check keeps the
    // animation from restarting.
    if (isPlaying) return;
    isPlaying = true;
    gameObject()->SetActive(true);
    // Play can run before Start, so the animation state is fetched here too; Take returns at once
    // if it already has it.
    Take();
    if (!spineAnimationState) return;
    if (TrackEntryPtr e = spineAnimationState->SetAnimation(0, effectName, false)) duration = e->Duration();
}

void SkillEffectPlayerSpine::Update() {
    if (!spineAnimationState) return;
    const TrackEntry* e = spineAnimationState->Current(0);
    if (e && e->IsComplete()) Stop();
}

void SkillEffectPlayerSpine::Stop() {
    isPlaying = false;
    gameObject()->SetActive(false);
}

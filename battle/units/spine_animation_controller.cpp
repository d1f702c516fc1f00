/*
 * Turns play requests into changes of track 0 on the skeleton's animation state, and drives two
 * material colours. The state is fetched in Start(), or by Ensure() when a play request comes
 * earlier. Hits queue the idle loop behind themselves, while attack, block, charge and death queue
 * nothing and hold the track until another request. The hit flash is a coroutine writing "_Black"
 * and the selection tint writes "_Color", so neither overwrites the other.
 */
#include "battle/units/spine_animation_controller.h"

#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/ui/material.h"
#include "platform/ui/sprite_renderer.h"

using namespace qv;

namespace {
constexpr Color kNoFlash{0, 0, 0, 0};
}

// Only the animation names are carried over; the skeleton, state, material and coroutine members
// keep their empty defaults, so a copy never drives the original's visual. A name field added to
// the class must be listed here too, or copies fall back to its default.
SpineAnimationController::SpineAnimationController(const SpineAnimationController& o)
    : Component(o),
      idleAnimationName(o.idleAnimationName),
      walkAnimationName(o.walkAnimationName),
      attackAnimationName(o.attackAnimationName),
      hitAnimationName(o.hitAnimationName),
      blockAnimationName(o.blockAnimationName),
      arcaneHitName(o.arcaneHitName),
      fireHitName(o.fireHitName),
      chargeAnimName(o.chargeAnimName),
      dieAnimName(o.dieAnimName),
      idleAnimationName2(o.idleAnimationName2),
      walkAnimationName2(o.walkAnimationName2),
      hitAnimationName2(o.hitAnimationName2),
      arcaneHitName2(o.arcaneHitName2),
      fireHitName2(o.fireHitName2) {}

void SpineAnimationController::TakeState() {
    if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
    // Both pointers are read again on each call and become null together when the object has no
    // skeleton animation.
    spineAnimationState = skeletonAnimation ? skeletonAnimation->animationState() : nullptr;
    skelton = skeletonAnimation ? skeletonAnimation->skeleton() : nullptr;
}

void SpineAnimationController::Ensure() {
    // A state that is still null is looked up again at each request, so a failed attempt is not
    // final.
    if (!spineAnimationState) TakeState();
}

void SpineAnimationController::Start() {
    TakeState();
    // Replaces whatever an earlier play request had put on the track.
    if (spineAnimationState) spineAnimationState->SetAnimation(0, idleAnimationName, true);
}

SpriteRenderer* SpineAnimationController::VisualRenderer() const {
    if (auto* r = GetComponent<SpriteRenderer>()) return r;
    return GetComponentInChildren<SpriteRenderer>(true);
}

Material* SpineAnimationController::Mat() {
    // Without a renderer nothing is cached, so the next call searches again.
    if (!mat)
        if (SpriteRenderer* r = VisualRenderer()) mat = r->material();
    return mat;
}

std::string SpineAnimationController::CurrentAnimation() const {
    if (!spineAnimationState) return {};
    const TrackEntry* e = spineAnimationState->Current(0);
    return e ? e->AnimationName() : std::string();
}

bool SpineAnimationController::IsCurrent(const std::string& name) const {
    if (!spineAnimationState) return false;
    const TrackEntry* e = spineAnimationState->Current(0);
    return e && e->AnimationName() == name;
}

void SpineAnimationController::playIdle() {
    Ensure();
    // Asking for idle while it already runs must not restart the loop from its first frame.
    if (!spineAnimationState || IsCurrent(idleAnimationName)) return;
    spineAnimationState->SetAnimation(0, idleAnimationName, true);
    if (Material* m = Mat()) m->SetColor("_Black", kNoFlash);
}

void SpineAnimationController::playIdle2() {
    Ensure();
    if (!spineAnimationState || IsCurrent(idleAnimationName2)) return;
    spineAnimationState->SetAnimation(0, idleAnimationName2, true);
    if (Material* m = Mat()) m->SetColor("_Black", kNoFlash);
}

void SpineAnimationController::playWalk() {
    Ensure();
    // The walk request is dropped while the attack is the track's current entry, so walking does
    // not cut it off.
    if (!spineAnimationState || IsCurrent(attackAnimationName)) return;
    spineAnimationState->SetAnimation(0, walkAnimationName, true);
}

void SpineAnimationController::playWalk2() {
    Ensure();
    if (spineAnimationState) spineAnimationState->SetAnimation(0, walkAnimationName2, true);
}

void SpineAnimationController::playAttack() {
    Ensure();
    if (spineAnimationState) spineAnimationState->SetAnimation(0, attackAnimationName, false);
}

void SpineAnimationController::playBlock() {
    Ensure();
    if (spineAnimationState) spineAnimationState->SetAnimation(0, blockAnimationName, false);
}

void SpineAnimationController::playCharge() {
    Ensure();
    if (spineAnimationState) spineAnimationState->SetAnimation(0, chargeAnimName, false);
}

float SpineAnimationController::playDie() {
    Ensure();
    if (!spineAnimationState) return 0;
    TrackEntryPtr e = spineAnimationState->SetAnimation(0, dieAnimName, false);
    // The result is also 0 when no track entry comes back.
    return e ? e->Duration() : 0;
}

// Callers must have checked the state, as it is used here without a test. Clearing the track first
// drops an idle queued by an earlier hit. The idle's delay is the length of the new animation, so
// a 0.4 s hit gets a delay of 0.4.
void SpineAnimationController::PlayOnceThenIdle(const std::string& name, const std::string& idle) {
    spineAnimationState->ClearTrack(0);
    TrackEntryPtr e = spineAnimationState->SetAnimation(0, name, false);
    spineAnimationState->AddAnimation(0, idle, true, e ? e->Duration() : 0);
}

void SpineAnimationController::PlayHitNamed(const std::string& hit) {
    if (!spineAnimationState) return;
    // A second hit during the hit animation lets it run on, but still restarts the flash.
    if (!IsCurrent(hit)) PlayOnceThenIdle(hit, idleAnimationName);
    HitHighlight();
}

void SpineAnimationController::playHit() { PlayHitNamed(hitAnimationName); }
void SpineAnimationController::playHit2() { PlayHitNamed(hitAnimationName2); }

void SpineAnimationController::playArcaneHit() {
    Ensure();
    if (!spineAnimationState) return;
    // The plain hit stands in for a missing arcane animation and brings its flash along; a named
    // arcane animation plays without the flash and restarts on each call.
    if (arcaneHitName.empty()) return playHit();
    PlayOnceThenIdle(arcaneHitName, idleAnimationName);
}

void SpineAnimationController::playArcaneHit2() {
    Ensure();
    if (!spineAnimationState) return;
    if (arcaneHitName2.empty()) return playHit2();
    PlayOnceThenIdle(arcaneHitName2, idleAnimationName);
}

void SpineAnimationController::playFireHit() {
    Ensure();
    if (!spineAnimationState) return;
    if (fireHitName.empty()) return playHit();
    PlayOnceThenIdle(fireHitName, idleAnimationName);
}

void SpineAnimationController::playFireHit2() {
    Ensure();
    if (!spineAnimationState) return;
    if (fireHitName2.empty()) return playHit2();
    PlayOnceThenIdle(fireHitName2, idleAnimationName);
}

void SpineAnimationController::PlayAnim(const std::string& animName, bool appendDefault) {
    Ensure();
    if (!spineAnimationState) return;
    spineAnimationState->ClearTrack(0);
    TrackEntryPtr e = spineAnimationState->SetAnimation(0, animName, false);
    // Without the appended idle the track stays on this animation, as a tomb needs; standing up
    // passes true to return to idle.
    if (appendDefault) spineAnimationState->AddAnimation(0, idleAnimationName, true, e ? e->Duration() : 0);
}

bool SpineAnimationController::isCurAnimationFinished() const {
    // No state or an empty track counts as finished, so a caller waiting for the end is not held
    // up.
    if (!spineAnimationState) return true;
    const TrackEntry* e = spineAnimationState->Current(0);
    return !e || e->IsComplete();
}

void SpineAnimationController::HitHighlight() {
    // Two flashes running together would both write "_Black"; stopping the old one lets the new
    // one start again at full strength.
    if (hitCoroutine) StopCoroutine(hitCoroutine);
    hitCoroutine = StartCoroutine(HitFlash());
}

Routine SpineAnimationController::HitFlash() {
    Material* m = Mat();
    for (int i = 0; i < kHitFlashFrames; ++i) {
        // Fades in equal steps: 0.58 at i = 0, 0.29 at i = 5 and about 0 at i = 10, the last of
        // the 11 frames.
        float a = kHitFlashStart - 0.058f * float(i);
        if (m) m->SetColor("_Black", Color(a, a, a, 0));
        co_await NextFrame{};
    }
    if (m) m->SetColor("_Black", kNoFlash);
    // Forgets the finished routine, so the next hit does not try to stop it.
    hitCoroutine = {};
}

void SpineAnimationController::highlightWhenSelect() {
    // The tint stays until resetColor() writes plain white; the colour from before is not
    // remembered.
    if (Material* m = Mat()) m->SetColor("_Color", Color(1, 0, 0, 1));
}

void SpineAnimationController::resetColor() {
    if (Material* m = Mat()) m->SetColor("_Color", Color(1, 1, 1, 1));
}

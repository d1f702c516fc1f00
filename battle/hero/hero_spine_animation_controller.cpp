/*
 * Turns pose requests into animations on track 0 of the hero's skeleton and sets the facing and
 * wand effects that go with them. Loops pass through Loop, while one-shot poses queue a loop
 * behind themselves so the hero settles afterwards. These paths call Take first, so a pose can be
 * requested before Start has run. The name now playing on track 0 decides whether a request is a
 * repeat to ignore or would cut a hit short.
 */
#include "battle/hero/hero_spine_animation_controller.h"

#include "battle/effects/particle_effect_player.h"
#include "platform/anim/bone_follower.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

using namespace qv;

// Retries on each call until an animation state is found, then returns at once. An assigned
// component wins over one on this object, and that over one in the children, inactive ones
// included.
bool HeroSpineAnimationController::Take() {
    if (spineAnimationState) return true;
    if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
    if (!skeletonAnimation) skeletonAnimation = GetComponentInChildren<SkeletonAnimation>(true);
    if (!skeletonAnimation) return false;
    spineAnimationState = skeletonAnimation->animationState();
    skelton = skeletonAnimation->skeleton();
    return spineAnimationState != nullptr;
}

void HeroSpineAnimationController::Start() {
    if (Take()) spineAnimationState->SetAnimation(0, stand, true);
    // Must follow Take, because the bone followers are handed the skeletonAnimation that it finds.
    InitChargeEffect();
}

void HeroSpineAnimationController::InitChargeEffect() {
    for (BoneFollower* f : {wandEffect.get(), shootEffect.get()}) {
        if (!f) continue;
        f->skeletonRenderer = skeletonAnimation;
        f->SetBone(kWandBone);
    }
    StopChargeEffect();
}

std::string HeroSpineAnimationController::CurrentAnimation() const {
    const TrackEntry* e = spineAnimationState ? spineAnimationState->Current(0) : nullptr;
    return e ? e->AnimationName() : std::string();
}

// CurrentAnimation is empty when nothing plays, so without the empty test an unset name would
// match an idle track.
bool HeroSpineAnimationController::IsCurrent(const std::string& name) const {
    return !name.empty() && CurrentAnimation() == name;
}

void HeroSpineAnimationController::Face(float yDegrees) {
    Vector3 e = transform()->localEulerAngles();
    e.y = yDegrees;
    transform()->SetLocalEulerAngles(e);
}

void HeroSpineAnimationController::Loop(const std::string& name, bool restart) {
    if (!Take() || name.empty()) return;
    // Lets callers repeat a request every frame: setting the same loop again would throw it back
    // to its first frame.
    if (!restart && IsCurrent(name)) return;
    spineAnimationState->SetAnimation(0, name, true);
}

void HeroSpineAnimationController::OnceThenStand(const std::string& name) {
    if (!Take()) return;
    spineAnimationState->SetAnimation(0, name, false);
    // A delay of 0 queues the stand to take over as the one-shot ends, rather than replacing it
    // now.
    spineAnimationState->AddAnimation(0, stand, true, 0);
}

void HeroSpineAnimationController::PlayStand() {
    Loop(stand, false);
    // The sign of x picks the side: x = -1.5 gives 0 degrees, while x = 0 or more gives 180.
    Face(transform()->position().x < 0 ? 0.f : 180.f);
}

void HeroSpineAnimationController::PlayZDStand() {
    // A hit in progress is left to finish; the zd_stand queued behind it then takes the track, and
    // this test stops holding.
    if (IsCurrent(zd_hit)) return;
    Loop(zd_stand, false);
    Face(transform()->position().x < 0 ? 0.f : 180.f);
}

void HeroSpineAnimationController::PlayZDHit() {
    if (!Take() || zd_hit.empty()) return;
    spineAnimationState->SetAnimation(0, zd_hit, false);
    if (!zd_stand.empty()) spineAnimationState->AddAnimation(0, zd_stand, true, 0);
}

void HeroSpineAnimationController::PlayWalk_R() {
    Face(180);
    // Restarts the walk even if it is already playing, unlike the zd walks, which let a running
    // loop continue.
    Loop(walk, true);
}

void HeroSpineAnimationController::PlayWalk_L() {
    Face(0);
    Loop(walk, true);
}

void HeroSpineAnimationController::PlayZDWalk_R() {
    if (IsCurrent(zd_hit)) return;
    Loop(zd_walk, false);
    Face(180);
}

void HeroSpineAnimationController::PlayZDWalk_L() {
    if (IsCurrent(zd_hit)) return;
    Loop(zd_walk, false);
    Face(0);
}

void HeroSpineAnimationController::PlayAttack() {
    OnceThenStand(attack);
    if (shootParticle) shootParticle->PlayOnce();
}

void HeroSpineAnimationController::PlayPreSkill() {
    // Both halves of the charge are tested, so repeated calls during aiming neither restart the
    // wind-up nor break the loop.
    if (!Take() || IsCurrent(chargeStart) || IsCurrent(chargeLoop)) return;
    spineAnimationState->SetAnimation(0, chargeStart, false);
    // A positive delay counts from the start of the previous entry, so the loop takes over 0.3 s
    // into chargeStart, whatever that animation's length.
    spineAnimationState->AddAnimation(0, chargeLoop, true, kChargeLoopDelay);
    PlayChargeEffect();
}

void HeroSpineAnimationController::PlayAttackSkill() {
    OnceThenStand(attack);
    StopChargeEffect();
}

void HeroSpineAnimationController::PlayChargeEffect() {
    if (wandEffect) wandEffect->gameObject()->SetActive(true);
}

void HeroSpineAnimationController::StopChargeEffect() {
    if (wandEffect) wandEffect->gameObject()->SetActive(false);
    // Ending a charge also ends the super mode effect, so PlaySuperModeEffect has to be called
    // again if it should stay visible.
    if (gatherEnergyEffect) gatherEnergyEffect->gameObject()->SetActive(false);
}

void HeroSpineAnimationController::PlaySuperModeEffect() {
    if (gatherEnergyEffect) gatherEnergyEffect->gameObject()->SetActive(true);
}

void HeroSpineAnimationController::StopSuperModeEffect() {
    if (gatherEnergyEffect) gatherEnergyEffect->gameObject()->SetActive(false);
}

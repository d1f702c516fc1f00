#pragma once
// A monster visual's animation driver: plays its skeletal animations by name on track 0,
// flashes the visual when it is hit and tints it while a spell area selects it.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace qv {
class AnimationState;
class Material;
class Skeleton;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace qv

class SpineAnimationController : public qv::Component {
public:
    static constexpr int kHitFlashFrames = 11;
    static constexpr float kHitFlashStart = 0.58f;

    std::string idleAnimationName = "idle";
    std::string walkAnimationName = "walk";
    std::string attackAnimationName = "attack";
    std::string hitAnimationName = "hit";
    std::string blockAnimationName = "block";
    std::string arcaneHitName;  // may be empty
    std::string fireHitName;    // may be empty
    std::string chargeAnimName = "charge";
    std::string dieAnimName = "die";
    std::string idleAnimationName2 = "idle2";
    std::string walkAnimationName2 = "walk2";
    std::string hitAnimationName2 = "hit2";
    std::string arcaneHitName2;
    std::string fireHitName2;

    qv::Ref<qv::SkeletonAnimation> skeletonAnimation;  // on the same object
    qv::AnimationState* spineAnimationState = nullptr;
    qv::Skeleton* skelton = nullptr;

    SpineAnimationController() = default;
    // A copy takes its own skeleton and material when it starts.
    SpineAnimationController(const SpineAnimationController& o);

    void Start() override;

    void playIdle();
    void playIdle2();
    void playWalk();
    void playWalk2();
    void playAttack();
    void playHit();
    void playHit2();
    void playArcaneHit();
    void playArcaneHit2();
    void playFireHit();
    void playFireHit2();
    void playBlock();
    void playCharge();
    // The death animation's length in seconds (0 without an animation state).
    float playDie();
    void PlayAnim(const std::string& animName, bool appendDefault);
    bool isCurAnimationFinished() const;
    void HitHighlight();
    void highlightWhenSelect();
    void resetColor();

    // The current animation of track 0, or empty.
    std::string CurrentAnimation() const;
    // The renderer drawing this visual (the first sprite renderer on it or below).
    qv::SpriteRenderer* VisualRenderer() const;

private:
    void TakeState();
    void Ensure();  // the state is taken at start, or at the first play before it
    qv::Material* Mat();
    bool IsCurrent(const std::string& name) const;
    void PlayOnceThenIdle(const std::string& name, const std::string& idle);
    void PlayHitNamed(const std::string& hit);
    qv::Routine HitFlash();

    qv::Material* mat = nullptr;  // the renderer's own instance, taken on first use
    qv::Coroutine hitCoroutine;
};

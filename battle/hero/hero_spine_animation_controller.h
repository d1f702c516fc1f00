#pragma once
// The hero avatar's animations on track 0, its facing (a half turn about the vertical axis
// faces the other way) and the wand effects that follow the skeleton's bone "fazhang".
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class AnimationState;
class BoneFollower;
class Skeleton;
class SkeletonAnimation;
}  // namespace qv
class ParticleEffectPlayer;

class HeroSpineAnimationController : public qv::Component {
public:
    static inline const std::string kWandBone = "fazhang";
    static constexpr float kChargeLoopDelay = 0.3f;

    // Animation names; an empty shield variant is not used.
    std::string zd_stand, zd_walk, zd_hit;
    std::string attack = "attack";
    std::string chargeStart = "charge_start";
    std::string chargeLoop = "charge_loop";
    std::string stand = "stand";
    std::string walk = "walk";

    qv::Ref<qv::SkeletonAnimation> skeletonAnimation;  // taken when it starts
    qv::AnimationState* spineAnimationState = nullptr;
    qv::Skeleton* skelton = nullptr;
    qv::Ref<qv::BoneFollower> wandEffect, shootEffect;
    qv::Ref<ParticleEffectPlayer> shootParticle, gatherEnergyEffect;

    void Start() override;

    void PlayStand();
    void PlayZDStand();
    void PlayZDHit();
    void PlayWalk_R();
    void PlayWalk_L();
    void PlayZDWalk_R();
    void PlayZDWalk_L();
    void PlayAttack();
    void PlayPreSkill();
    void PlayPreGZ() { PlayPreSkill(); }
    void PlayAttackSkill();
    void PlayAttackGZ() { PlayAttackSkill(); }
    void PlayChargeEffect();
    void StopChargeEffect();
    void PlaySuperModeEffect();
    void StopSuperModeEffect();

    // The animation now on track 0, or empty.
    std::string CurrentAnimation() const;

private:
    bool Take();
    void InitChargeEffect();
    bool IsCurrent(const std::string& name) const;
    void Loop(const std::string& name, bool restart);
    void OnceThenStand(const std::string& name);
    void Face(float yDegrees);
};

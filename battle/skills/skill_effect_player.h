#pragma once
// A skill's main effect: particle systems or a one-shot skeletal animation, with its length
// (the monsters' area skill waits for it).
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class AnimationState;
class SkeletonAnimation;
}  // namespace qv
class ParticleEffectPlayer;

class SkillEffectPlayer : public qv::Component {
public:
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual float GetDuration() = 0;  // seconds
};

class SkillEffectPlayerParticle : public SkillEffectPlayer {
public:
    float delay = 0;  // above 0.1 it stands for the effect's length
    qv::Ref<ParticleEffectPlayer> effectplayer;  // on the same object

    void Start() override;
    void Play() override;
    void Stop() override;
    float GetDuration() override;
};

class SkillEffectPlayerSpine : public SkillEffectPlayer {
public:
    std::string effectName;  // the animation played once
    qv::Ref<qv::SkeletonAnimation> skeletonAnimation;
    qv::AnimationState* spineAnimationState = nullptr;
    bool isPlaying = false;
    float duration = 0;  // of the last play; 0 before it

    bool IsPlaying() const { return isPlaying; }
    void IsPlaying(bool v) { isPlaying = v; }

    void Start() override;
    void Update() override;
    void Play() override;
    void Stop() override;
    float GetDuration() override { return duration; }

private:
    void Take();
};

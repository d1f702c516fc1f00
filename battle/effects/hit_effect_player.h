#pragma once
// One-shot skeletal effects: play effectName once on track 0, then remove themselves
// when it completes (the hit effect hides before it goes).
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class SkeletonAnimation;
class AnimationState;
}  // namespace qv

class HitEffectPlayer : public qv::Component {
public:
    std::string effectName;
    qv::Ref<qv::SkeletonAnimation> skeletonAnimation;  // taken when it starts
    bool isPlaying = false;

    void play();
    void stop();
    void Start() override;
    void Update() override;

protected:
    virtual void Finish();
    qv::AnimationState* state() const;
};

class DieEffectPlayer : public HitEffectPlayer {
protected:
    void Finish() override;
};

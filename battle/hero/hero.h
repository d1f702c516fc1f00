#pragma once
// Two components the battle scene may carry but never calls: an empty hero and a small
// skeleton driver with an idle and an attack.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class SkeletonAnimation;
}

class HeroSpineController : public qv::Component {
public:
    std::string idle = "idle";
    std::string attack = "attack";
    qv::Ref<qv::SkeletonAnimation> skeletonAnimation;

    void Awake() override;
    void Start() override { playIdle(); }
    void playIdle();
    void playAttack();
};

class Hero : public qv::Component {
public:
    qv::Ref<HeroSpineController> animationController;
};

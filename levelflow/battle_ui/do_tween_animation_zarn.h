#pragma once
// A text pop used by the battle banners: clear and at scale 0 until played, then it fades
// in and grows to 1 in intervalT, holds for stay and fades out in dispearT. Its outline
// follows the same colour course.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween.h"

class DoTweenAnimationZarn : public qv::Component {
public:
    int ID = 0;  // the group it plays with
    float intervalT = 0.3f;
    float stay = 1.0f;
    float dispearT = 0.3f;
    qv::AnimationCurve animationCurve;  // empty: the default ease

    void Awake() override;
    void PlayAnimation();

private:
    bool saved_ = false;
    qv::Color textColor_, outlineColor_;
    qv::Sequence running_;
};

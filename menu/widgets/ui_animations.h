#pragma once
// The interface's small motions, each on its own object with its settings from the scene:
// the shake of a refused control, an inviting button's breathing, a hero card's chosen
// mark, a drop-down menu, a panel's pop-out and a list that closes up. Each animates its
// own object and undoes only its own tween, never other tweens on the object.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_event.h"

namespace qv {
class RectTransform;
class ScrollRect;
class SkeletonGraphic;
class VerticalLayoutGroup;
}  // namespace qv

// One shake of the object's place, on request; it ends where it started.
class DoShake : public qv::Component {
public:
    float duration = 0.3f;
    float strength = 10;
    int vibrato = 30;
    float randomness = 0;

    void ShakeSelf();
    void OnDisable() override;

private:
    qv::Tweener shake_;
    qv::Vector3 rest_;
};

// An endless pulse of the object's scale, from its start to endValue and back.
class BreathAnimation : public qv::Component {
public:
    qv::AnimationCurve animationCurve = qv::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float duration = 0.5f;
    float endValue = 1.2f;

    void Start() override;
    // Ends the breathing and puts the scale back where it started.
    void StopBreath();
    bool Breathing() const { return breath_.IsActive(); }

private:
    qv::Tweener breath_;
    qv::Vector3 startScale_;
};

// A hero card's chosen mark: hidden at start; Play shows it and plays its animation once.
class ChoosingAnimation : public qv::Component {
public:
    qv::Ref<qv::SkeletonGraphic> skeletonGraphic;
    std::string m_animation;

    void Awake() override;
    void Start() override;
    void Play();
};

// A menu that drops down and shrinks back; each DropMenu goes the other way (sound 12).
class DropDownEffect : public qv::Component {
public:
    static constexpr int kSound = 12;
    static constexpr float kSeconds = 0.5f;
    float startValue = 266;
    float endValue = 8.5f;
    int i = -1;  // -1 shrunk, 1 dropped

    void Start() override;
    void DropMenu();
    void DropDown();
    void ShrinkBack();

private:
    void MoveTo(float y);
    qv::RectTransform* Rect() const;
};

// A panel's pop-out: each time it is shown it grows from 0.2 to 1 in PopOutTime, then
// raises action; each time it is hidden it goes back to 0.2.
class UIPanelAnimationCtr : public qv::Component {
public:
    static constexpr float kStartScale = 0.2f;
    float PopOutTime = 0.8f;
    qv::AnimationCurve animationCurve = qv::AnimationCurve::EaseInOut(0, 0, 1, 1);
    qv::UiEvent<> action;

    void OnEnable() override;
    void OnDisable() override;

private:
    qv::Tweener pop_;
};

// A list whose items close up from a wide spacing (bound in the scene).
class ContentAnimation : public qv::Component {
public:
    static constexpr float kSeconds = 0.8f;
    qv::Ref<qv::VerticalLayoutGroup> verticalLayout;
    float endSpacing = 88.92f;
    float startSpacing = 555;
    qv::Ref<qv::ScrollRect> scrollRect;
    bool isTWeening = false;

    void Awake() override;
    void DoAnimaion();
    void DoBack();

private:
    qv::Tweener close_;
};

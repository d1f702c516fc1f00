#pragma once
// The rate-us pop-up and the conditions, kept in the user record, that open it: on a win
// from the third calendar day after the first launch, and on a win with the fire hero; each
// once, and never again once the player chose to rate.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/tween/animation_curve.h"

namespace qv {
class GameObject;
}

class RateUsCtr : public qv::Component {
public:
    static constexpr int kFireHero = 1;
    static inline qv::Ref<RateUsCtr> instance;

    qv::Ref<qv::GameObject> blackMask;  // first child
    qv::Ref<qv::GameObject> contents;   // second child
    float closeDuration = 0.2f;
    qv::AnimationCurve animationCurve = qv::AnimationCurve::EaseInOut(0, 0, 1, 1);
    std::string openType;

    // The trigger, when the menu opens on the level page after a battle.
    static void CheckOnChooseLevelPage();
    // More than one calendar day since the first launch (a new year in between included).
    static bool IsNow3rdDay();

    void Open(const std::string& ot);
    void RateUs();
    void NotRate() { Close_DragForBtn(); }
    void Close_DragForBtn();
    void Close();

    void Awake() override;
    void OnDestroy() override;

private:
    void Shrink();
};

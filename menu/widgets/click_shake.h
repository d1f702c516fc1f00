#pragma once
// Tap feedback shared by buttons: a tap on a level button whose level is still locked is
// refused with interface sound 4 and a short shake of the button; an unlocked level's tap
// gets nothing from it. It binds to its object's button again each time it is enabled.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace qv {
class Button;
}

class ClickShake : public qv::Component {
public:
    static constexpr int kRefusedSound = 4;
    float duration = 0.3f;
    float strength = 12;  // interface units

    void OnEnable() override;
    void OnDisable() override;

    // The tap (bound when enabled).
    void OnClick();

private:
    qv::Ref<qv::Button> bound_;
    int listener_ = 0;
    bool shaking_ = false;
    qv::Vector3 rest_;
};

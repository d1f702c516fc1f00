#pragma once
// Tap feedback for a locked control. On a level button whose level is still locked, a tap
// plays the refused sound (interface sound 4) and shakes the button; an open level's tap
// gets nothing from it. On any other button (a locked skill's, say) a tap shakes it and
// shows toast tip 3 (kind three) or tip 2 (kind four); such a button may say through
// isLocked when it is no longer locked. It binds to its object's button each time it is
// enabled, replacing its earlier binding, so a button never gains a second handler.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace qv {
class Button;
}

class ClickShake : public qv::Component {
public:
    enum class LevelUpButtonType { three = 0, four = 1 };
    static constexpr int kRefusedSound = 4;
    static constexpr int kShakeVibrato = 50;

    float duration = 0.3f;
    float strength = 10;  // interface units
    LevelUpButtonType upLevelBtnType = LevelUpButtonType::three;
    // Scene data of a non-level button: whether its control is locked now (unset: always).
    std::function<bool()> isLocked;

    void OnEnable() override;
    void OnDisable() override;

    // The tap (bound when enabled).
    void OnClick();
    // The toast a non-level button of this kind shows: 3 for three, 2 for four, -1 for none.
    static int TipOf(LevelUpButtonType type);

private:
    void Shake();
    qv::Ref<qv::Button> bound_;
    int listener_ = 0;
    bool shaking_ = false;
    qv::Vector3 rest_;
};

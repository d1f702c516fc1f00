#pragma once
// The hint over the first potion slot on the before-fight panel: a bright ring round the slot
// and a hand pressing it. It opens with the lucky potion's first unlock and closes when the
// player chooses that potion. It never holds a touch.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class PotionTutorialCtrl : public qv::Component {
public:
    static constexpr float kBobSeconds = 0.8f;
    static constexpr float kBobPixels = 14;

    qv::Ref<qv::GameObject> mask;
    qv::Ref<qv::GameObject> pointerAnimation;

    void Open();
    void Close();
    bool Opened() const;
    void Update() override;

private:
    float clock_ = 0;
    float restY_ = 0;
};

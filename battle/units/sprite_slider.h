#pragma once
// A sprite fill that slides sideways to show a fraction: in place at 1, shifted left by
// its whole width at 0.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Transform;
}

class SpriteSlider : public qv::Component {
public:
    float percent = 1;

    SpriteSlider() = default;
    SpriteSlider(const SpriteSlider& o);

    float Value() const { return percent; }
    void Value(float v);
    void SetFill(qv::Transform* t);
    qv::Transform* Fill() const;
    float SliderWidth() const { return sliderWidth; }

    void Start() override;
    void Update() override;

private:
    void Apply();
    qv::Ref<qv::Transform> fill;  // the fill sprite; a copy looks for its own child "Fill"
    float sliderWidth = 0;
};

/*
 * Holds two whole-number values and the fraction made from them. Both setters and Update go
 * through Refresh, so percent and slider change together.
 */
#pragma once
// The health bar above a monster: current over maximum, shown by a SpriteSlider.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class SpriteSlider;

class HPBar : public qv::Component {
public:
    HPBar() = default;
    HPBar(const HPBar& o);

    int MaxValue() const { return maxValue; }
    void MaxValue(int v);
    int CurrentValue() const { return currentValue; }
    void CurrentValue(int v);
    float Percent() const { return percent; }
    SpriteSlider* Slider() const;
    void SetSlider(SpriteSlider* s);

    void Start() override;
    void Update() override;

private:
    void Refresh();
    // Reads as full until Refresh first runs with a nonzero maximum.
    float percent = 1;
    int currentValue = 0;
    int maxValue = 0;
    qv::Ref<SpriteSlider> slider;
};

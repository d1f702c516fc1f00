/*
 * Keeps a health bar's fraction and passes it to the slider, both when a value is set and again
 * each frame.
 */
#include "battle/units/hp_bar.h"

#include "battle/units/sprite_slider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

using namespace qv;

// The slider is left out, so the copy has none until SetSlider or Start supplies it.
HPBar::HPBar(const HPBar& o)
    : Component(o), percent(o.percent), currentValue(o.currentValue), maxValue(o.maxValue) {}

SpriteSlider* HPBar::Slider() const { return slider.get(); }
void HPBar::SetSlider(SpriteSlider* s) { slider = s; }

void HPBar::Start() {
    // A copied bar points at its original's slider; it takes its own.
    if (!slider || !slider->transform()->IsChildOf(transform())) slider = GetComponentInChildren<SpriteSlider>(true);
    if (!slider) Log::Error("none component<SpriteSlider> found in Childern");
}

void HPBar::MaxValue(int v) {
    maxValue = v;
    Refresh();
}

void HPBar::CurrentValue(int v) {
    currentValue = v;
    Refresh();
}

void HPBar::Refresh() {
    // Until a maximum is set there is nothing to divide by; the last percent stands.
    if (maxValue == 0) return;
    percent = float(currentValue) / float(maxValue);
    if (slider) slider->Value(percent);
}

void HPBar::Update() { Refresh(); }

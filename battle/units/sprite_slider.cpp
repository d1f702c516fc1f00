/*
 * Shows a fraction by moving a child sprite, using the width measured in Start(). Value() moves it
 * at once, and Update() sets the position again each frame, overriding outside moves.
 */
#include "battle/units/sprite_slider.h"

#include "platform/engine/game_object.h"
#include "platform/ui/sprite_renderer.h"

using namespace qv;

SpriteSlider::SpriteSlider(const SpriteSlider& o) : Component(o), percent(o.percent), sliderWidth(o.sliderWidth) {}

void SpriteSlider::SetFill(Transform* t) { fill = t; }
Transform* SpriteSlider::Fill() const { return fill.get(); }

void SpriteSlider::Start() {
    // A copied slider still points at its original's fill: take the own child instead.
    if (!fill || !fill->IsChildOf(transform())) fill = transform()->Find("Fill");
    if (!fill) return;
    float spriteWidth = 0;
    if (auto* r = fill->gameObject()->GetComponent<SpriteRenderer>()) spriteWidth = r->drawSize().x;
    sliderWidth = fill->localScale.x * spriteWidth;
    Apply();
}

void SpriteSlider::Value(float v) {
    percent = v;
    Apply();
}

void SpriteSlider::Apply() {
    // With a width of 2, percent 0.25 gives x = -1.5. Percent is not clamped, so values above 1
    // push the fill right.
    if (fill) fill->localPosition = {(percent - 1) * sliderWidth, 0, 0};
}

void SpriteSlider::Update() { Apply(); }

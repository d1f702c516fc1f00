/*
 * Turns a touch along a track into a clamped number and shows it through the anchors of the fill
 * and handle. A press or drag becomes a fraction of the track, which is mapped back into the value
 * range and handed to one setter. That setter clamps, stores, redraws and then tells the
 * listeners, so a listener reads the new value.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace qv {

float Slider::ClampValue(float v) const {
    // The limits may be given reversed, so they are ordered before clamping.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}
float Slider::value() const { return wholeNumbers ? std::round(value_) : value_; }
float Slider::normalizedValue() const {
    // Equal limits would divide by zero below. Reversed ones work: from 10 to 0, a value of 7.5
    // gives -2.5 / -10 = 0.25.
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::Clamp01((value() - minValue) / (maxValue - minValue));
}
void Slider::SetNormalizedValue(float v) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(v))); }

void Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    if (nv == value_) {
        // An unchanged value still redraws, because the limits or the direction may have changed
        // since; listeners are not called.
        UpdateVisuals();
        return;
    }
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(nv);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Image* img = fill->gameObject()->GetComponent<Image>();
        if (img && img->type == Image::Type::Filled) {
            img->fillAmount = n;
        } else {
            Vector2 mn{0, 0}, mx{1, 1};
            // At n = 0.25 from right to left, the fill is anchored from 0.75 to 1.
            if (reversed()) (a == 0 ? mn.x : mn.y) = 1 - n;
            else (a == 0 ? mx.x : mx.y) = n;
            fill->SetAnchors(mn, mx);
        }
    }
    if (RectTransform* h = handleRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        float p = reversed() ? 1 - n : n;
        if (a == 0) mn.x = mx.x = p;
        else mn.y = mx.y = p;
        h->SetAnchors(mn, mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* track = nullptr;
    if (handleRect) track = dynamic_cast<RectTransform*>(handleRect->parent());
    if (!track && fillRect) track = dynamic_cast<RectTransform*>(fillRect->parent());
    if (!track) track = dynamic_cast<RectTransform*>(transform());
    if (!track) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, e.pressEventCamera(), local)) return;
    Rect r = track->rect();
    float len = axis() == 0 ? r.width : r.height;
    if (len <= 0) return;
    // The rectangle's edge need not be at local zero: with x = -100 and width 200, a local x of 50
    // gives 150 / 200 = 0.75.
    float t = axis() == 0 ? (local.x - r.x) / len : (local.y - r.y) / len;
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(e);
    UpdateDrag(e);
}
void Slider::OnDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}
void Slider::OnEnable() {
    Selectable::OnEnable();
    // The limits are public fields and may have been set after the value, so it is clamped again,
    // without notifying.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

}  // namespace qv

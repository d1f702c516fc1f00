/*
 * Plays one banner element's pop as a single sequence. Awake keeps the set colours before clearing
 * them, and PlayAnimation then builds growth, fade in, hold and fade out around those kept values.
 */
#include "levelflow/battle_ui/do_tween_animation_zarn.h"

#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
Color Clear(Color c) { return {c.r, c.g, c.b, 0}; }
}  // namespace

void DoTweenAnimationZarn::Awake() {
    Text* text = GetComponent<Text>();
    Outline* outline = GetComponent<Outline>();
    if (text) textColor_ = text->color, text->color = Clear(text->color);
    if (outline) outlineColor_ = outline->effectColor, outline->effectColor = Clear(outline->effectColor);
    saved_ = true;
    transform()->localScale = {0, 0, 0};
}

void DoTweenAnimationZarn::PlayAnimation() {
    // Covers a play that comes before Awake; without it the fades would aim at default colours.
    if (!saved_) Awake();
    Text* text = GetComponent<Text>();
    Outline* outline = GetComponent<Outline>();
    if (running_) running_.Kill();
    // A replay grows from 0 again, while the colours go on from wherever the killed run left them.
    transform()->localScale = {0, 0, 0};

    auto seq = Tween::NewSequence().SetTarget(this);
    auto grow = Tween::Scale(transform(), 1.0f, intervalT);
    if (!animationCurve.keys.empty()) grow.SetEase(animationCurve);
    seq.Append(grow);
    Ref<Text> t(text);
    Ref<Outline> o(outline);
    if (text) {
        // Joined to the growth just appended, so both run over the same intervalT.
        seq.Join(Tween::ColorTo(text, [t] { return t ? t->color : Color(); },
                                [t](Color c) { if (t) t->color = c; }, textColor_, intervalT));
    }
    if (outline) {
        seq.Join(Tween::ColorTo(outline, [o] { return o ? o->effectColor : Color(); },
                                [o](Color c) { if (o) o->effectColor = c; }, outlineColor_, intervalT));
    }
    seq.AppendInterval(stay);
    // Absolute start of the fade out, shared by text and outline so they leave together: with the
    // defaults 0.3 + 1.0 = 1.3 s, ending at 1.6 s.
    float at = intervalT + stay;
    if (text) {
        seq.Insert(at, Tween::ColorTo(text, [t] { return t ? t->color : Color(); },
                                      [t](Color c) { if (t) t->color = c; }, Clear(textColor_), dispearT));
    }
    if (outline) {
        seq.Insert(at, Tween::ColorTo(outline, [o] { return o ? o->effectColor : Color(); },
                                      [o](Color c) { if (o) o->effectColor = c; }, Clear(outlineColor_), dispearT));
    }
    // Nothing to fade, so an empty stretch keeps the sequence as long as it is with a text.
    if (!text && !outline) seq.AppendInterval(dispearT);
    running_ = seq;
}

/*
 * Independent components that each drive one tween or skeletal animation on their object. Tween
 * callbacks hold Refs instead of raw pointers, because the object may be destroyed while the tween
 * runs. Code that ends a motion early kills the running tween first and then writes the resting
 * value, or the tween could overwrite it on its next step.
 */
#include "menu/widgets/ui_animations.h"

#include "core/sounds/audio_manager.h"
#include "platform/anim/animation_state.h"
#include "platform/anim/animator.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

using namespace qv;

// ---- DoShake ----

void DoShake::ShakeSelf() {
    // The rest place is recorded only when no shake is running. In mid-shake the current position
    // is an offset one, and taking it as the rest place would let the object drift with repeated
    // calls.
    if (shake_.IsActive()) shake_.Kill();
    else rest_ = transform()->localPosition;
    transform()->localPosition = rest_;
    Ref<DoShake> self(this);
    shake_ = Tween::ShakePosition(transform(), duration, strength, vibrato, randomness, false)
                 .SetEase(Ease::OutQuad)
                 .OnComplete([self] {
                     if (DoShake* d = self.get()) d->transform()->localPosition = d->rest_;
                 });
}

void DoShake::OnDisable() {
    // A finished shake has already put the object back, and the object may have been moved since,
    // so rest_ is restored only for a shake that is cut short.
    if (!shake_.IsActive()) return;
    shake_.Kill();
    transform()->localPosition = rest_;
}

// ---- BreathAnimation ----

void BreathAnimation::Start() {
    startScale_ = transform()->localScale;
    breath_ = Tween::Scale(transform(), endValue, duration).SetEase(animationCurve).SetLoops(-1, LoopType::Yoyo);
}

// Needs Start to have run, since the scale to return to is recorded there.
void BreathAnimation::StopBreath() {
    if (breath_.IsActive()) breath_.Kill();
    transform()->localScale = startScale_;
}

// ---- ChoosingAnimation ----

void ChoosingAnimation::Awake() {
    if (!skeletonGraphic) skeletonGraphic = GetComponent<SkeletonGraphic>();
}

void ChoosingAnimation::Start() { gameObject()->SetActive(false); }

void ChoosingAnimation::Play() {
    gameObject()->SetActive(true);
    // Each call starts a new entry on track 0 in place of the running one, so a repeated Play
    // begins again. A name the skeleton lacks leaves the object visible and the track as it was.
    if (SkeletonGraphic* g = skeletonGraphic.get())
        if (AnimationState* state = g->animationState()) state->SetAnimation(0, m_animation, false);
}

// ---- DropDownEffect ----

RectTransform* DropDownEffect::Rect() const { return dynamic_cast<RectTransform*>(transform()); }

void DropDownEffect::Start() {
    // These assignments win over values the two fields were given earlier.
    startValue = 266;
    endValue = 8.5f;
    if (RectTransform* r = Rect()) r->SetOffsetMin({0, startValue});
}

void DropDownEffect::DropMenu() {
    AudioManager::Instance()->Play(kSound);
    if (i == 1) ShrinkBack();
    else DropDown();
    // From -1 the first call drops the menu and leaves 1, the second shrinks it and leaves -1.
    // DropDown and ShrinkBack called directly do not change i.
    i = -i;
}

void DropDownEffect::DropDown() { MoveTo(endValue); }
void DropDownEffect::ShrinkBack() { MoveTo(startValue); }

void DropDownEffect::MoveTo(float y) {
    RectTransform* r = Rect();
    if (!r) return;
    Ref<RectTransform> rect(r);
    // Ends a move still under way, so that two tweens do not write the same offset; the new one
    // sets out from wherever the menu is now.
    Tween::Kill(r);
    Tween::ToVector2([rect] { return rect ? rect->offsetMin() : Vector2{}; },
                     [rect](Vector2 v) {
                         if (RectTransform* t = rect.get()) t->SetOffsetMin(v);
                     },
                     Vector2{0, y}, kSeconds)
        .SetEase(Ease::OutCubic)
        .SetTarget(r);
}

// ---- UIPanelAnimationCtr ----

void UIPanelAnimationCtr::OnEnable() {
    transform()->localScale = Vector3{kStartScale, kStartScale, kStartScale};
    if (pop_.IsActive()) pop_.Kill();
    Ref<UIPanelAnimationCtr> self(this);
    pop_ = Tween::Scale(transform(), 1.0f, PopOutTime).SetEase(animationCurve).OnComplete([self] {
        UIPanelAnimationCtr* p = self.get();
        if (!p) return;
        p->action.Invoke();
        // Comes after the action's listeners have run; a panel without an Animator skips it.
        if (Animator* a = p->GetComponent<Animator>()) a->SetEnabled(true);
    });
}

void UIPanelAnimationCtr::OnDisable() {
    if (pop_.IsActive()) pop_.Kill();
    transform()->localScale = Vector3{kStartScale, kStartScale, kStartScale};
}

// ---- ContentAnimation ----

void ContentAnimation::Awake() {
    if (!verticalLayout) verticalLayout = GetComponent<VerticalLayoutGroup>();
    if (VerticalLayoutGroup* v = verticalLayout.get()) v->spacing = startSpacing;
}

void ContentAnimation::DoAnimaion() {
    // A call during the closing is ignored, not queued or restarted.
    if (isTWeening) return;
    VerticalLayoutGroup* v = verticalLayout.get();
    if (!v) return;
    isTWeening = true;
    Ref<VerticalLayoutGroup> layout(v);
    Ref<ContentAnimation> self(this);
    close_ = Tween::ToFloat([layout] { return layout ? layout->spacing : 0.f; },
                            [layout](float s) {
                                if (VerticalLayoutGroup* l = layout.get()) l->spacing = s;
                            },
                            endSpacing, kSeconds)
                 .SetEase(Ease::InOutBack)
                 .SetTarget(this)
                 .OnComplete([self] {
                     if (ContentAnimation* c = self.get()) c->isTWeening = false;
                 });
}

void ContentAnimation::DoBack() {
    // Otherwise only the tween's completion clears the flag, so a closing that is cut short must
    // clear it here, or DoAnimaion would refuse later calls.
    isTWeening = false;
    if (close_.IsActive()) close_.Kill();
    if (!verticalLayout) verticalLayout = GetComponent<VerticalLayoutGroup>();
    if (VerticalLayoutGroup* v = verticalLayout.get()) v->spacing = startSpacing;
    if (ScrollRect* s = scrollRect.get()) s->SetVerticalNormalizedPosition(1);
}

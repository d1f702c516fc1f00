/*
 * Works out whether a widget is normal, pressed or disabled and puts the matching look on its
 * graphic. Pointer events and enabling set the pressed flag and call ApplyState, which derives the
 * state afresh and, unless forced, stops if it was already applied. LateUpdate repeats that check,
 * which catches changes to interactable or to a canvas group that no event announces.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace qv {
namespace {
std::vector<Selectable*>& Reg() {
    static std::vector<Selectable*> r;
    return r;
}
}  // namespace

Graphic* Selectable::target() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }
Image* Selectable::image() const { return dynamic_cast<Image*>(target()); }

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // Asked every frame: the chain's groups are looked up again only when a group was made or
    // went, or the hierarchy changed.
    GroupCache& c = groups_;
    // The cache holds plain pointers, so both counters must be compared before one is followed.
    if (c.generation != CanvasGroup::generation() || c.hierarchy != Transform::hierarchyVersion()) {
        c.groups.clear();
        for (const Transform* t = transform(); t; t = t->parent())
            for (auto& comp : t->gameObject()->components())
                if (comp->IsKind(Component::kCanvasGroupKind)) c.groups.push_back(static_cast<const CanvasGroup*>(comp.get()));
        c.generation = CanvasGroup::generation();
        c.hierarchy = Transform::hierarchyVersion();
    }
    // Nearest first matters: a group that ignores its parents ends the walk, so a blocking group
    // above it has no say. Its own interactable flag is tested before that.
    for (const CanvasGroup* g : c.groups) {
        if (!g->enabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) return true;
    }
    return true;
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    // Disabled hides a press without clearing it; if the widget becomes interactable while still
    // held, it shows as pressed.
    return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::ApplyState(bool force) {
    State s = CurrentState();
    if (!force && int(s) == applied_) return;
    // Recorded even when there is no graphic, so one assigned later gets its look at the next
    // state change or forced call.
    applied_ = int(s);
    Graphic* g = target();
    if (!g) return;
    if (transition == Transition::ColorTint) {
        Color c = s == State::Disabled ? colors.disabledColor : s == State::Pressed ? colors.pressedColor : colors.normalColor;
        // The multiplier leaves alpha alone: grey 0.5 with alpha 0.5 and multiplier 2 becomes 1
        // with alpha 0.5.
        c = {c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier, c.a};
        g->CrossFadeColor(c, colors.fadeDuration, true, true);
    } else if (transition == Transition::SpriteSwap) {
        if (auto* img = dynamic_cast<Image*>(g))
            img->overrideSprite = s == State::Disabled ? spriteState.disabledSprite
                                  : s == State::Pressed ? spriteState.pressedSprite
                                                        : Sprite{};
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyState(false);
}
// Does not ask IsInteractable, so a widget disabled while held still lets go of its press.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyState(false);
}

void Selectable::OnEnable() {
    auto& r = Reg();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    // Cleared before ApplyState, which reads it; forcing then redraws the look whatever was
    // applied before.
    pressed_ = false;
    ApplyState(true);
}
void Selectable::OnDisable() {
    std::erase(Reg(), this);
    pressed_ = false;
    // Leave the graphic in its plain look.
    if (Graphic* g = target()) {
        if (transition == Transition::ColorTint) g->CrossFadeColor(Color::white(), 0, true, true);
        else if (transition == Transition::SpriteSwap)
            if (auto* img = dynamic_cast<Image*>(g)) img->overrideSprite = {};
    }
    // -1 equals no state, so the next ApplyState cannot be skipped as unchanged.
    applied_ = -1;
}
void Selectable::LateUpdate() { ApplyState(false); }
const std::vector<Selectable*>& Selectable::All() { return Reg(); }

}  // namespace qv

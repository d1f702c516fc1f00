#include "platform/ui/toggle.h"

#include <algorithm>

#include "platform/ui/graphic.h"

namespace qv {

ToggleGroup* Toggle::group() const { return group_.get(); }
void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = g;
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    bool was = isOn_;
    isOn_ = on;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    PlayEffect();
    if (notify && isOn_ != was) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect() {
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.f : 0.f, toggleTransition == ToggleTransition::Fade ? 0.1f : 0.f, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) g->RegisterToggle(this);
    PlayEffect();
}
void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}
void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == t; });
}
void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    auto copy = toggles_;
    for (auto& r : copy) {
        Toggle* t = r.get();
        if (!t || t == on || !t->isOn_) continue;
        // Switching the others off never falls back on to them: this one is on.
        t->isOn_ = false;
        t->PlayEffect();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}
bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : toggles_)
        if (r && r->isOn_) return true;
    return false;
}
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> v;
    for (auto& r : toggles_)
        if (r && r->isOn_) v.push_back(r.get());
    return v;
}
void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    auto copy = toggles_;
    for (auto& r : copy)
        if (r) r->Set(false, sendCallback);
    allowSwitchOff = keep;
}
void ToggleGroup::EnsureValidState() {
    if (toggles_.empty()) return;
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->isOn_ = true;
        toggles_.front()->PlayEffect();
        toggles_.front()->onValueChanged.Invoke(true);
    }
    auto on = ActiveToggles();
    for (size_t i = 1; i < on.size(); ++i) on[i]->Set(false, true);
}

}  // namespace qv

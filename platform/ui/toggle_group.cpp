/*
 * Tracks member toggles and keeps them exclusive. A toggle registers when enabled and reports here
 * when it comes on; the group then switches the others off directly, fades their graphics and, if
 * asked, calls their listeners.
 */
#include "platform/ui/toggle_group.h"

#include <algorithm>

#include "platform/ui/toggle.h"

namespace qv {

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}
void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == t; });
}
void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    // Listeners may register or unregister toggles, which would upset a loop over the list itself.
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
    // With switch-off refused, Set would turn the last toggle back on, so the rule is lifted for
    // the loop.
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
    // The first one on, in registration order, stays; since it is on, Set lets the others go off.
    for (size_t i = 1; i < on.size(); ++i) on[i]->Set(false, true);
}

}  // namespace qv

#pragma once
// An on/off switch: a click flips it; its graphic (the checkmark) shows while on. Toggles of
// one ToggleGroup are exclusive: turning one on turns the others off, and unless
// allowSwitchOff the last one on stays on.
#include <vector>

#include "platform/ui/selectable.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/ui_event.h"

namespace qv {

class Graphic;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void PlayEffect();
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

}  // namespace qv

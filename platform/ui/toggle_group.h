#pragma once
// Makes its toggles exclusive (see toggle.h).
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {

class Toggle;

class ToggleGroup : public Component {
public:
    ToggleGroup() = default;
    // A copy starts without members: its toggles join it as they are enabled.
    ToggleGroup(const ToggleGroup& o) : Component(o), allowSwitchOff(o.allowSwitchOff) {}
    bool allowSwitchOff = false;

    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // With switch-off refused, exactly one registered toggle stays on.
    void EnsureValidState();
    void Start() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace qv

#pragma once
#include <cstdint>

#include "platform/engine/component.h"

namespace qv {

// Fades and gates a subtree: alpha multiplies every graphic below; interactable off makes
// the widgets below refuse touches; blocksRaycasts off lets touches pass through them.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    using KindSelf = CanvasGroup;
    static constexpr Kind kSelfKind = kCanvasGroupKind;
    CanvasGroup() {
        kinds_ |= kCanvasGroupKind;
        ++generation_;
    }
    CanvasGroup(const CanvasGroup& o)
        : Component(o), alpha(o.alpha), interactable(o.interactable), blocksRaycasts(o.blocksRaycasts),
          ignoreParentGroups(o.ignoreParentGroups) {
        ++generation_;
    }
    ~CanvasGroup() override { ++generation_; }
    // Changes whenever a group is made or goes: what was found of them still holds while it stays.
    static uint64_t generation() { return generation_; }

private:
    static inline uint64_t generation_ = 0;
};

}  // namespace qv

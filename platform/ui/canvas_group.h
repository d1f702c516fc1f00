#pragma once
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
};

}  // namespace qv

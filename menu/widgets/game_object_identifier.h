#pragma once
// Marks an interface anchor that GameUITool::Find looks up: the heroes tab and the
// achievements tab, where the red dots go.
#include "platform/engine/component.h"

class GameObjectIdentifier : public qv::Component {
public:
    enum class IDName { characterBottom = 0, achievment = 1 };
    IDName m_name = IDName::characterBottom;
};

#pragma once
// Destroys its object destroyTime seconds (scaled) after it starts: for one-off effects.
#include "platform/engine/component.h"

class AutoDestroy : public qv::Component {
public:
    float destroyTime = 0.5f;
    void Start() override;
};

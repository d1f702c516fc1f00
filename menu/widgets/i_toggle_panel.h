#pragma once
// Base of the panels that can be hidden and shown (the hero page panel).
#include "platform/engine/component.h"

class ITogglePanel : public qv::Component {
public:
    virtual void Hide() = 0;
    virtual void Show() = 0;
};

#pragma once
// The window that hands the player a piggy bank the first time one is earned.
#include "platform/engine/component.h"

class GetPiggyPanel : public qv::Component {
public:
    void Show();
};

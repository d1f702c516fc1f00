#pragma once
// The battle loading screen's tip pictures: one of the first eight children, chosen at random.
#include "platform/engine/component.h"

class EnterGameTipsCtr : public qv::Component {
public:
    static constexpr int kTipCount = 8;
    void Start() override;
};

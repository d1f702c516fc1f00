#pragma once
// The design screen: every frame is laid out and drawn at 720 x 1280 pixels (the window
// scales it to fit), so game code sees this size whatever the display is.
#include "platform/input/input.h"

namespace qv {

class Screen {
public:
    static constexpr int width = Input::kScreenWidth;
    static constexpr int height = Input::kScreenHeight;
    static constexpr float aspect() { return float(width) / float(height); }
};

}  // namespace qv

#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace qv {

// Scales a root canvas so a design of referenceResolution fills the 720 x 1280 screen.
class CanvasScaler : public Component {
public:
    CanvasScaler() { kinds_ |= kCanvasScalerKind; }
    using KindSelf = CanvasScaler;
    static constexpr Kind kSelfKind = kCanvasScalerKind;
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0;  // 0 width, 1 height
    float scaleFactor = 1;         // ConstantPixelSize
    float computedScale() const;
};

}  // namespace qv

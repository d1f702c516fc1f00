/*
 * Derives a canvas scale from the screen size, or takes a fixed one.
 */
#include "platform/ui/canvas_scaler.h"

#include <cmath>

#include "platform/ui/screen.h"

namespace qv {

float CanvasScaler::computedScale() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Logarithms blend ratios evenly: 2 and 0.5 matched halfway give 1, where a plain average
    // gives 1.25.
    float lw = std::log2(float(Screen::width) / referenceResolution.x);
    float lh = std::log2(float(Screen::height) / referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(matchWidthOrHeight)));
}

}  // namespace qv

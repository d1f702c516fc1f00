/*
 * Measures each constrained axis and resizes the rectangle only when it differs.
 */
#include "platform/ui/content_size_fitter.h"

#include <cmath>

#include "platform/ui/layout_internal.h"
#include "platform/ui/rect_transform.h"

namespace qv {

using namespace layout;

void ContentSizeFitter::RunLayout() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    // Width is set before height is measured, so a height that depends on width sees the new one.
    for (int a = 0; a < 2; ++a) {
        FitMode m = a == 0 ? horizontalFit : verticalFit;
        if (m == FitMode::Unconstrained) continue;
        float size = m == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, a) : LayoutUtility::GetPreferredSize(rt, a);
        // Rounding differences up to 0.001 cause no resize.
        if (std::fabs(Comp(rt->size(), a) - size) > 1e-3f)
            rt->SetSizeWithCurrentAnchors(a == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

}  // namespace qv

#pragma once
// Sizes its own rectangle to what its content prefers (a text, or the children of its
// layout group), before the groups lay out.
#include "platform/ui/layout_element.h"

namespace qv {

class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void RunLayout() override;
    bool isFitter() const override { return true; }
};

}  // namespace qv

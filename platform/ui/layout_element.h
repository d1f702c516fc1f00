#pragma once
// Sizes for layouts: a LayoutElement overrides what a child asks of its layout group
// (-1: not set). LayoutUtility reads what an object asks; LayoutRebuilder runs the pass.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace qv {

class RectTransform;

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

// Base of the components that the layout pass runs (layout groups, size fitters).
class LayoutController : public Component {
public:
    // Recomputes now even if nothing seems changed.
    void SetDirty() { signature_ = 0; }
    void OnEnable() override;
    void OnDisable() override;
    virtual void RunLayout() = 0;
    virtual bool isFitter() const { return false; }

protected:
    uint64_t signature_ = 0;
};

class LayoutUtility {
public:
    // What an object asks of a layout, along axis 0 (width) or 1 (height).
    static float GetMinSize(const RectTransform* rt, int axis);
    static float GetPreferredSize(const RectTransform* rt, int axis);
    static float GetFlexibleSize(const RectTransform* rt, int axis);
};

// Runs the layout pass now (it also runs every frame before input and drawing).
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* rt);
    static void RunPass();
};

}  // namespace qv

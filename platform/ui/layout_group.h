#pragma once
// Layout groups place their active children (those without LayoutElement::ignoreLayout)
// in a row, a column or a grid inside their padding. They recompute when their settings,
// their size or their children change, not every frame, so a child moved by a tween stays
// where it is until then.
#include <vector>

#include "platform/ui/layout_element.h"
#include "platform/ui/ui_types.h"

namespace qv {

class LayoutGroup : public LayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // What the group needs along axis 0 (width) or 1 (height).
    virtual float MinSize(int axis) const;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const { return 0; }
    void RunLayout() override;

protected:
    virtual void Arrange() = 0;
    virtual uint64_t SettingsHash() const = 0;
    const std::vector<RectTransform*>& Children() const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, bool setSize);
    mutable std::vector<RectTransform*> children_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;

    float MinSize(int axis) const override { return Totals(axis).min; }
    float PreferredSize(int axis) const override { return Totals(axis).preferred; }
    float FlexibleSize(int axis) const override { return Totals(axis).flexible; }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void Arrange() override;
    uint64_t SettingsHash() const override;

private:
    struct Sizes {
        float min, preferred, flexible;
    };
    Sizes ChildSizes(RectTransform* c, int axis) const;
    Sizes Totals(int axis) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    float PreferredSize(int axis) const override;
    float MinSize(int axis) const override;

protected:
    void Arrange() override;
    uint64_t SettingsHash() const override;
};

}  // namespace qv

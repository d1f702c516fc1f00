/*
 * Arranges child rectangles in a row, a column or a grid by writing their anchors, sizes and
 * positions. RunLayout hashes the settings, the group's own size and what the children ask for,
 * and goes on to the subclass's Arrange when the result differs from the stored signature. Arrange
 * works out a slot per child and hands it to SetChildAlongAxis one axis at a time. MinSize and
 * PreferredSize answer from the same settings and child list without moving anything. Positions
 * count from the group's top left corner, rightwards and downwards.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_internal.h"
#include "platform/ui/rect_transform.h"

namespace qv {

using namespace layout;

// Refills one shared member vector and returns a reference to it, so the next call on this group
// overwrites what an earlier caller still holds. Code that needs a stable list takes a copy, as
// both Arrange methods do.
const std::vector<RectTransform*>& LayoutGroup::Children() const {
    children_.clear();
    for (Transform* t : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!rt || !rt->gameObject()->activeSelf() || rt->gameObject()->destroyRequested()) continue;
        if (auto* le = ElementOf(rt); le && le->ignoreLayout) continue;
        children_.push_back(rt);
    }
    return children_;
}

float LayoutGroup::MinSize(int axis) const { return float(axis == 0 ? padding.horizontal() : padding.vertical()); }

// Gives the position where content of the required length starts, padding included. With a width
// of 200, left and right padding of 10, content of 100 and an alignment factor of 0.5, that is 10
// + (200 - 120) * 0.5 = 50. Content larger than the group makes the difference negative, so unless
// the factor is 0 it starts before the padding edge.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    float available = rt ? Comp(rt->size(), axis) : 0;
    float required = requiredWithoutPadding + float(axis == 0 ? padding.horizontal() : padding.vertical());
    float align = axis == 0 ? AnchorX(childAlignment) : AnchorYFromTop(childAlignment);
    return float(axis == 0 ? padding.left : padding.top) + (available - required) * align;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* c, int axis, float pos, float size, bool setSize) {
    // Both anchors go to the parent's top left corner, which makes sizeDelta equal the real size
    // and anchoredPosition an offset from that corner. The arithmetic below depends on both.
    if (c->anchorMin() != Vector2{0, 1} || c->anchorMax() != Vector2{0, 1}) c->SetAnchors({0, 1}, {0, 1});
    if (setSize) {
        Vector2 sd = c->sizeDelta();
        if (Comp(sd, axis) != size) {
            Comp(sd, axis) = size;
            c->SetSizeDelta(sd);
        }
    } else {
        // The passed size is ignored in this mode; the pivot term below needs the size the child
        // really has.
        size = Comp(c->sizeDelta(), axis);
    }
    Vector2 ap = c->anchoredPosition();
    Vector2 pv = c->pivot();
    // Converts the slot's near edge to the pivot's position. On the vertical axis y grows upwards
    // while pos grows downwards, hence the negation: pos 10, size 40 and pivot 0.5 give -10 - 20 =
    // -30.
    Comp(ap, axis) = axis == 0 ? pos + size * pv.x : -pos - size * (1 - pv.y);
    c->SetAnchoredPosition(ap);
}

void LayoutGroup::RunLayout() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    Hasher h;
    h.Add(SettingsHash());
    h.Add(padding);
    h.Add(childAlignment);
    Vector2 size = rt->size();
    h.Add(size);
    for (RectTransform* c : Children()) {
        h.Add(c->instanceId());
        for (int a = 0; a < 2; ++a) {
            h.Add(LayoutUtility::GetPreferredSize(c, a));
            h.Add(LayoutUtility::GetFlexibleSize(c, a));
        }
        // Size and pivot are inputs because the child's placement is computed from them. Its
        // position is left out, so moving a child does not trigger a new arrangement.
        h.Add(c->sizeDelta());
        h.Add(c->pivot());
    }
    if (h.h == signature_) return;
    Arrange();
    // This hash was taken before Arrange ran. If Arrange changed a child's sizeDelta, the next
    // call sees a different hash and arranges once more, until the sizes settle.
    signature_ = h.h;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* c, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes s;
    // A child whose size is not controlled asks for exactly its current size, so it neither
    // shrinks nor grows; flexible can still widen the slot around it.
    if (!control) {
        s.min = s.preferred = Comp(c->size(), axis);
        s.flexible = 0;
    } else {
        s.min = LayoutUtility::GetMinSize(c, axis);
        s.preferred = LayoutUtility::GetPreferredSize(c, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(c, axis);
    }
    // Forced expansion guarantees a weight of at least 1, so children that ask for no flexible
    // space still share the surplus equally.
    if (expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

// Along the layout direction the children's needs add up; across it the largest child decides. The
// min and preferred results include padding.
HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
    bool along = axis == (vertical_ ? 1 : 0);
    float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
    Sizes t{0, 0, 0};
    const auto& kids = Children();
    for (RectTransform* c : kids) {
        Sizes s = ChildSizes(c, axis);
        if (along) {
            t.min += s.min;
            t.preferred += s.preferred;
            t.flexible += s.flexible;
        } else {
            t.min = std::max(t.min, s.min);
            t.preferred = std::max(t.preferred, s.preferred);
            t.flexible = std::max(t.flexible, s.flexible);
        }
    }
    // There is one gap fewer than there are children. The empty check matters because size() is
    // unsigned and 0 - 1 would wrap to a huge number.
    if (along && !kids.empty()) {
        t.min += spacing * float(kids.size() - 1);
        t.preferred += spacing * float(kids.size() - 1);
    }
    t.min += pad;
    // Keeps preferred from falling below min, so the divisor in Arrange's interpolation cannot be
    // negative.
    t.preferred = std::max(t.preferred + pad, t.min);
    return t;
}

// Covers the settings this class adds; RunLayout hashes padding and alignment itself. A new
// setting that affects placement must be added here, or changing it would not cause a new
// arrangement.
uint64_t HorizontalOrVerticalLayoutGroup::SettingsHash() const {
    Hasher h;
    h.Add(spacing);
    bool flags[5] = {childForceExpandWidth, childForceExpandHeight, childControlWidth, childControlHeight, vertical_};
    h.Add(flags);
    return h.h;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    // RunLayout has already returned if this cast fails, so rt is not null here.
    auto* rt = dynamic_cast<RectTransform*>(transform());
    std::vector<RectTransform*> kids = Children();
    Vector2 size = rt->size();
    for (int axis = 0; axis < 2; ++axis) {
        bool along = axis == (vertical_ ? 1 : 0);
        bool control = axis == 0 ? childControlWidth : childControlHeight;
        float avail = Comp(size, axis);
        float align = axis == 0 ? AnchorX(childAlignment) : AnchorYFromTop(childAlignment);
        if (!along) {
            float inner = avail - float(axis == 0 ? padding.horizontal() : padding.vertical());
            for (RectTransform* c : kids) {
                Sizes s = ChildSizes(c, axis);
                // Across the layout direction a child fills the inner space if it is flexible, and
                // otherwise stops at its preferred size. With an inner space of 180, min 50 and
                // preferred 100, it gets 180 or 100.
                float req = Mathf::Clamp(inner, s.min, s.flexible > 0 ? avail : s.preferred);
                float start = StartOffset(axis, req);
                if (control) SetChildAlongAxis(c, axis, start, req, true);
                else SetChildAlongAxis(c, axis, start + (req - Comp(c->size(), axis)) * align, 0, false);
            }
            continue;
        }
        Sizes tot = Totals(axis);
        float pos = float(axis == 0 ? padding.left : padding.top);
        float flexMul = 0;
        float surplus = avail - tot.preferred;
        if (surplus > 0) {
            // With nobody to take the surplus, the whole run shifts by the alignment. Padding is
            // subtracted first because StartOffset adds it again.
            if (tot.flexible == 0) pos = StartOffset(axis, tot.preferred - float(axis == 0 ? padding.horizontal() : padding.vertical()));
            else flexMul = surplus / tot.flexible;
        }
        // Between min and preferred, the children all move the same fraction of the way: totals of
        // 100 and 300 with 200 available give 0.5. Below the total min it clamps to 0, so children
        // keep their min and overflow. Equal totals would divide by zero.
        float lerp = tot.min != tot.preferred ? Mathf::Clamp01((avail - tot.min) / (tot.preferred - tot.min)) : 0;
        for (RectTransform* c : kids) {
            Sizes s = ChildSizes(c, axis);
            // The surplus is shared by weight: 60 left over with a total weight of 3 gives 20 per
            // unit, so a child preferring 50 with weight 1 gets 70.
            float cs = Mathf::LerpUnclamped(s.min, s.preferred, lerp) + s.flexible * flexMul;
            if (control) SetChildAlongAxis(c, axis, pos, cs, true);
            else SetChildAlongAxis(c, axis, pos + (cs - Comp(c->size(), axis)) * align, 0, false);
            pos += cs + spacing;
        }
    }
}

uint64_t GridLayoutGroup::SettingsHash() const {
    Hasher h;
    h.Add(cellSize);
    h.Add(spacing);
    int v[4] = {int(startCorner), int(startAxis), int(constraint), constraintCount};
    h.Add(v);
    return h.h;
}

float GridLayoutGroup::MinSize(int axis) const {
    int n = int(Children().size());
    if (axis == 0) {
        int cols = constraint == Constraint::FixedColumnCount ? constraintCount
                   : constraint == Constraint::FixedRowCount ? (n + constraintCount - 1) / std::max(1, constraintCount)
                                                             : std::min(1, n);
        return float(padding.horizontal()) + (cellSize.x + spacing.x) * float(cols) - (cols > 0 ? spacing.x : 0);
    }
    return PreferredSize(1);
}

float GridLayoutGroup::PreferredSize(int axis) const {
    int n = int(Children().size());
    int cc = std::max(1, constraintCount);
    if (axis == 0) {
        // Without a constraint the preferred width aims at a near square grid: 10 children give
        // ceil(3.16) = 4 columns.
        int cols = constraint == Constraint::FixedColumnCount ? cc
                   : constraint == Constraint::FixedRowCount ? (n + cc - 1) / cc
                                                             : int(std::ceil(std::sqrt(float(n))));
        // Each column is counted with a gap, then the last gap is taken off: 3 columns of 100 with
        // spacing 10 need 330 - 10 = 320.
        return float(padding.horizontal()) + (cellSize.x + spacing.x) * float(cols) - (cols > 0 ? spacing.x : 0);
    }
    int rows;
    if (constraint == Constraint::FixedColumnCount) rows = (n + cc - 1) / cc;
    else if (constraint == Constraint::FixedRowCount) rows = cc;
    else {
        auto* rt = dynamic_cast<RectTransform*>(transform());
        float w = rt ? rt->size().x : 0;
        // Adding one spacing makes up for the missing last gap: 320 wide without padding gives 330
        // / 110 = 3 columns. The 0.001 stops rounding from losing a column that fits exactly. The
        // height therefore depends on the current width.
        int cols = std::max(1, int(std::floor((w - float(padding.horizontal()) + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = (n + cols - 1) / cols;
    }
    return float(padding.vertical()) + (cellSize.y + spacing.y) * float(rows) - (rows > 0 ? spacing.y : 0);
}

void GridLayoutGroup::Arrange() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    std::vector<RectTransform*> kids = Children();
    int n = int(kids.size());
    if (n == 0) return;
    Vector2 size = rt->size();
    int cc = std::max(1, constraintCount);
    int cellsX, cellsY;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = cc;
        cellsY = (n + cc - 1) / cc;
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = cc;
        cellsX = (n + cc - 1) / cc;
    } else {
        cellsX = std::max(1, int(std::floor((size.x - float(padding.horizontal()) + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        cellsY = std::max(1, int(std::floor((size.y - float(padding.vertical()) + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    }
    // Relies on the order of the Corner values: odd ones are on the right, and those from 2 up are
    // at the bottom.
    int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
    int perMain, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMain = cellsX;
        // Counts the columns and rows really occupied, so that alignment uses the filled block and
        // not the whole capacity. Five children in rows of 4 occupy 4 columns and at most 2 rows.
        // The early return for n == 0 keeps the clamp bounds in order.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, (n + perMain - 1) / perMain);
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, (n + perMain - 1) / perMain);
    }
    float reqX = float(actualX) * cellSize.x + float(actualX - 1) * spacing.x;
    float reqY = float(actualY) * cellSize.y + float(actualY - 1) * spacing.y;
    float sx = StartOffset(0, reqX), sy = StartOffset(1, reqY);
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Mirrors the index for a right or bottom start corner: with 3 columns, 0 becomes 2 and 2
        // becomes 0.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(kids[size_t(i)], 0, sx + (cellSize.x + spacing.x) * float(px), cellSize.x, true);
        SetChildAlongAxis(kids[size_t(i)], 1, sy + (cellSize.y + spacing.y) * float(py), cellSize.y, true);
    }
}

}  // namespace qv

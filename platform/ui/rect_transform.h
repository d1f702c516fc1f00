#pragma once
// The transform of an interface object: a rectangle placed against its parent's rectangle by
// anchors (fractions of the parent), a pivot (fraction of its own size), sizeDelta (size
// beyond what the anchors span) and anchoredPosition (pivot offset from the anchor point).
// localPosition stays the truth, so moves and tweens of the Transform keep working; the
// anchored values are derived from it. When a rectangle changes size its children keep their
// anchored positions, as they would on a resized screen.
// Create with GameObject::CreateWith<RectTransform>(name, parent).
#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace qv {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform();
    using KindSelf = RectTransform;
    static constexpr Kind kSelfKind = kRectTransformKind;
    RectTransform(const RectTransform& o);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    Vector3 anchoredPosition3D() const;
    Vector2 offsetMin() const;  // lower-left corner relative to the lower-left anchor
    Vector2 offsetMax() const;  // upper-right corner relative to the upper-right anchor

    // Anchor and pivot changes keep anchoredPosition and sizeDelta.
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Anchors on the parent's corners, no offsets: fills the parent.
    void Stretch();
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // In local units around the pivot.
    Rect rect() const;
    Vector2 size() const { Rect r = rect(); return {r.width, r.height}; }
    // Corners: lower left, upper left, upper right, lower right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;

    // The rectangle children are placed against, in this object's local space (a plain
    // Transform between interface objects passes its nearest rectangle through).
    static Rect ParentRectOf(const Transform* t);

private:
    Vector2 anchorReference() const;
    template <class F> void ChangeGeometry(F&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

}  // namespace qv

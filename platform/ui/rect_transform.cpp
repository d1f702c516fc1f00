/*
 * Computes a rectangle from its parent's rectangle, two anchors, a pivot and sizeDelta. The stored
 * position is localPosition; the anchored position is derived from it by subtracting a reference
 * point that moves with the parent's rectangle and with the anchors and pivot. Setters that alter
 * this geometry therefore read the anchored positions first, make the change through
 * ChangeGeometry and write them back, for the object and for the dependents below it.
 */
#include "platform/ui/rect_transform.h"

#include <vector>

#include "platform/engine/game_object.h"

namespace qv {
namespace {
// The cast is unchecked: src must be a RectTransform.
std::unique_ptr<Component> CloneRect(const Component& src) {
    return std::make_unique<RectTransform>(static_cast<const RectTransform&>(src));
}

// Children whose placement depends on t's rectangle, with their anchored positions.
struct Saved {
    RectTransform* rt;
    Vector2 pos;
};
// Descends through a child rectangle only if its anchors differ, since with equal anchors its size
// does not follow the parent and nothing below it is affected. Plain transforms are passed
// through, because rectangles under them measure against the nearest rectangle above.
void CollectDependents(const Transform* t, std::vector<Saved>& out) {
    for (Transform* c : t->children()) {
        if (c->IsKind(Component::kRectTransformKind)) {
            auto* rc = static_cast<RectTransform*>(c);
            out.push_back({rc, rc->anchoredPosition()});
            if (rc->anchorMin() != rc->anchorMax()) CollectDependents(rc, out);
        } else {
            CollectDependents(c, out);
        }
    }
}
}  // namespace

RectTransform::RectTransform() {
    cloner_ = &CloneRect;
    kinds_ |= kRectTransformKind;
}
RectTransform::RectTransform(const RectTransform& o)
    : Transform(o), anchorMin_(o.anchorMin_), anchorMax_(o.anchorMax_), pivot_(o.pivot_), sizeDelta_(o.sizeDelta_) {
    cloner_ = &CloneRect;
}

Rect RectTransform::ParentRectOf(const Transform* t) {
    const Transform* p = t->parent();
    if (!p) return {};
    if (p->IsKind(kRectTransformKind)) return static_cast<const RectTransform*>(p)->rect();
    // A plain Transform: find the nearest rectangle above and express it in p's space.
    for (const Transform* a = p->parent(); a; a = a->parent()) {
        if (a->IsKind(kRectTransformKind)) {
            auto* ra = static_cast<const RectTransform*>(a);
            Rect r = ra->rect();
            // Two opposite corners go through world space into p's space. Taking the minimum and
            // the absolute difference keeps the size positive when a negative scale swaps them.
            Vector3 lo = p->InverseTransformPoint(ra->TransformPoint({r.x, r.y, 0}));
            Vector3 hi = p->InverseTransformPoint(ra->TransformPoint({r.x + r.width, r.y + r.height, 0}));
            return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
        }
    }
    // With no rectangle above, the parent size is zero and sizeDelta alone gives the size.
    return {};
}

// The origin is the pivot, so x and y are usually negative. A parent 400 wide with anchors 0 and 1
// and a sizeDelta of -20 gives a width of 380, and a pivot of 0.5 puts x at -190.
Rect RectTransform::rect() const {
    Rect pr = ParentRectOf(this);
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::anchorReference() const {
    Rect pr = ParentRectOf(this);
    return {pr.x + pr.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
            pr.y + pr.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector2 ref = anchorReference();
    return {localPosition.x - ref.x, localPosition.y - ref.y};
}
Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition.z};
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    Vector2 ref = anchorReference();
    localPosition.x = ref.x + v.x;
    localPosition.y = ref.y + v.y;
}
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    SetAnchoredPosition({v.x, v.y});
    localPosition.z = v.z;
}

// Dependents must be collected before the change, while their anchored positions can still be
// derived from the old rectangle. The object's own position is not covered; the setters restore it
// themselves.
template <class F>
void RectTransform::ChangeGeometry(F&& change) {
    std::vector<Saved> saved;
    CollectDependents(this, saved);
    change();
    for (auto& s : saved) s.rt->SetAnchoredPosition(s.pos);
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    Vector2 ap = anchoredPosition();
    ChangeGeometry([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
    SetAnchoredPosition(ap);
}
void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    Vector2 ap = anchoredPosition();
    ChangeGeometry([&] { pivot_ = v; });
    SetAnchoredPosition(ap);
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    Vector2 ap = anchoredPosition();
    ChangeGeometry([&] { sizeDelta_ = v; });
    SetAnchoredPosition(ap);
}

Vector2 RectTransform::offsetMin() const {
    Vector2 ap = anchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() const {
    Vector2 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}
// Moves the lower left corner while the upper right one stays. Moving it 10 to the right cuts the
// width by 10 and, with pivot 0.5, shifts the position by 5. Both old values are read before
// SetSizeDelta changes what they derive from.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    Vector2 ap = anchoredPosition();
    SetSizeDelta(sizeDelta_ - d);
    SetAnchoredPosition({ap.x + d.x * (1 - pivot_.x), ap.y + d.y * (1 - pivot_.y)});
}
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    Vector2 ap = anchoredPosition();
    SetSizeDelta(sizeDelta_ + d);
    SetAnchoredPosition({ap.x + d.x * pivot_.x, ap.y + d.y * pivot_.y});
}
void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

// Solves the size formula of rect() for sizeDelta: a size of 300 in a parent 400 wide with anchors
// 0 and 1 needs -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = ParentRectOf(this);
    Vector2 sd = sizeDelta_;
    if (axis == Axis::Horizontal) sd.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else sd.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool far = edge == Edge::Right || edge == Edge::Top;  // measured from the far side
    float a = far ? 1.f : 0.f;
    Vector2 mn = anchorMin_, mx = anchorMax_;
    if (horizontal) mn.x = mx.x = a;
    else mn.y = mx.y = a;
    // With both anchors on the chosen edge, sizeDelta on that axis is the size itself. The other
    // axis keeps its anchors and its anchored position.
    SetAnchors(mn, mx);
    Vector2 sd = sizeDelta_;
    Vector2 ap = anchoredPosition();
    if (horizontal) {
        sd.x = size;
        // From the right edge, inset 10, size 100 and pivot 0.5 give -10 - 50 = -60; from the left
        // edge the same values give 60.
        ap.x = far ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        sd.y = size;
        ap.y = far ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    SetSizeDelta(sd);
    // Must come last, since SetSizeDelta puts back the anchored position it found.
    SetAnchoredPosition(ap);
}

// The order is lower left, upper left, upper right, lower right, and GetWorldCorners keeps it.
void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.y + r.height, 0};
    out[2] = {r.x + r.width, r.y + r.height, 0};
    out[3] = {r.x + r.width, r.y, 0};
}
void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    for (int i = 0; i < 4; ++i) out[i] = TransformPoint(out[i]);
}

}  // namespace qv

/*
 * Moves a content rectangle inside a view rectangle by drag, inertia and edge correction. View and
 * content are both measured as boxes in the view's local space, and CalculateOffset turns them
 * into the shift that closes a gap at an edge. Dragging places the content directly, while
 * LateUpdate springs or coasts it when no drag is on, measures the velocity during a drag and
 * reports changes. The position stored at the end of LateUpdate is what the next pass measures
 * against, so the order of its steps matters.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace qv {
namespace {
// Damps an overshoot: nearly proportional when small, it approaches viewSize without reaching it,
// and keeps the sign of over.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}
// Critically damped approach of target (the spring-back of an elastic edge).
float SmoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
    // The floor keeps the division below finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x), the decay over this step.
    float ex = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * ex;
    float out = target + (change + temp) * ex;
    // A step that would pass the target stops on it with no velocity left, so the edge does not
    // bounce.
    if ((original - current > 0) == (out > original)) {
        out = original;
        vel = dt > 0 ? (out - original) / dt : 0;
    }
    return out;
}
float& At(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float At(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.get();
    return dynamic_cast<RectTransform*>(transform());
}

ScrollRect::Box ScrollRect::ViewBounds() const {
    RectTransform* v = viewRect();
    if (!v) return {};
    Rect r = v->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Box ScrollRect::ContentBounds() const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return {};
    Vector3 w[4];
    c->GetWorldCorners(w);
    // The box starts inside out, so the first corner replaces both ends.
    Box b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (auto& p : w) {
        Vector3 l = v->InverseTransformPoint(p);
        b.min = {std::min(b.min.x, l.x), std::min(b.min.y, l.y)};
        b.max = {std::max(b.max.x, l.x), std::max(b.max.y, l.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Box view = ViewBounds();
    Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        // View 0..500, content 200..500: the excess is 200. Pivot 1 gives 0..500, keeping the top
        // in place; pivot 0 gives 200..700, keeping the bottom.
        float excess = At(view.size(), a) - At(b.size(), a);
        if (excess > 0) {
            float lo = At(b.min, a) - excess * At(pivot, a);
            At(b.min, a) = lo;
            At(b.max, a) = lo + At(view.size(), a);
        }
    }
    return b;
}

// The shift still needed after moving the content by delta. With the view at 0..500 and the
// content's left edge landing on 30, off.x is -30. If both ends show a gap, left and top win.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 off;
    if (movementType == MovementType::Unrestricted) return off;
    Box view = ViewBounds(), cb = ContentBounds();
    Vector2 mn = cb.min + delta, mx = cb.max + delta;
    if (horizontal) {
        if (mn.x > view.min.x) off.x = view.min.x - mn.x;
        else if (mx.x < view.max.x) off.x = view.max.x - mx.x;
    }
    if (vertical) {
        if (mx.y < view.max.y) off.y = view.max.y - mx.y;
        else if (mn.y > view.min.y) off.y = view.min.y - mn.y;
    }
    return off;
}

float ScrollRect::NormalizedOn(int a) const {
    Box view = ViewBounds(), cb = ContentBounds();
    float hidden = At(cb.size(), a) - At(view.size(), a);
    // Nothing is hidden, so the division is avoided and the answer is just one end or the other.
    if (hidden <= 1e-4f) return At(view.min, a) > At(cb.min, a) ? 1.f : 0.f;
    // Content -200..800 in view 0..500 hides 500, giving 200 / 500 = 0.4.
    return (At(view.min, a) - At(cb.min, a)) / hidden;
}

void ScrollRect::SetNormalizedOn(int a, float v) {
    RectTransform* c = content.get();
    if (!c) return;
    Box view = ViewBounds(), cb = ContentBounds();
    float hidden = At(cb.size(), a) - At(view.size(), a);
    // The inverse of NormalizedOn: 0.4 with 500 hidden asks for a content minimum of -200. v is
    // not clamped here.
    float wantMin = At(view.min, a) - v * hidden;
    Vector2 ap = c->anchoredPosition();
    float np = At(ap, a) + wantMin - At(cb.min, a);
    // Moves of 0.01 or less are dropped and leave the velocity running; a real move stops it on
    // both axes.
    if (std::fabs(np - At(ap, a)) > 0.01f) {
        At(ap, a) = np;
        c->SetAnchoredPosition(ap);
        velocity = {};
    }
}
void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedOn(0, p.x);
    SetNormalizedOn(1, p.y);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    // A locked axis keeps its present coordinate, whatever the caller worked out.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) c->SetAnchoredPosition(p);
}

// A press alone stops coasting content, before any drag begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    RectTransform* v = viewRect();
    if (!v) return;
    pointerStartLocal_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(v, e.position, e.pressEventCamera(), pointerStartLocal_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local))
        return;
    // Measured from the start of the drag rather than the last event, so overshooting an edge and
    // coming back leaves no drift.
    Vector2 pos = contentStartPosition_ + (local - pointerStartLocal_);
    Vector2 off = CalculateOffset(pos - content->anchoredPosition());
    pos += off;
    if (movementType == MovementType::Elastic) {
        Box view = ViewBounds();
        // pos now sits on the edge; subtracting the damped overshoot lets it hang past. Pulled 100
        // beyond a view 500 wide, off is -100 and the content shows about 49.5 beyond.
        if (off.x != 0) pos.x -= RubberDelta(off.x, view.size().x);
        if (off.y != 0) pos.y -= RubberDelta(off.y, view.size().y);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime;
    Vector2 off = CalculateOffset({});
    if (dt > 0 && !dragging_ && (off != Vector2{} || velocity != Vector2{})) {
        Vector2 pos = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // Decided per axis: one can spring back while the other still coasts.
            if (movementType == MovementType::Elastic && At(off, a) != 0) {
                float speed = At(velocity, a);
                At(pos, a) = SmoothDamp(At(pos, a), At(pos, a) + At(off, a), speed, elasticity, dt);
                // Speeds under 1 become 0, otherwise the tail of the decay would keep this block
                // running.
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity, a) = speed;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, whatever the frame
                // rate: at 0.135, 1000 falls to 135.
                At(velocity, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity, a)) < 1) At(velocity, a) = 0;
                At(pos, a) += At(velocity, a) * dt;
            } else {
                At(velocity, a) = 0;
            }
        }
        // Takes back the part of the step that would cross an edge before it is written.
        if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
        SetContentAnchoredPosition(pos);
    }
    if (dragging_ && inertia && dt > 0) {
        // prevPosition_ still holds the last pass's value here. The blend smooths jerky input: a
        // dt of 0.02 takes 20% of the new speed, 0.1 or more takes it whole.
        Vector2 v = (c->anchoredPosition() - prevPosition_) / dt;
        velocity = Vector2::Lerp(velocity, v, std::min(1.f, dt * 10));
    }
    Box view = ViewBounds(), cb = ContentBounds();
    Vector2 now = c->anchoredPosition();
    // The first pass only records. Later a resize of view or content counts as a change too. The
    // stored values were read before the listeners ran, so a move made by a listener is reported
    // on the next pass.
    if (!hasPrev_ || view != prevView_ || cb != prevContent_ || now != prevPosition_) {
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
        prevView_ = view;
        prevContent_ = cb;
        prevPosition_ = now;
        hasPrev_ = true;
    }
}

}  // namespace qv

/*
 * Dims its rectangle around an optional hole and remembers taps until somebody asks for them. The
 * one hole rectangle, in local units, decides which touches are let through, where the dim is
 * drawn and which taps count as inside.
 */
#include "quests/tutorial/guide_mask.h"

#include <algorithm>
#include <utility>

#include "platform/ui/draw_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

using namespace qv;

bool GuideMask::RaycastLocal(Vector2 local) const { return !(passHole && hole && hole->Contains(local)); }

// Four bands around the cut-out; the cut-out itself is left clear.
void GuideMask::Emit(DrawList& out, const GraphicDraw& ctx) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = drawColor();
    c.a *= ctx.alpha;
    if (c.a <= 0) return;
    const Rect r = rt->rect();
    auto band = [&](float x0, float y0, float x1, float y1) {
        if (x1 <= x0 || y1 <= y0) return;
        out.Quad(nullptr, ctx.view.QuadOf(rt, Rect{x0, y0, x1 - x0, y1 - y0}), Rect{0, 0, 1, 1}, Rect{0, 0, 1, 1}, c);
    };
    const float rx1 = r.x + r.width, ry1 = r.y + r.height;
    if (!hole) {
        band(r.x, r.y, rx1, ry1);
        return;
    }
    // Clamping handles a hole that sticks out: in a mask from 0 to 100, a hole from 80 to 120 ends
    // at 100, and the empty right-hand band is dropped.
    const float hx0 = std::clamp(hole->x, r.x, rx1), hx1 = std::clamp(hole->x + hole->width, r.x, rx1);
    const float hy0 = std::clamp(hole->y, r.y, ry1), hy1 = std::clamp(hole->y + hole->height, r.y, ry1);
    band(r.x, r.y, rx1, hy0);
    band(r.x, hy1, rx1, ry1);
    band(r.x, hy0, hx0, hy1);
    band(hx1, hy0, rx1, hy1);
}

void GuideMask::OnPointerClick(PointerEventData& e) {
    tapped_ = true;
    Vector2 local;
    if (hole && RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), e.position, nullptr, local) &&
        hole->Contains(local))
        holeTapped_ = true;
}

// Reading clears the flag, so several taps between two calls are reported as one.
bool GuideMask::TakeTap() { return std::exchange(tapped_, false); }
bool GuideMask::TakeHoleTap() { return std::exchange(holeTapped_, false); }

/*
 * Draws a picture as a whole quad, a cut quad or a fan of points. Emit settles the colour first,
 * then the rectangle, then the filled outline from FillPolygon, and leaves early when nothing
 * would show. The outline lives in a unit square with v upwards, so it does not depend on the
 * rectangle's size or rotation. Shadow copies go out before the picture and therefore lie beneath
 * it.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace qv {
namespace {
Vector2 RayToSquare(Vector2 c, float deg) {
    float a = deg * kDeg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    // The nearest wall the ray faces ends it; directions almost parallel to a wall skip that wall
    // and avoid a huge or undefined quotient. From (0.5, 0.5) at 45 degrees both walls give t of
    // about 0.707, so the ray ends at (1, 1).
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    Vector2 p = c + d * t;
    return {Mathf::Clamp01(p.x), Mathf::Clamp01(p.y)};
}
}  // namespace

int Image::FillPolygon(FillMethod method, int origin, bool clockwise, float amount, Vector2 out[8]) {
    float f = Mathf::Clamp01(amount);
    if (f <= 0) return 0;
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        float& edge = method == FillMethod::Horizontal ? (origin == 1 ? u0 : u1) : (origin == 1 ? v0 : v1);
        // Origin 1 moves the low edge, any other value the high one: a horizontal fill of 0.25
        // from origin 1 covers u from 0.75 to 1.
        edge = origin == 1 ? 1 - f : f;
        out[0] = {u0, v0};
        out[1] = {u1, v0};
        out[2] = {u1, v1};
        out[3] = {u0, v1};
        return 4;
    }
    Vector2 c{0.5f, 0.5f};
    float start = 0, sweep = 360;
    // Wraps any origin into 0 to 3 so the tables below stay in range; -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    if (method == FillMethod::Radial360) {
        static const float a[4] = {-90, 0, 90, 180};
        start = a[origin];
    } else if (method == FillMethod::Radial180) {
        static const Vector2 cs[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float cw[4] = {180, 90, 0, -90}, ccw[4] = {0, -90, -180, 90};
        c = cs[origin];
        start = clockwise ? cw[origin] : ccw[origin];
        sweep = 180;
    } else {
        static const Vector2 cs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float cw[4] = {90, 0, -90, 180}, ccw[4] = {0, -90, 180, 90};
        c = cs[origin];
        start = clockwise ? cw[origin] : ccw[origin];
        sweep = 90;
    }
    // Angles grow counterclockwise because v points up. Radial360 from origin 0, clockwise at
    // 0.25, starts at -90 and spans 90: the points are the centre, (0.5, 0), the corner (0, 0) at
    // 45 degrees into the sweep, and (0, 0.5).
    float dir = clockwise ? -1.f : 1.f;
    float span = f * sweep;
    int n = 0;
    out[n++] = c;
    out[n++] = RayToSquare(c, start);
    // Square corners strictly inside the sweep, in sweep order.
    struct K { float rel; Vector2 p; } ks[4];
    int nk = 0;
    static const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (auto& k : corners) {
        // A corner that is the centre itself has no direction from it.
        if (k == c) continue;
        float ang = std::atan2(k.y - c.y, k.x - c.x) * kRad2Deg;
        float rel = std::fmod((ang - start) * dir, 360.f);
        if (rel < 0) rel += 360;
        // The margin drops corners that the first or last ray already lands on, which would repeat
        // a point. At most four corners remain, so with the centre and two ray ends the outline
        // has up to 7 points, within the 8 of the buffer.
        if (rel > 1e-3f && rel < span - 1e-3f) ks[nk++] = {rel, k};
    }
    for (int i = 1; i < nk; ++i)
        for (int j = i; j > 0 && ks[j].rel < ks[j - 1].rel; --j) std::swap(ks[j], ks[j - 1]);
    for (int i = 0; i < nk; ++i) out[n++] = ks[i].p;
    out[n++] = RayToSquare(c, start + dir * span);
    return n;
}

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !activeSprite()) return;
    Vector2 s = activeSprite().nativeSize();
    // Brings both anchors together first, so the size delta is the whole size and not an addition
    // to a stretched span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(s);
}

Vector2 Image::preferredSize() const { return activeSprite() ? activeSprite().nativeSize() : Vector2{0, 0}; }

void Image::Emit(DrawList& out, const GraphicDraw& ctx) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    MaterialLook look = MaterialLook::Of(material.get());
    Color c = drawColor() * look.tint;
    c.a *= ctx.alpha;
    if (c.a <= 0) return;
    Rect r = rt->rect();
    const Sprite& sp = activeSprite();
    if (preserveAspect && sp && r.width > 0 && r.height > 0) {
        Vector2 n = sp.nativeSize();
        // A 200 by 100 rectangle with a square sprite has 2 against a wanted 1, so the width
        // shrinks to 100. The pivot shares out the spare 100: at 0.5 the picture moves right by
        // 50.
        float want = n.x / n.y, have = r.width / r.height;
        if (have > want) {
            float w = r.height * want;
            r.x += (r.width - w) * rt->pivot().x;
            r.width = w;
        } else {
            float h = r.width / want;
            r.y += (r.height - h) * rt->pivot().y;
            r.height = h;
        }
    }
    const std::string* art = sp ? &sp.name : nullptr;
    Vector2 poly[8];
    int n = 0;
    bool filled = type == Type::Filled;
    if (filled) {
        n = FillPolygon(fillMethod, fillOrigin, fillClockwise, fillAmount, poly);
        if (n == 0) return;
    }
    auto shape = [&](const ScreenQuad& q, Color col, const MaterialLook* lk) {
        if (!filled) out.Quad(art, q, {0, 0, 1, 1}, {0, 0, 1, 1}, col, lk);
        else if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
            Rect part{poly[0].x, poly[0].y, poly[2].x - poly[0].x, poly[2].y - poly[0].y};
            // The outline counts v from the bottom but the picture part from the top: a bottom
            // quarter, y 0 and height 0.25, reads the picture from 0.75.
            out.Quad(art, q, part, {part.x, 1 - part.y - part.height, part.width, part.height}, col, lk);
        } else {
            out.Fan(art, q, poly, n, col, {0, 0, 1, 1}, lk);
        }
    };
    if (auto* fx = GetComponent<Shadow>(); fx && fx->enabled()) {
        Color ec = fx->effectColor;
        // c.a already holds fades and canvas groups, so the effect fades along with the picture.
        if (fx->useGraphicAlpha) ec.a *= c.a;
        Vector2 d = fx->effectDistance;
        const Vector2 offs[4] = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
        // Kind 2 surrounds the picture with four diagonal copies; other kinds draw just the first
        // offset.
        int count = fx->kind() == 2 ? 4 : 1;
        for (int i = 0; i < count; ++i) {
            Rect o{r.x + offs[i].x, r.y + offs[i].y, r.width, r.height};
            shape(ctx.view.QuadOf(rt, o), ec, nullptr);
        }
    }
    ScreenQuad q = ctx.view.QuadOf(rt, r);
    shape(q, c, &look);
    if (art && (!filled || fillAmount >= 1)) out.LabelLast(q);
}

}  // namespace qv

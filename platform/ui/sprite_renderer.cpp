/*
 * Turns a sprite in the world into textured screen quads and gives its world bounds. Both start
 * from the same drawing size, centred on the object and passed through its transform; for drawing,
 * the material look then adds a tint, a visible share and a horizontal scroll.
 */
#include "platform/ui/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/transform.h"
#include "platform/ui/screen.h"

namespace qv {
Vector2 SpriteRenderer::drawSize() const {
    if (size.x != 0 || size.y != 0) return size;
    return sprite ? sprite.boundsSize() : Vector2{1, 1};
}

Bounds SpriteRenderer::bounds() const {
    Vector2 s = drawSize();
    Vector3 c[4] = {{-s.x / 2, -s.y / 2, 0}, {s.x / 2, -s.y / 2, 0}, {s.x / 2, s.y / 2, 0}, {-s.x / 2, s.y / 2, 0}};
    for (auto& p : c) p = transform()->TransformPoint(p);
    return BoundsOf(c, 4);
}

void SpriteRenderer::Emit(DrawList& out, const Camera::View& view) const {
    MaterialLook look = MaterialLook::Of(activeMaterial());
    Color c = color * look.tint;
    if (c.a <= 0 || look.range <= 0) return;
    Vector2 s = drawSize();
    const Transform* t = transform();
    Vector2 p00 = DrawPoint(view, t->TransformPoint({-s.x / 2, -s.y / 2, 0}));
    Vector2 p10 = DrawPoint(view, t->TransformPoint({s.x / 2, -s.y / 2, 0}));
    Vector2 p01 = DrawPoint(view, t->TransformPoint({-s.x / 2, s.y / 2, 0}));
    // Three corners are enough: the quad is an origin and two edges.
    ScreenQuad q{p00, p10 - p00, p01 - p00};
    const std::string* art = sprite ? &sprite.name : nullptr;
    // Texture rectangle of the visible part, flipped as asked.
    auto uvOf = [&](float u0, float u1) {
        Rect uv{u0, 0, u1 - u0, 1};
        // A negative width runs the texture backwards: 0 to 0.25 becomes 1 down to 0.75.
        if (flipX) uv = {1 - u0, 0, -(u1 - u0), 1};
        if (flipY) uv.y = 1, uv.height = -1;
        return uv;
    };
    float range = look.range;
    // Taking off the floor brings the offset into 0 to 1, also when it is negative: -0.25 becomes
    // 0.75.
    float off = look.offset.x - std::floor(look.offset.x);
    if (off <= 0) {
        out.Quad(art, q, {0, 0, range, 1}, uvOf(0, range), c, &look);
    } else {
        // The scrolled texture wraps: [off, 1) then [0, off).
        float split = std::min(range, 1 - off);
        // With offset 0.75 and range 1, the left quarter shows 0.75 to 1 and the rest shows 0 to
        // 0.75.
        out.Quad(art, q, {0, 0, split, 1}, uvOf(off, off + split), c, &look);
        if (range > split) out.Quad(art, q, {split, 0, range - split, 1}, uvOf(0, range - split), c, &look);
    }
    if (art && range >= 1 && off <= 0) out.LabelLast(q);
}

}  // namespace qv

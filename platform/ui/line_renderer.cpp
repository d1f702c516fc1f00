/*
 * Draws a polyline as one quad per segment, with width and colour interpolated from start to end.
 * Emit takes each point to world space if needed, projects it through the view and widens the
 * segment sideways in drawing space. Interpolation goes by segment index, not by length, so short
 * and long segments get equal shares of the gradient and texture.
 */
#include "platform/ui/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/transform.h"
#include "platform/ui/screen.h"

namespace qv {
void LineRenderer::SetPosition(int i, Vector3 p) {
    if (i >= 0 && i < int(positions.size())) positions[size_t(i)] = p;
}
Vector3 LineRenderer::GetPosition(int i) const {
    return i >= 0 && i < int(positions.size()) ? positions[size_t(i)] : Vector3{};
}

Bounds LineRenderer::bounds() const {
    std::vector<Vector3> w = positions;
    if (!useWorldSpace)
        for (auto& p : w) p = transform()->TransformPoint(p);
    return BoundsOf(w.data(), int(w.size()));
}

void LineRenderer::Emit(DrawList& out, const Camera::View& view) const {
    size_t n = positions.size();
    if (n < 2) return;
    MaterialLook look = MaterialLook::Of(activeMaterial());
    float ppu = view.pixelsPerUnit();
    // A closed line has one more segment, which the modulo below leads back to point 0.
    size_t segs = loop ? n : n - 1;
    const std::string* art = texture ? &texture.name : nullptr;
    for (size_t i = 0; i < segs; ++i) {
        Vector3 wa = positions[i], wb = positions[(i + 1) % n];
        if (!useWorldSpace) {
            wa = transform()->TransformPoint(wa);
            wb = transform()->TransformPoint(wb);
        }
        Vector2 a = DrawPoint(view, wa), b = DrawPoint(view, wb);
        Vector2 d = (b - a).normalized();
        // Coinciding points give no direction to widen along, so the segment is skipped.
        if (d.sqrMagnitude() == 0) continue;
        Vector2 nrm{-d.y, d.x};
        float ta = float(i) / float(segs), tb = float(i + 1) / float(segs);
        // Halved because the normal is applied to both sides: a width of 0.1 at 100 pixels per
        // unit gives 5 pixels each way.
        float w0 = Mathf::LerpUnclamped(startWidth, endWidth, ta) * widthMultiplier * ppu / 2;
        float w1 = Mathf::LerpUnclamped(startWidth, endWidth, tb) * widthMultiplier * ppu / 2;
        Color c0 = Color::Lerp(startColor, endColor, ta) * look.tint;
        Color c1 = Color::Lerp(startColor, endColor, tb) * look.tint;
        DrawVertex v[6] = {
            {a + nrm * w0, {ta, 0}, c0}, {b + nrm * w1, {tb, 0}, c1}, {b - nrm * w1, {tb, 1}, c1},
            {b - nrm * w1, {tb, 1}, c1}, {a - nrm * w0, {ta, 1}, c0}, {a + nrm * w0, {ta, 0}, c0},
        };
        out.Triangles(art, v, 6, &look);
    }
}

}  // namespace qv

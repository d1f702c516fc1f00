/*
 * Turns a gradient's keys into sorted band edges and cuts glyph quads along them. EdgesOf serves
 * both outputs: Current hands the edges to the text's draw, while Pass turns them into vertices
 * for ModifyMesh. The locked flag picks the gradient in both cases, so the two agree.
 */
#include "menu/widgets/text_color_gradient.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"

using namespace qv;

namespace {
float Blend(float a, float b, float t) { return a + (b - a) * t; }

// Leaves the colour alone, because the caller either replaces it or multiplies it.
UIVertex Between(const UIVertex& a, const UIVertex& b, float t) {
    UIVertex v;
    v.position = Vector3::Lerp(a.position, b.position, t);
    v.normal = Vector3::Lerp(a.normal, b.normal, t);
    for (size_t i = 0; i < 4; ++i) v.tangent[i] = Blend(a.tangent[i], b.tangent[i], t);
    v.uv0 = Vector2::Lerp(a.uv0, b.uv0, t);
    v.uv1 = Vector2::Lerp(a.uv1, b.uv1, t);
    return v;
}
}  // namespace

// Expects keys in ascending time. Before the first key and after the last the end values hold, and
// an empty list gives white or full alpha.
Color ColorGradient::Evaluate(float t) const {
    Color out = Color::white();
    if (!colorKeys.empty()) {
        if (t <= colorKeys.front().time) out = colorKeys.front().color;
        else if (t >= colorKeys.back().time) out = colorKeys.back().color;
        else
            for (size_t i = 1; i < colorKeys.size(); ++i)
                if (t <= colorKeys[i].time) {
                    // Every earlier key was passed, so t lies between a and b. With keys at 0.2
                    // and 0.6, t = 0.3 gives 0.1 / 0.4, a quarter of the way to b.
                    const ColorKey& a = colorKeys[i - 1];
                    const ColorKey& b = colorKeys[i];
                    float span = b.time - a.time;
                    out = Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1);
                    break;
                }
    }
    float alpha = 1;
    // Alpha is searched separately, since its keys may sit at other times than the colour keys.
    if (!alphaKeys.empty()) {
        if (t <= alphaKeys.front().time) alpha = alphaKeys.front().alpha;
        else if (t >= alphaKeys.back().time) alpha = alphaKeys.back().alpha;
        else
            for (size_t i = 1; i < alphaKeys.size(); ++i)
                if (t <= alphaKeys[i].time) {
                    const AlphaKey& a = alphaKeys[i - 1];
                    const AlphaKey& b = alphaKeys[i];
                    float span = b.time - a.time;
                    alpha = Blend(a.alpha, b.alpha, span > 0 ? (t - a.time) / span : 1);
                    break;
                }
    }
    out.a = alpha;
    return out;
}

Color32 TextColorGradient::Multiply(Color32 a, Color32 b) {
    Color32 out{};
    // Adding 127 rounds the division to the nearest value: 100 x 130 is 13000, which becomes 13127
    // / 255 = 51, where plain division would give 50.
    for (size_t i = 0; i < 4; ++i) out[i] = uint8_t((int(a[i]) * int(b[i]) + 127) / 255);
    return out;
}

Color32 TextColorGradient::ToBytes(Color c) {
    // Clamped first, so a channel outside 0 to 1 cannot wrap round in the byte; 0.5 becomes 128.
    auto one = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {one(c.r), one(c.g), one(c.b), one(c.a)};
}

Color TextColorGradient::FromBytes(Color32 c) { return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f}; }

void TextColorGradient::ModifyMesh(std::vector<UIVertex>& stream) const {
    if (!enabled() || !gameObject()->activeInHierarchy()) return;
    Pass(locked ? gradientColorLocked : gradientColorUnlock, stream);
}

// The result points at the one cached gradient, so the next call overwrites it. Null means there
// is nothing to paint.
const GlyphGradient* TextColorGradient::Current() const {
    EdgesOf(locked ? gradientColorLocked : gradientColorUnlock, current_);
    return current_.count >= 2 ? &current_ : nullptr;
}

void TextColorGradient::EdgesOf(const ColorGradient& g, GlyphGradient& out) const {
    // Set first, so a gradient without colour keys leaves a count of zero, which both callers take
    // as no effect.
    out.count = 0;
    out.vertical = isVertical;
    out.multiply = isMultiplyTextColor;
    if (g.colorKeys.empty()) return;
    // The keys in time order (a small insertion sort: nothing allocated per draw).
    std::array<ColorGradient::ColorKey, GlyphGradient::kMaxEdges> keys;
    int n = 0;
    for (const auto& k : g.colorKeys) {
        // The limit counts keys in list order, before they are fully sorted.
        if (n == GlyphGradient::kMaxEdges) break;
        int at = n++;
        // The strict comparison keeps keys of equal time in their list order.
        while (at > 0 && keys[size_t(at - 1)].time > k.time) {
            keys[size_t(at)] = keys[size_t(at - 1)];
            --at;
        }
        keys[size_t(at)] = k;
    }
    // A lone key is doubled, because a band needs two edges.
    if (n == 1) keys[1] = keys[0], n = 2;
    for (int k = 0; k < n; ++k) {
        const bool outer = k == 0 || k + 1 == n;
        // Keys at 0.1, 0.4 and 0.9 give edges at 0, 0.4 and 1: the outer keys are stretched to the
        // glyph's borders, the middle one stays.
        const float t = k == 0 ? 0.0f : k + 1 == n ? 1.0f : std::clamp(keys[size_t(k)].time, 0.0f, 1.0f);
        out.edges[size_t(k)] = {t, outer ? keys[size_t(k)].color : g.Evaluate(t)};
    }
    out.count = n;
}

void TextColorGradient::Pass(const ColorGradient& g, std::vector<UIVertex>& stream) const {
    // A local gradient is used, so building a mesh does not disturb the one Current handed out.
    GlyphGradient e;
    EdgesOf(g, e);
    if (e.count < 2) return;
    const std::vector<UIVertex> in = std::move(stream);
    stream.clear();
    // One band replaces one quad for each pair of edges: 12 vertices with three edges become 24.
    stream.reserve(in.size() / 6 * 6 * size_t(e.count - 1));
    // A tail of fewer than six vertices is not a whole glyph and is dropped.
    for (size_t q = 0; q + 5 < in.size(); q += 6) {
        // Start edge a-b, end edge c-d.
        const UIVertex& a0 = in[q];
        // For a vertical gradient a-b is the top edge and c-d the bottom; otherwise they are left
        // and right. Blending from a to c and from b to d thus follows the gradient either way.
        const UIVertex& b0 = isVertical ? in[q + 1] : in[q + 4];
        const UIVertex& c0 = isVertical ? in[q + 4] : in[q + 1];
        const UIVertex& d0 = isVertical ? in[q + 3] : in[q + 2];
        auto at = [&](const GlyphGradient::Edge& edge, const UIVertex& from, const UIVertex& to) {
            UIVertex v = Between(from, to, edge.at);
            const Color32 paint = ToBytes(edge.color);
            const Color32 own = ToBytes(Color::Lerp(FromBytes(from.color), FromBytes(to.color), edge.at));
            // Without multiplying, the gradient replaces the text's own colour, alpha included.
            v.color = isMultiplyTextColor ? Multiply(own, paint) : paint;
            return v;
        };
        UIVertex pa = at(e.edges[0], a0, c0), pb = at(e.edges[0], b0, d0);
        for (int k = 1; k < e.count; ++k) {
            UIVertex na = at(e.edges[size_t(k)], a0, c0), nb = at(e.edges[size_t(k)], b0, d0);
            stream.insert(stream.end(), {pa, pb, nb, nb, na, pa});
            // The end of this band starts the next, so neighbouring bands share an edge and leave
            // no gap.
            pa = na;
            pb = nb;
        }
    }
}

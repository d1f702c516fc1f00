/*
 * Measures a label and hands it to the draw list. Measuring goes through a cache to the installed
 * backend, or to a plain estimate of character widths when there is none. Emit works out the axes,
 * colours and effects, and leaves the placing of glyphs to whoever draws the list.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/glyph_gradient.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"

namespace qv {
namespace {
Text::Measurer& M() {
    static Text::Measurer m = nullptr;
    return m;
}
// Decodes one UTF-8 code point at s[i], advancing i (bad bytes read as one replacement).
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    unsigned char c = (unsigned char)s[i];
    // The lead byte's high bits give the length: 0xE4 >> 4 is 14, so three bytes. Unrecognised
    // bytes count as one.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the string is read as one byte, so nothing past the end is
    // touched.
    if (i + size_t(len) > s.size()) len = 1;
    uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1f : len == 3 ? c & 0x0f : c & 0x07;
    for (int k = 1; k < len; ++k) cp = cp << 6 | ((unsigned char)s[i + size_t(k)] & 0x3f);
    i += size_t(len);
    return cp;
}
}  // namespace

void Text::SetMeasurer(Measurer m) { M() = m; }

Vector2 Text::EstimateSize(const Text& t, float maxWidth) {
    std::string plain = t.supportRichText ? StripRichText(t.text) : t.text;
    float size = float(t.fontSize), lineH = size * 1.15f * t.lineSpacing;
    float widest = 0, x = 0;
    int lines = plain.empty() ? 0 : 1;
    for (size_t i = 0; i < plain.size();) {
        uint32_t cp = NextCodePoint(plain, i);
        if (cp == '\n') {
            widest = std::max(widest, x);
            x = 0;
            ++lines;
            continue;
        }
        // Characters from U+2E80 up, where the CJK blocks begin, count as a full em: at size 20
        // they take 20 units and a Latin letter 11.
        float adv = cp >= 0x2e80 ? size : size * 0.55f;
        // Breaks fall between characters, not words. Testing x > 0 lets a character wider than the
        // limit keep its line instead of leaving an empty one.
        if (maxWidth > 0 && x + adv > maxWidth && x > 0) {
            widest = std::max(widest, x);
            x = 0;
            ++lines;
        }
        x += adv;
    }
    widest = std::max(widest, x);
    return {widest, lines * lineH};
}

Vector2 Text::Measure(float maxWidth, SizeCache& cache) const {
    // An FNV-1a hash of what decides the size. A new field that affects measuring must be mixed in
    // here, or a stale size would be returned.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    mix(text.data(), text.size());
    mix(font.data(), font.size());
    int ints[3] = {fontSize, int(fontStyle), supportRichText ? 1 : 0};
    mix(ints, sizeof ints);
    mix(&lineSpacing, sizeof lineSpacing);
    bool real = M() != nullptr;
    // An estimate kept from before a backend was installed does not match, so the text is measured
    // again.
    if (cache.key == h && cache.maxWidth == maxWidth && cache.measured == real) return cache.size;
    cache.key = h;
    cache.maxWidth = maxWidth;
    cache.measured = real;
    cache.size = (real ? M() : &EstimateSize)(*this, maxWidth);
    return cache.size;
}

float Text::preferredWidth() const { return Measure(0, widthCache_).x; }
float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    float w = rt && horizontalOverflow == HorizontalWrapMode::Wrap ? rt->rect().width : 0;
    return Measure(w, heightCache_).y;
}

void Text::Emit(DrawList& out, const GraphicDraw& ctx) const {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    Color mul = tintColor;
    mul.a *= fadeAlpha * ctx.alpha;
    Color c = color * mul;
    if (c.a <= 0) return;
    Rect r = rt->rect();
    if (r.width <= 0 && r.height <= 0) return;
    TextDraw td;
    td.text = this;
    ScreenQuad q = ctx.view.QuadOf(rt, r);
    // Layout runs from the top-left corner, x right and y down.
    td.origin = q.At(0, 1);
    // One layout unit along each axis, in screen terms. One side may still be zero here, hence the
    // fallback instead of a division; y is negated because the quad's edge runs upwards.
    td.ux = r.width > 0 ? q.ex / r.width : Vector2{1, 0};
    td.uy = r.height > 0 ? -q.ey / r.height : Vector2{0, 1};
    td.size = {r.width, r.height};
    td.color = c;
    td.mul = mul;
    if (auto* fx = GetComponent<Shadow>(); fx && fx->enabled()) {
        td.effect = fx->kind();
        td.effectColor = fx->effectColor;
        if (fx->useGraphicAlpha) td.effectColor.a *= c.a;
        td.effectDistance = fx->effectDistance;
    }
    if (auto* g = GetComponent<GlyphGradientSource>(); g && g->enabled()) {
        const GlyphGradient* grad = g->Current();
        if (grad && grad->count >= 2) td.gradient = grad;
    }
    out.AddText(td);
}

}  // namespace qv

#pragma once
// A colour gradient painted across each glyph of a text, glyph by glyph: the glyph is cut
// into bands between edges at fractions of its own height (top to bottom) or width (left to
// right), each edge in its colour, blended in between. A component on the text's object
// supplies it; the text's draw carries it to the backend.
#include <array>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace qv {

struct GlyphGradient {
    static constexpr int kMaxEdges = 8;
    struct Edge {
        float at = 0;  // 0 the glyph's top (or left) edge, 1 its bottom (or right)
        Color color;
    };
    std::array<Edge, kMaxEdges> edges{};
    int count = 0;          // at least 2 to draw; fewer draws the text as it is
    bool vertical = true;   // false: left to right
    bool multiply = false;  // true: the edge colours multiply the text's own colour; false: replace it
};

// The supplier: Current() is asked each time the text is drawn; null draws the text plainly.
class GlyphGradientSource : public Component {
public:
    virtual const GlyphGradient* Current() const = 0;
};

}  // namespace qv

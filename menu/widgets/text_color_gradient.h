#pragma once
// A colour gradient across each glyph of a text: each glyph quad is cut into one band per
// pair of neighbouring colour keys, top to bottom or left to right, its edges coloured from
// the gradient. Two gradients, one while the item is locked and one once it is unlocked.
// The effect works on the interface's vertex stream: six vertices per glyph, corners
// top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/glyph_gradient.h"

using Color32 = std::array<uint8_t, 4>;

struct ColorGradient {
    struct ColorKey {
        qv::Color color;
        float time = 0;
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
    };
    // White to white, as a new gradient starts.
    std::vector<ColorKey> colorKeys{{qv::Color::white(), 0}, {qv::Color::white(), 1}};
    std::vector<AlphaKey> alphaKeys{{1, 0}, {1, 1}};

    // The colour keys blended for red, green and blue, the alpha keys for alpha.
    qv::Color Evaluate(float t) const;
};

struct UIVertex {
    qv::Vector3 position;
    qv::Vector3 normal;
    std::array<float, 4> tangent{};
    Color32 color{255, 255, 255, 255};
    qv::Vector2 uv0, uv1, uv2, uv3;
};

// Drawn by the text it sits on (the renderer paints each glyph's bands); ModifyMesh gives the
// same bands as a vertex stream.
class TextColorGradient : public qv::GlyphGradientSource {
public:
    ColorGradient gradientColorLocked;
    ColorGradient gradientColorUnlock;
    bool isVertical = true;
    bool locked = false;
    bool isMultiplyTextColor = false;

    // The bands of the gradient in use, for the text's draw.
    const qv::GlyphGradient* Current() const override;
    // The band edges of a gradient: the outer keys' own colours at the glyph's two edges, each
    // middle key at its own fraction in the gradient's colour there. A single key paints the
    // whole glyph; keys past the eighth are left out, as the editor allows no more.
    void EdgesOf(const ColorGradient& g, qv::GlyphGradient& out) const;

    // Rebuilds the glyph stream as a triangle list (three vertices per triangle); an
    // inactive or disabled effect leaves it as it is.
    void ModifyMesh(std::vector<UIVertex>& stream) const;

    // 8-bit product per channel, rounded, so white x white stays 255.
    static Color32 Multiply(Color32 a, Color32 b);
    static Color32 ToBytes(qv::Color c);
    static qv::Color FromBytes(Color32 c);

private:
    void Pass(const ColorGradient& g, std::vector<UIVertex>& stream) const;
    mutable qv::GlyphGradient current_;
};

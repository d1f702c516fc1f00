#pragma once
// A colour gradient across each glyph of a text: each glyph quad is cut into one band per
// pair of neighbouring colour keys, top to bottom or left to right, its edges coloured from
// the gradient. Two gradients, one while the item is locked and one once it is unlocked.
// The effect works on the interface's vertex stream: six vertices per glyph, corners
// top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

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

class TextColorGradient : public qv::Component {
public:
    ColorGradient gradientColorLocked;
    ColorGradient gradientColorUnlock;
    bool isVertical = true;
    bool locked = false;
    bool isMultiplyTextColor = false;

    // Rebuilds the glyph stream as a triangle list (three vertices per triangle); an
    // inactive or disabled effect leaves it as it is.
    void ModifyMesh(std::vector<UIVertex>& stream) const;

    // 8-bit product per channel, rounded, so white x white stays 255.
    static Color32 Multiply(Color32 a, Color32 b);
    static Color32 ToBytes(qv::Color c);
    static qv::Color FromBytes(Color32 c);

private:
    void Pass(const ColorGradient& g, std::vector<UIVertex>& stream) const;
    UIVertex ColourAt(const ColorGradient& g, const UIVertex& start, const UIVertex& end, float t) const;
};

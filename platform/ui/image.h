#pragma once
// A picture in the interface: its sprite (or a plain colour rectangle when it has none),
// tinted by color. Filled images draw only fillAmount of the picture.
#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace qv {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0
    // bottom-left, 1 top-left, 2 top-right, 3 bottom-right; Radial180 0 bottom, 1 left,
    // 2 top, 3 right; Radial360 0 bottom, 1 right, 2 top, 3 left.

    Sprite sprite;
    Sprite overrideSprite;  // a button's state sprite; wins over sprite while set
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    const Sprite& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize() override;
    Vector2 preferredSize() const override;
    void Emit(DrawList& out, const GraphicDraw& ctx) const override;

    // The filled outline in the unit square (u right, v up): n points, the first the centre
    // for radial fills, or the 4 corners of the filled part otherwise.
    static int FillPolygon(FillMethod method, int origin, bool clockwise, float amount, Vector2 out[8]);
};

}  // namespace qv

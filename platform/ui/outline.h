#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace qv {

// Draws the shape of a graphic again, offset and recoloured: a drop shadow, or an outline
// (four offsets). Texts use it most.
class Shadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;
    virtual int kind() const { return 1; }
};
class Outline : public Shadow {
public:
    int kind() const override { return 2; }
};

}  // namespace qv

#pragma once
// A circle centred on offset; its radius grows with the larger of the two scale axes.
#include "platform/physics/collider2d.h"

namespace qv {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    detail::LocalShape ShapeAt(Vector2 lossyScale) const override;
};

}  // namespace qv

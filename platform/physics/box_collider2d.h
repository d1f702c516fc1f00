#pragma once
// An axis box in the object's own frame: size before scale, centred on offset.
#include "platform/physics/collider2d.h"

namespace qv {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

    detail::LocalShape ShapeAt(Vector2 lossyScale) const override;
};

}  // namespace qv

/*
 * Scales the box and its offset; size 2 at scale -3 gives a half extent of 3.
 */
#include "platform/physics/box_collider2d.h"

#include <cmath>

namespace qv {

detail::LocalShape BoxCollider2D::ShapeAt(Vector2 s) const {
    detail::LocalShape l;
    l.center = {offset.x * s.x, offset.y * s.y};
    l.halfExtents = {std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2};
    return l;
}

}  // namespace qv

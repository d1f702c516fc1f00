/*
 * Scales the circle by the larger absolute axis: radius 0.5 at scale (-3, 2) becomes 1.5.
 */
#include "platform/physics/circle_collider2d.h"

#include <algorithm>
#include <cmath>

namespace qv {

detail::LocalShape CircleCollider2D::ShapeAt(Vector2 s) const {
    detail::LocalShape l;
    l.circle = true;
    l.center = {offset.x * s.x, offset.y * s.y};
    l.radius = std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
    return l;
}

}  // namespace qv

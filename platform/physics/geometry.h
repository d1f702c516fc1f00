#pragma once
// Internal: exact tests on Box2D shapes placed in the world, for triggers and queries.
// Polygons are taken without Box2D's skin, so a box is exactly the box the collider describes.
#include <box2d/box2d.h>
#include <box2d/b2_time_of_impact.h>

namespace qv::detail {

// Penetration below this does not count as overlap, so shapes that only touch stay apart.
constexpr float kTouchSlop = 1e-4f;

struct WorldShape {
    bool circle = false;
    b2Vec2 c{0, 0};  // circle centre
    float r = 0;     // circle radius
    int n = 0;       // polygon vertices, counter-clockwise, with outward edge normals
    b2Vec2 v[b2_maxPolygonVertices];
    b2Vec2 nrm[b2_maxPolygonVertices];
};

WorldShape ToWorld(const b2Shape* shape, const b2Transform& xf);

// True when the two shapes overlap by more than slop.
bool Overlap(const WorldShape& a, const WorldShape& b, float slop = kTouchSlop);
// True when the shape reaches strictly inside the circle.
bool OverlapsCircle(const WorldShape& s, b2Vec2 centre, float radius);
bool Contains(const WorldShape& s, b2Vec2 p);

struct CastResult {
    float t = 0;  // distance travelled along the unit direction
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
    bool startInside = false;
};
// A circle of radius r (0 for a ray) moving from o along unit d for at most maxT.
bool CastCircle(const WorldShape& s, b2Vec2 o, b2Vec2 d, float r, float maxT, CastResult* out);

// Whether two shapes, each moving from its transform a to its transform b over the step, overlap
// at some moment of it (by more than slop).
bool SweptOverlap(const b2Shape* sa, const b2Transform& a0, const b2Transform& a1, const b2Shape* sb,
                  const b2Transform& b0, const b2Transform& b1);

}  // namespace qv::detail

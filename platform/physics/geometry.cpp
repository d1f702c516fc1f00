/*
 * Answers overlap, containment, cast and sweep questions with plain geometry on shapes placed in
 * the world. ToWorld first turns a Box2D shape and a transform into a WorldShape, and the tests
 * then work on that copy alone. Polygon tests rest on signed distances to the edge lines, which
 * need unit outward normals. SweptOverlap uses Box2D's time of impact only to pick a moment, then
 * lets Overlap decide.
 */
#include "platform/physics/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::detail {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Largest separation of b's vertices from a's edges; below 0 on every axis means overlap.
float MaxSeparation(const WorldShape& a, const WorldShape& b) {
    // For each edge of a, takes b's deepest vertex, then keeps the edge that separates best. Two
    // unit boxes with centres 0.9 apart along x give -0.1.
    float best = -kInf;
    for (int i = 0; i < a.n; ++i) {
        float minB = kInf;
        for (int j = 0; j < b.n; ++j) minB = std::min(minB, b2Dot(a.nrm[i], b.v[j] - a.v[i]));
        best = std::max(best, minB);
    }
    return best;
}

// Distance from p to the polygon, 0 when inside.
float PolygonDistance(const WorldShape& s, b2Vec2 p) {
    float sep = -kInf;
    for (int i = 0; i < s.n; ++i) sep = std::max(sep, b2Dot(s.nrm[i], p - s.v[i]));
    if (sep <= 0) return 0;
    // Near a corner the line distance is too short, so outside points are measured against the
    // edge segments. For a square of half size 1 and p at (4, 5), sep is 4 but the distance is 5.
    float best = kInf;
    for (int i = 0; i < s.n; ++i) {
        b2Vec2 a = s.v[i], b = s.v[(i + 1) % s.n], e = b - a;
        float len2 = b2Dot(e, e);
        float u = len2 > 0 ? std::clamp(b2Dot(p - a, e) / len2, 0.f, 1.f) : 0.f;
        best = std::min(best, b2Distance(p, a + u * e));
    }
    return best;
}

// Entry of a ray (o, unit d) into the disc (c, r), o outside it.
bool RayDisc(b2Vec2 o, b2Vec2 d, b2Vec2 c, float r, float* t) {
    b2Vec2 m = o - c;
    // Since d is unit, the quadratic in t has leading coefficient 1. Starting 5 before the centre
    // of a disc of radius 2 gives b = -5, q = 21, disc = 4 and t = 3.
    float b = b2Dot(m, d), q = b2Dot(m, m) - r * r;
    if (b > 0) return false;  // heading away
    float disc = b * b - q;
    if (disc < 0) return false;
    *t = std::max(0.f, -b - std::sqrt(disc));
    return true;
}

b2Sweep MakeSweep(const b2Transform& from, const b2Transform& to) {
    b2Sweep s;
    s.localCenter.SetZero();
    s.c0 = from.p;
    s.c = to.p;
    s.a0 = from.q.GetAngle();
    // Wrapped so the sweep turns the short way: from 170 to -170 degrees it turns by +20, not
    // -340.
    float d = to.q.GetAngle() - s.a0;
    while (d > b2_pi) d -= 2 * b2_pi;
    while (d < -b2_pi) d += 2 * b2_pi;
    s.a = s.a0 + d;
    s.alpha0 = 0;
    return s;
}

}  // namespace

WorldShape ToWorld(const b2Shape* shape, const b2Transform& xf) {
    WorldShape w;
    if (shape->GetType() == b2Shape::e_circle) {
        auto* c = static_cast<const b2CircleShape*>(shape);
        w.circle = true;
        w.c = b2Mul(xf, c->m_p);
        w.r = c->m_radius;
        return w;
    }
    // Whatever is not a circle is read as a polygon, so edge and chain shapes must not be passed
    // in.
    auto* p = static_cast<const b2PolygonShape*>(shape);
    w.n = p->m_count;
    for (int i = 0; i < w.n; ++i) {
        w.v[i] = b2Mul(xf, p->m_vertices[i]);
        w.nrm[i] = b2Mul(xf.q, p->m_normals[i]);
    }
    return w;
}

bool Overlap(const WorldShape& a, const WorldShape& b, float slop) {
    if (a.circle && b.circle) return b2Distance(a.c, b.c) < a.r + b.r - slop;
    if (a.circle || b.circle) {
        const WorldShape& c = a.circle ? a : b;
        const WorldShape& p = a.circle ? b : a;
        float d = PolygonDistance(p, c.c);
        // The zero test keeps a circle centred inside the polygon overlapping even when its radius
        // is below slop.
        return d == 0 || d < c.r - slop;
    }
    // Both orders are needed because the separating axis may be an edge normal of either polygon.
    return std::max(MaxSeparation(a, b), MaxSeparation(b, a)) < -slop;
}

bool OverlapsCircle(const WorldShape& s, b2Vec2 centre, float radius) {
    if (s.circle) return b2Distance(s.c, centre) < s.r + radius;
    float d = PolygonDistance(s, centre);
    return d == 0 || d < radius;
}

bool Contains(const WorldShape& s, b2Vec2 p) {
    // A point exactly on the rim counts as contained.
    if (s.circle) return b2DistanceSquared(s.c, p) <= s.r * s.r;
    return PolygonDistance(s, p) == 0;
}

bool CastCircle(const WorldShape& s, b2Vec2 o, b2Vec2 d, float r, float maxT, CastResult* out) {
    if (s.circle) {
        // A moving circle against a disc is a ray against a disc of the summed radii. With radii 1
        // and 0.5 and centres 5 apart, a head-on cast travels 3.5.
        float R = s.r + r;
        if (b2DistanceSquared(o, s.c) <= R * R) {
            *out = {0, o, -d, true};
            return true;
        }
        float t;
        if (!RayDisc(o, d, s.c, R, &t) || t > maxT) return false;
        b2Vec2 centre = o + t * d;
        b2Vec2 n = centre - s.c;
        n.Normalize();
        *out = {t, s.c + s.r * n, n, false};
        return true;
    }
    // A start that already touches reports distance 0 and a normal facing back along the cast.
    if (PolygonDistance(s, o) <= r) {
        *out = {0, o, -d, true};
        return true;
    }
    // The rounded polygon is the union of the edges pushed out by r and discs at the vertices;
    // the first entry into any of them is the first entry into the whole.
    float best = kInf;
    b2Vec2 bestPoint{0, 0}, bestNormal{0, 0};
    for (int i = 0; i < s.n; ++i) {
        b2Vec2 n = s.nrm[i];
        float denom = b2Dot(d, n);
        // An edge facing along the motion, or parallel to it, cannot be the one entered.
        if (denom >= 0) continue;
        // Travel until the centre is r from the edge line: starting 3 away head-on with r = 0.5
        // gives (0.5 - 3) / -1 = 2.5.
        float t = (r - b2Dot(o - s.v[i], n)) / denom;
        if (t < 0 || t >= best) continue;
        b2Vec2 a = s.v[i], e = s.v[(i + 1) % s.n] - a;
        b2Vec2 p = o + t * d - r * n;
        float u = b2Dot(p - a, e) / b2Dot(e, e);
        // Beyond the ends of the edge, the vertex discs below decide.
        if (u < 0 || u > 1) continue;
        best = t, bestPoint = p, bestNormal = n;
    }
    if (r > 0)
        for (int i = 0; i < s.n; ++i) {
            float t;
            if (!RayDisc(o, d, s.v[i], r, &t) || t >= best) continue;
            b2Vec2 n = o + t * d - s.v[i];
            n.Normalize();
            best = t, bestPoint = s.v[i], bestNormal = n;
        }
    if (best > maxT) return false;
    *out = {best, bestPoint, bestNormal, false};
    return true;
}

bool SweptOverlap(const b2Shape* sa, const b2Transform& a0, const b2Transform& a1, const b2Shape* sb,
                  const b2Transform& b0, const b2Transform& b1) {
    b2TOIInput in;
    in.proxyA.Set(sa, 0);
    in.proxyB.Set(sb, 0);
    in.sweepA = MakeSweep(a0, a1);
    in.sweepB = MakeSweep(b0, b1);
    in.tMax = 1;
    b2TOIOutput first;
    b2TimeOfImpact(&first, &in);
    // Shapes that stay apart for the whole step end here.
    if (first.state != b2TOIOutput::e_touching && first.state != b2TOIOutput::e_overlapped) return false;
    float tIn = first.state == b2TOIOutput::e_overlapped ? 0 : first.t;
    // The same motion run backwards gives the moment of the last touch.
    b2TOIInput back = in;
    back.sweepA = MakeSweep(a1, a0);
    back.sweepB = MakeSweep(b1, b0);
    b2TOIOutput last;
    b2TimeOfImpact(&last, &back);
    // Backward time is turned into forward time. With first touch at 0.2 and a backward touch at
    // 0.4, tOut is 0.6 and the shapes are tested at 0.4.
    float tOut = last.state == b2TOIOutput::e_touching ? 1 - last.t
                 : last.state == b2TOIOutput::e_overlapped ? 1.f
                                                            : tIn;
    // A graze only touches; a real crossing overlaps half way between first and last touch.
    float tm = 0.5f * (tIn + std::max(tIn, tOut));
    b2Transform xa, xb;
    in.sweepA.GetTransform(&xa, tm);
    in.sweepB.GetTransform(&xb, tm);
    return Overlap(ToWorld(sa, xa), ToWorld(sb, xb));
}

}  // namespace qv::detail

/*
 * Keeps the global physics settings, the layer matrix and the layer names, and answers casts and
 * overlap queries. The queries first sync the world, then let Box2D collect fixtures whose bounds
 * meet a box, drop those that PhysicsWorld's Candidate turns down, and run the exact tests of
 * geometry.h on the rest. Ties and result order go by instance id, so they don't depend on the
 * order in which Box2D reports fixtures. Matrix changes are written to both layers' rows before
 * the world is told to refilter.
 */
#include "platform/physics/physics2d.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/geometry.h"
#include "platform/physics/physics_world.h"

namespace qv {

using detail::PhysicsWorld;

Vector2 Physics2D::gravity{0, -9.81f};
bool Physics2D::queriesHitTriggers = false;
// When false, casts skip colliders they already touch at the start.
bool Physics2D::queriesStartInColliders = true;
int Physics2D::velocityIterations = 8;
int Physics2D::positionIterations = 3;

namespace {

// Row l holds the layers that layer l collides with.
std::array<uint32_t, 32>& Matrix() {
    // Built on first use, so calls made during static initialisation find it ready. Every pair of
    // layers collides until told otherwise.
    static std::array<uint32_t, 32> m = [] {
        std::array<uint32_t, 32> a;
        a.fill(~0u);
        return a;
    }();
    return m;
}

std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}

bool ValidLayer(int l) { return l >= 0 && l < 32; }

// Unbounded casts look this far.
constexpr float kReach = 1e5f;

template <class F>
struct QueryFn : b2QueryCallback {
    F fn;
    explicit QueryFn(F f) : fn(std::move(f)) {}
    bool ReportFixture(b2Fixture* f) override {
        fn(f);
        // True lets the query go on; false would stop it at the first fixture.
        return true;
    }
};

bool ById(const Collider2D* a, const Collider2D* b) { return a->instanceId() < b->instanceId(); }

}  // namespace

namespace detail {
// The masks keep index and shift in range, so layer 33 is read as layer 1.
bool LayersCollide(int a, int b) { return (Matrix()[size_t(a & 31)] >> (b & 31)) & 1u; }
}  // namespace detail

// ---- layers ----

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("IgnoreLayerCollision: layers must be between 0 and 31");
        return;
    }
    auto& m = Matrix();
    if (ignore) {
        // Both rows change together to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 of
        // row 3 and bit 3 of row 5.
        m[size_t(a)] &= ~(1u << b);
        m[size_t(b)] &= ~(1u << a);
    } else {
        m[size_t(a)] |= 1u << b;
        m[size_t(b)] |= 1u << a;
    }
    PhysicsWorld::I().RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    // An invalid layer reads as not ignored.
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return !detail::LayersCollide(a, b);
}

int Physics2D::GetLayerCollisionMask(int layer) { return ValidLayer(layer) ? int(Matrix()[size_t(layer)]) : 0; }

void Physics2D::SetLayerCollisionMask(int layer, int mask) {
    if (!ValidLayer(layer)) {
        Log::Error("SetLayerCollisionMask: layer must be between 0 and 31");
        return;
    }
    // The mask replaces the layer's whole row, its own bit included. Mask 3 on layer 6 leaves it
    // colliding with layers 0 and 1 only, and the other rows are updated to match.
    for (int other = 0; other < 32; ++other) {
        bool on = (unsigned(mask) >> other) & 1u;
        auto& m = Matrix();
        if (on) {
            m[size_t(layer)] |= 1u << other;
            m[size_t(other)] |= 1u << layer;
        } else {
            m[size_t(layer)] &= ~(1u << other);
            m[size_t(other)] &= ~(1u << layer);
        }
    }
    PhysicsWorld::I().RefilterAll();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // Unknown names add nothing. With the starting names, "Default" and "Water" give 1 | 16 = 17.
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    auto& names = LayerNames();
    for (int i = 0; i < 32; ++i)
        if (names[size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return ValidLayer(layer) ? LayerNames()[size_t(layer)] : std::string(); }

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (!ValidLayer(layer)) {
        Log::Error("SetLayerName: layer must be between 0 and 31");
        return;
    }
    LayerNames()[size_t(layer)] = std::string(name);
}

// ---- queries ----

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    auto& pw = PhysicsWorld::I();
    pw.SyncAll();
    b2World* world = pw.world();
    if (!world) return hit;
    b2Vec2 o(origin.x, origin.y), d(direction.x, direction.y);
    // Normalizing makes distances independent of the direction's length. A direction too short to
    // normalize, or a NaN distance, returns the empty hit.
    if (d.Normalize() < b2_epsilon || std::isnan(distance)) return hit;
    float r = std::max(radius, 0.f);
    // A negative distance becomes 0, which leaves only colliders touched at the start.
    float maxT = std::max(distance, 0.f);
    // An infinite length times a zero component of d would put NaN into the box, hence the finite
    // reach. The exact cast still uses maxT.
    b2Vec2 end = o + (std::isfinite(maxT) ? maxT : kReach) * d;
    b2AABB box;
    // Grown by the radius so that shapes brushed by the circle's side are found too.
    box.lowerBound = b2Min(o, end) - b2Vec2(r, r);
    box.upperBound = b2Max(o, end) + b2Vec2(r, r);

    Collider2D* best = nullptr;
    detail::CastResult bestHit;
    // A hit must come in below this, so only one at a finite distance can become the first best.
    bestHit.t = Infinity;
    QueryFn q([&](b2Fixture* f) {
        Collider2D* c = pw.Candidate(f, layerMask);
        if (!c) return;
        detail::CastResult h;
        if (!detail::CastCircle(detail::ToWorld(f->GetShape(), f->GetBody()->GetTransform()), o, d, r, maxT, &h))
            return;
        if (h.startInside && !queriesStartInColliders) return;
        // Several colliders touched at the start all tie at distance 0; the lowest instance id
        // wins.
        if (h.t < bestHit.t || (h.t == bestHit.t && best && c->instanceId() < best->instanceId())) {
            best = c;
            bestHit = h;
        }
    });
    world->QueryAABB(&q, box);
    if (!best) return hit;
    // The circle's centre at the hit, whereas point lies on the collider unless the cast started
    // in contact.
    b2Vec2 centroid = o + bestHit.t * d;
    hit.collider = best;
    hit.point = {bestHit.point.x, bestHit.point.y};
    hit.normal = {bestHit.normal.x, bestHit.normal.y};
    hit.centroid = {centroid.x, centroid.y};
    hit.distance = bestHit.t;
    // A hit at 2.5 of 10 gives 0.25; unbounded and zero-length casts give 0.
    hit.fraction = std::isfinite(maxT) && maxT > 0 ? bestHit.t / maxT : 0;
    return hit;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return CircleCast(origin, 0, direction, distance, layerMask);
}

int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius, std::vector<Collider2D*>& results, int layerMask) {
    // Cleared before the early return, so the caller never sees old results.
    results.clear();
    auto& pw = PhysicsWorld::I();
    pw.SyncAll();
    b2World* world = pw.world();
    // Written as a negated comparison so that a NaN radius is turned away too.
    if (!world || !(radius > 0)) return 0;
    b2Vec2 c(point.x, point.y);
    b2AABB box;
    box.lowerBound = c - b2Vec2(radius, radius);
    box.upperBound = c + b2Vec2(radius, radius);
    // The box reaches past the circle at its corners, so each candidate still needs the exact
    // test.
    QueryFn q([&](b2Fixture* f) {
        Collider2D* col = pw.Candidate(f, layerMask);
        if (col && detail::OverlapsCircle(detail::ToWorld(f->GetShape(), f->GetBody()->GetTransform()), c, radius))
            results.push_back(col);
    });
    world->QueryAABB(&q, box);
    std::sort(results.begin(), results.end(), ById);
    return int(results.size());
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    std::vector<Collider2D*> r;
    OverlapCircleNonAlloc(point, radius, r, layerMask);
    return r;
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    // Keeps its capacity between calls to avoid allocating, so two threads must not run this at
    // once. The results are sorted, making the front the lowest id.
    static std::vector<Collider2D*> scratch;
    return OverlapCircleNonAlloc(point, radius, scratch, layerMask) > 0 ? scratch.front() : nullptr;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto& pw = PhysicsWorld::I();
    pw.SyncAll();
    b2World* world = pw.world();
    if (!world) return nullptr;
    b2Vec2 p(point.x, point.y);
    b2AABB box;
    box.lowerBound = p;
    box.upperBound = p;
    Collider2D* best = nullptr;
    QueryFn q([&](b2Fixture* f) {
        Collider2D* c = pw.Candidate(f, layerMask);
        // The cheap id comparison comes first and spares the exact test for colliders that could
        // not win.
        if (c && (!best || ById(c, best)) &&
            detail::Contains(detail::ToWorld(f->GetShape(), f->GetBody()->GetTransform()), p))
            best = c;
    });
    world->QueryAABB(&q, box);
    return best;
}

void Physics2D::SyncTransforms() { PhysicsWorld::I().SyncAll(); }

int Physics2D::BodyCount() {
    b2World* w = PhysicsWorld::I().world();
    return w ? w->GetBodyCount() : 0;
}

}  // namespace qv

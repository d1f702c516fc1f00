/*
 * Runs one Box2D world behind the collider and rigidbody components. On a fixed step it carries
 * component settings and transforms into bodies and fixtures, steps the world, writes the
 * resulting poses back and then delivers the contacts. Bodies are synced before colliders, because
 * a fixture needs its body to exist. Solid contacts arrive through Box2D's listener calls, while
 * trigger pairs come from a separate pass over a tree kept here. Both end up in one event queue
 * that is emptied after the step, so callbacks are free to change the components. Cached state on
 * the components decides what has to be rebuilt, retested or left alone.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/physics/geometry.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_recording.h"

namespace qv::detail {

bool LayersCollide(int a, int b);  // physics2d.cpp

namespace {

// Not owned: whoever sets it must keep it alive until another watcher or null takes its place.
PhysicsStepWatcher* g_watcher = nullptr;

// Lower bound for radii and half extents, so a size or scale of zero still gives Box2D a shape
// with area: a half extent of 0 becomes a box one slop wide.
constexpr float kMinExtent = 0.5f * b2_linearSlop;
// A child collider's place on its body is worked out again from world positions as the two move,
// which rounds a little differently from step to step. Differences up to this size do not count as
// a new shape.
constexpr float kShapeTolerance = 1e-6f;

// The pointer was stored by SyncCollider when it created the fixture, so it must be turned back
// into exactly that type.
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
bool Near(float a, float b) { return std::fabs(a - b) <= kShapeTolerance; }
bool NearShape(const BodyShape& a, const BodyShape& b) {
    return a.circle == b.circle && Near(a.center.x, b.center.x) && Near(a.center.y, b.center.y) && Near(a.hx, b.hx) &&
           Near(a.hy, b.hy) && Near(a.angle, b.angle) && Near(a.radius, b.radius);
}
// Compared exactly: a sleeping body's transform does not change at all, so equality means it stood
// still, and the smallest drift counts as motion.
bool SameXf(const b2Transform& a, const b2Transform& b) {
    return a.p == b.p && a.q.s == b.q.s && a.q.c == b.q.c;
}
// Orders pairs by first id, then second: (3, 9) before (4, 1) before (4, 2). TriggerPass sorts and
// merges by this one order.
bool PairLess(uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) { return a1 < a2 || (a1 == a2 && b1 < b2); }

const PhysicsMaterial2D& DefaultMaterial() {
    static const PhysicsMaterial2D m;
    return m;
}

// Velocities are those at the moment of the call, and are set before the point count is looked at,
// so a contact without points still has them. The normal points from fixture A to fixture B;
// Deliver turns it round for the receiver.
void FillContact(ContactEvent& e, b2Contact* contact) {
    b2Body* ba = contact->GetFixtureA()->GetBody();
    b2Body* bb = contact->GetFixtureB()->GetBody();
    e.va = ba->GetLinearVelocity();
    e.vb = bb->GetLinearVelocity();
    e.count = contact->GetManifold()->pointCount;
    if (e.count == 0) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    e.normal = wm.normal;
    for (int i = 0; i < e.count; ++i) {
        e.points[i] = wm.points[i];
        e.separations[i] = wm.separations[i];
    }
}

}  // namespace

PhysicsWorld& PhysicsWorld::I() {
    // Never destroyed: components may still leave it while the process exits.
    static PhysicsWorld* w = new PhysicsWorld();
    return *w;
}

PhysicsWorld::PhysicsWorld() = default;

void PhysicsWorld::EnsureWorld() {
    // SyncCollider uses world_ without checking it, so this has to run first; SyncAll sees to
    // that.
    if (world_) return;
    world_ = std::make_unique<b2World>(b2Vec2(Physics2D::gravity.x, Physics2D::gravity.y));
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
    tree_ = std::make_unique<b2DynamicTree>();
    stepIndex_ = 0;
}

// With nothing left in it the world starts over, so a new scene steps exactly as the first did.
void PhysicsWorld::MaybeReset() {
    // While Dispatch runs, events_ and receivers_ are being walked, so clearing them here would
    // pull them away mid-loop. Dispatch calls this again once it is done.
    if (dispatching_ || !colliders_.empty() || !bodies_.empty() || !world_) return;
    world_.reset();
    tree_.reset();
    touches_.clear();
    events_.clear();
    found_.clear();
    tracked_.clear();
    nextTracked_.clear();
    receivers_.clear();
    stepIndex_ = 0;
}

// ---- membership ----

void PhysicsWorld::Add(Collider2D* c) {
    ColliderState* st = c->state_;
    if (st->registered) return;
    // The hook goes through the singleton and is never taken out here, so hooked_ survives a world
    // reset; a second hook would step the world twice per frame phase.
    if (!hooked_) {
        Engine::AddHook(FramePhase::Physics, [] { PhysicsWorld::I().Step(); });
        hooked_ = true;
    }
    st->registered = true;
    st->attachKnown = false;
    st->attached = nullptr;
    // Nothing is created in Box2D yet; the next SyncCollider does that. Being fresh makes
    // TriggerPass start the path at the present place instead of sweeping from an old one.
    st->fresh = true;
    colliders_.push_back(c);
}

void PhysicsWorld::Remove(Collider2D* c) {
    ColliderState* st = c->state_;
    if (!st->registered) return;
    // Has to come before attached is cleared, because RemoveFixture uses it to tell the body that
    // its mass must be worked out again.
    RemoveFixture(c);
    // The registered flag guarantees that c is in the list; without that check the erase could be
    // handed end().
    colliders_.erase(std::find(colliders_.begin(), colliders_.end(), c));
    st->registered = false;
    st->attached = nullptr;
    st->attachKnown = false;
    MaybeReset();
}

void PhysicsWorld::Add(Rigidbody2D* rb) {
    BodyState* st = rb->state_;
    if (st->registered) return;
    if (!hooked_) {
        Engine::AddHook(FramePhase::Physics, [] { PhysicsWorld::I().Step(); });
        hooked_ = true;
    }
    st->registered = true;
    st->massDirty = true;
    bodies_.push_back(rb);
}

void PhysicsWorld::Remove(Rigidbody2D* rb) {
    BodyState* st = rb->state_;
    if (!st->registered) return;
    if (st->body) {
        // Kept so that a body taken out and added again goes on with the motion it had: SyncBody
        // puts both values into the new body's definition.
        st->keptVelocity = st->body->GetLinearVelocity();
        st->keptAngular = st->body->GetAngularVelocity();
        DestroyBody(rb);
    }
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), rb));
    st->registered = false;
    MaybeReset();
}

namespace {
// Bodies resting on a shape that goes away must notice it.
void WakeTouching(b2Body* body, const b2Fixture* only) {
    // A null fixture wakes every neighbour of the body. Box2D lists a contact as soon as the
    // bounding boxes overlap, so neighbours that are close but not touching may wake too. Call it
    // before the destruction, as the contacts vanish with the fixture.
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (!only || e->contact->GetFixtureA() == only || e->contact->GetFixtureB() == only) e->other->SetAwake(true);
}
}  // namespace

void PhysicsWorld::RemoveFixture(Collider2D* c) {
    // Removes what Box2D and the trigger tree hold for the collider but leaves it registered, so a
    // later SyncCollider can build it again. Its trigger pairs stay tracked: the next TriggerPass
    // reports their exit unless the collider is back and still overlapping.
    ColliderState* st = c->state_;
    if (st->fixture) {
        b2Fixture* f = st->fixture;
        WakeTouching(f->GetBody(), f);
        // Cleared before the fixture is destroyed, since that call runs EndContact and LiveFixture
        // must not hand out a fixture that is going away.
        st->fixture = nullptr;
        if (st->attached) st->attached->state_->massDirty = true;
        f->GetBody()->DestroyFixture(f);  // ends its contacts (EndContact)
    }
    if (st->ownBody) {
        world_->DestroyBody(st->ownBody);
        st->ownBody = nullptr;
    }
    if (st->proxy != b2_nullNode) {
        tree_->DestroyProxy(st->proxy);
        st->proxy = b2_nullNode;
    }
    st->fresh = true;
}

void PhysicsWorld::DestroyBody(Rigidbody2D* rb) {
    BodyState* st = rb->state_;
    b2Body* b = st->body;
    if (!b) return;
    // Box2D frees the fixtures together with the body, so the colliders have to drop their
    // pointers first. Being fresh, they will not be swept from their old place once they get a new
    // fixture.
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D* c = ColliderOf(f)) {
            c->state_->fixture = nullptr;
            c->state_->fresh = true;
        }
    st->body = nullptr;
    WakeTouching(b, nullptr);
    world_->DestroyBody(b);  // ends its contacts
    // Its colliders become colliders of their own, or of a body further up.
    for (Collider2D* c : colliders_)
        if (c->state_->attached == rb) {
            c->state_->attached = nullptr;
            c->state_->attachKnown = false;
        }
}

// A body appeared under root: the colliders below it look for their body again.
void PhysicsWorld::ForgetAttachments(Transform* root) {
    // The old attached value is left in place on purpose of comparison: SyncCollider removes the
    // fixture from its former body when the new search finds another one.
    for (Collider2D* c : colliders_)
        if (c->transform()->IsChildOf(root)) c->state_->attachKnown = false;
}

namespace {
Rigidbody2D* FindAttached(const Collider2D* c) {
    // The search starts at the collider's own object, so the nearest usable body wins: with bodies
    // on both parent and grandparent, the parent's is taken. Bodies that are not enabled or are
    // about to be destroyed are passed over.
    for (Transform* t = c->transform(); t; t = t->parent())
        for (auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->enabledCalled_ && !rb->destroyRequested())
                return rb;
    return nullptr;
}
}  // namespace

Rigidbody2D* PhysicsWorld::AttachedOf(const Collider2D* c) {
    const ColliderState* st = c->state_;
    if (!st->registered) return nullptr;
    // A fresh search result is not stored here. SyncCollider must see the change itself, or the
    // fixture would stay on the old body.
    return st->attachKnown ? st->attached : FindAttached(c);
}

b2Fixture* PhysicsWorld::LiveFixture(const Collider2D* c) const {
    const ColliderState* st = c->state_;
    // A body with simulated switched off keeps its fixtures but is disabled in Box2D; its
    // colliders count as absent for queries and triggers.
    if (!st->registered || !st->fixture || !st->fixture->GetBody()->IsEnabled()) return nullptr;
    return st->fixture;
}

Collider2D* PhysicsWorld::Candidate(b2Fixture* f, int layerMask) const {
    Collider2D* c = ColliderOf(f);
    if (!c || LiveFixture(c) != f) return nullptr;
    const ColliderState* st = c->state_;
    // Layers are stored masked to 0..31, which keeps the shift in range, and the unsigned cast
    // keeps a negative mask from shifting in sign bits. With the mask ~(1 << 2), layer 2 gives bit
    // 0 and is refused, layer 3 gives 1 and passes.
    if (!((unsigned(layerMask) >> st->layer) & 1u)) return nullptr;
    if (st->sensor && !Physics2D::queriesHitTriggers) return nullptr;
    return c;
}

void PhysicsWorld::RefilterAll() {
    // Refilter makes Box2D look at solid pairs again. Trigger pairs are unknown to Box2D, so this
    // flag makes the next TriggerPass retest every live collider.
    layersChanged_ = true;
    for (Collider2D* c : colliders_)
        if (c->state_->fixture) c->state_->fixture->Refilter();
}

// ---- transforms and settings into the world ----

void PhysicsWorld::SyncAll() {
    if (colliders_.empty() && bodies_.empty()) return;
    EnsureWorld();
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(bodies_[i]);
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(colliders_[i]);
    // SyncBody ran before the colliders were synced, so its masses miss any fixture added,
    // reshaped or removed since. Those changes set massDirty, and the mass is settled here.
    for (Rigidbody2D* rb : bodies_)
        if (rb->state_->body && rb->state_->massDirty) ApplyMass(rb);
}

b2Body* PhysicsWorld::SyncBody(Rigidbody2D* rb) {
    BodyState* st = rb->state_;
    if (!st->registered) return nullptr;
    EnsureWorld();
    // A body on its way out leaves the world at once, though the component stays registered until
    // Remove is called.
    if (rb->destroyRequested() || rb->gameObject()->destroyRequested()) {
        if (st->body) {
            st->keptVelocity = st->body->GetLinearVelocity();
            DestroyBody(rb);
        }
        return nullptr;
    }
    Transform* t = rb->transform();
    b2Body* b = st->body;
    // Without a body this is false, so p and a are filled in before the creation below reads them.
    const bool poseSame = b && st->key.Same(t);
    Vector3 p;
    float a = 0;
    if (!poseSame) {
        p = t->position();
        a = t->rotation().euler.z;
        st->key.Take(t);
    }
    bool continuous = rb->collisionDetectionMode == CollisionDetectionMode2D::Continuous;
    if (!b) {
        b2BodyDef def;
        def.type = ToB2(rb->bodyType);
        def.position.Set(p.x, p.y);
        def.angle = a * kDeg2Rad;
        def.linearVelocity = st->keptVelocity;
        def.angularVelocity = st->keptAngular;
        def.fixedRotation = rb->freezeRotation;
        def.bullet = continuous;
        def.gravityScale = rb->gravityScale;
        def.linearDamping = std::max(0.f, rb->drag);
        def.angularDamping = std::max(0.f, rb->angularDrag);
        def.enabled = rb->simulated;
        def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
        b = st->body = world_->CreateBody(&def);
        // Two records of one pose: the synced values are the transform's, in degrees, and the
        // written values are the body's, in radians. Each is compared with its own side, so
        // rounding in the conversion is not mistaken for movement.
        st->syncedPos = {p.x, p.y};
        st->syncedAngle = a;
        st->writtenPos = b->GetPosition();
        st->writtenAngle = b->GetAngle();
        st->massDirty = true;
        ForgetAttachments(t);
    } else {
        b2BodyType type = ToB2(rb->bodyType);
        // Box2D works the mass out again from the shapes when the type or the fixed rotation
        // changes, so both cases mark the mass dirty to have the component's value put back.
        if (b->GetType() != type) {
            b->SetType(type);
            st->massDirty = true;
        }
        if (b->IsFixedRotation() != rb->freezeRotation) {
            b->SetFixedRotation(rb->freezeRotation);
            st->massDirty = true;
        }
        if (b->IsBullet() != continuous) b->SetBullet(continuous);
        if (b->GetGravityScale() != rb->gravityScale) b->SetGravityScale(rb->gravityScale);
        // The clamp has to be in the comparison too: a drag of -1 is stored as 0, and comparing 0
        // with -1 would set it again on each sync.
        if (b->GetLinearDamping() != std::max(0.f, rb->drag)) b->SetLinearDamping(std::max(0.f, rb->drag));
        if (b->GetAngularDamping() != std::max(0.f, rb->angularDrag))
            b->SetAngularDamping(std::max(0.f, rb->angularDrag));
        if (b->IsEnabled() != rb->simulated) b->SetEnabled(rb->simulated);
        if (st->appliedMass != rb->mass) st->massDirty = true;
        // Moved by its transform since the world last saw it: the body follows.
        if (!poseSame && (p.x != st->syncedPos.x || p.y != st->syncedPos.y || a != st->syncedAngle)) {
            b->SetTransform(b2Vec2(p.x, p.y), a * kDeg2Rad);
            // SetTransform does not wake a body, so one that was asleep would hang in the air
            // where it was put.
            if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
            st->syncedPos = {p.x, p.y};
            st->syncedAngle = a;
            st->writtenPos = b->GetPosition();
            st->writtenAngle = b->GetAngle();
        }
    }
    if (st->massDirty) ApplyMass(rb);
    return b;
}

// The body's mass is the designer's, whatever the shapes; the inertia keeps the shapes' spread.
void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
    BodyState* st = rb->state_;
    b2Body* b = st->body;
    st->massDirty = false;
    st->appliedMass = rb->mass;
    // Static and kinematic bodies have no mass to set. If the type changes later, SyncBody marks
    // the mass dirty again.
    if (b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    // Box2D replaces a mass of zero or less with 1, so without this floor a body set to 0 would
    // suddenly weigh 1.
    float m = std::max(rb->mass, 1e-4f);
    if (md.mass > 0) {
        // Shapes are made with density 1, so their mass only gives proportions. If they weigh 4
        // with an inertia of 8 and the component says 2, the inertia becomes 8 * 2 / 4 = 4. It is
        // taken about the body's origin, and its offset part scales by the same factor, so the
        // centre can stay as it is.
        md.I *= m / md.mass;
    } else {
        // No shape gives a spread: the body is treated as a point at its origin, and with zero
        // inertia torque does not turn it.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = m;
    b->SetMassData(&md);
}

BodyShape PhysicsWorld::ShapeOnBody(Collider2D* c) const {
    const ColliderState* st = c->state_;
    Transform* t = c->transform();
    Vector3 s = t->lossyScale();
    LocalShape ls = c->ShapeAt({s.x, s.y});
    BodyShape out;
    out.circle = ls.circle;
    b2Vec2 centre(ls.center.x, ls.center.y);
    float angle = 0;
    // On the body's own object, or with no body at all, the object's axes are the Box2D body's
    // axes and the local centre can be used directly.
    if (st->attached && st->attached->transform() != t) {
        // A shape of a body further up: placed where the collider's object sits on that body.
        Transform* bt = st->attached->transform();
        Vector3 p = t->position(), bp = bt->position();
        float ba = bt->rotation().euler.z * kDeg2Rad;
        angle = t->rotation().euler.z * kDeg2Rad - ba;
        // The offset is turned back into the body's frame, then the collider's own centre is added
        // at the relative angle. With the body at (10, 0) turned 90 degrees and the collider's
        // object at (10, 2) turned the same, the offset (0, 2) becomes (2, 0) and the angle is 0.
        centre = b2Mul(b2Rot(-ba), b2Vec2(p.x - bp.x, p.y - bp.y)) + b2Mul(b2Rot(angle), centre);
    }
    out.center = centre;
    if (ls.circle) {
        out.radius = std::max(ls.radius, kMinExtent);
    } else {
        out.hx = std::max(ls.halfExtents.x, kMinExtent);
        out.hy = std::max(ls.halfExtents.y, kMinExtent);
        out.angle = angle;
    }
    return out;
}

void PhysicsWorld::SyncCollider(Collider2D* c) {
    // First tries to show that nothing changed; failing that, it settles which body the collider
    // belongs to, then creates the fixture or patches it where it differs. Its Rigidbody2D must
    // have been synced before.
    ColliderState* st = c->state_;
    GameObject* g = c->gameObject();
    if (c->destroyRequested() || g->destroyRequested()) {
        RemoveFixture(c);
        return;
    }
    Transform* t = c->transform();
    // A collider on the same object as its body is carried along by it, and its place on the body
    // does not change. For it SameAbove is enough, so a moving body does not force this work on
    // each step.
    if (st->fixture && st->attachKnown && t->parent() == st->parentSeen && c->isTrigger == st->sensor &&
        (g->layer & 31) == st->layer &&
        (st->key.Same(t) || (st->attached && st->attached->transform() == t && st->key.SameAbove(t)))) {
        // Nothing it is made from changed: the fixture stands as it is.
        const PhysicsMaterial2D& mat = c->sharedMaterial                                ? *c->sharedMaterial
                                       : st->attached && st->attached->sharedMaterial ? *st->attached->sharedMaterial
                                                                                      : DefaultMaterial();
        // Uses the remembered scale, so an edit to the collider's own size or offset is noticed
        // without reading the transform again.
        LocalShape ls = c->ShapeAt(st->scaleSeen);
        const LocalShape& was = st->localSeen;
        if (std::max(0.f, mat.friction) == st->friction && std::max(0.f, mat.bounciness) == st->restitution &&
            ls.circle == was.circle && ls.center == was.center && ls.halfExtents == was.halfExtents &&
            ls.radius == was.radius)
            return;
    }
    if (t->parent() != st->parentSeen) {
        st->parentSeen = t->parent();
        st->attachKnown = false;
    }
    if (!st->attachKnown) {
        Rigidbody2D* rb = FindAttached(c);
        if (rb != st->attached) {
            // Done while attached still names the old body, because that is the body whose mass
            // has to be worked out again.
            RemoveFixture(c);
            st->attached = rb;
        }
        st->attachKnown = true;
    }
    b2Body* body;
    if (st->attached) {
        body = st->attached->state_->body;
        // SyncBody has let the body go, for instance because its object is being destroyed, so
        // there is nothing to hang a fixture on.
        if (!body) {
            RemoveFixture(c);
            return;
        }
    } else {
        Vector3 p = t->position();
        float a = t->rotation().euler.z;
        // Without a Rigidbody2D the collider gets a static body of its own, placed at its object,
        // and the shape keeps its local coordinates on it.
        if (!st->ownBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(p.x, p.y);
            def.angle = a * kDeg2Rad;
            st->ownBody = world_->CreateBody(&def);
            st->ownPos = {p.x, p.y};
            st->ownAngle = a;
        } else if (p.x != st->ownPos.x || p.y != st->ownPos.y || a != st->ownAngle) {
            st->ownBody->SetTransform(b2Vec2(p.x, p.y), a * kDeg2Rad);
            st->ownPos = {p.x, p.y};
            st->ownAngle = a;
        }
        body = st->ownBody;
    }

    // These snapshots are what the early return above compares with next time, so they must be
    // taken on every path that goes on to the fixture.
    st->key.Take(t);
    Vector3 scale = t->lossyScale();
    st->scaleSeen = {scale.x, scale.y};
    st->localSeen = c->ShapeAt(st->scaleSeen);
    BodyShape shape = ShapeOnBody(c);
    // The collider's material comes first, then its body's, then the default. The early return
    // picks in the same order; keep the two alike, or it would compare against another material's
    // values.
    const PhysicsMaterial2D& mat = c->sharedMaterial                                     ? *c->sharedMaterial
                                   : st->attached && st->attached->sharedMaterial ? *st->attached->sharedMaterial
                                                                                          : DefaultMaterial();
    float friction = std::max(0.f, mat.friction), restitution = std::max(0.f, mat.bounciness);
    // Folds the layer into the matrix's range: 33 becomes 1.
    int layer = g->layer & 31;

    if (!st->fixture) {
        b2PolygonShape poly;
        b2CircleShape circle;
        b2FixtureDef def;
        if (shape.circle) {
            circle.m_p = shape.center;
            circle.m_radius = shape.radius;
            def.shape = &circle;
        } else {
            poly.SetAsBox(shape.hx, shape.hy, shape.center, shape.angle);
            def.shape = &poly;
        }
        // Any equal density would do, since ApplyMass scales the total to the component's mass; it
        // must not be zero, or the shapes would give no centre or inertia.
        def.density = 1;
        def.friction = friction;
        def.restitution = restitution;
        def.restitutionThreshold = 0;  // bounce at any approach speed, so no speed is ever lost
        def.isSensor = c->isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(c);
        st->shape = shape;
        st->sensor = c->isTrigger;
        st->friction = friction;
        st->restitution = restitution;
        st->layer = layer;
        st->fixture = body->CreateFixture(&def);
        st->fresh = true;
        if (st->attached) st->attached->state_->massDirty = true;
        return;
    }
    b2Fixture* f = st->fixture;
    if (!NearShape(shape, st->shape)) {
        // Reshaped in place, so contacts that go on touching do not end and begin again.
        if (shape.circle) {
            auto* cs = static_cast<b2CircleShape*>(f->GetShape());
            cs->m_p = shape.center;
            cs->m_radius = shape.radius;
        } else {
            static_cast<b2PolygonShape*>(f->GetShape())->SetAsBox(shape.hx, shape.hy, shape.center, shape.angle);
        }
        body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad phase
        st->shape = shape;
        // A changed shape may gain or lose triggers without its transform moving, so TriggerPass
        // has to be told.
        st->reshaped = true;
        if (st->attached) st->attached->state_->massDirty = true;
    }
    if (c->isTrigger != st->sensor) {
        f->SetSensor(c->isTrigger);
        f->Refilter();  // solid contacts end; the trigger pass takes over, or the reverse
        st->sensor = c->isTrigger;
        st->reshaped = true;
    }
    if (friction != st->friction || restitution != st->restitution) {
        f->SetFriction(friction);
        f->SetRestitution(restitution);
        // A Box2D contact keeps the friction and restitution mixed when it began. Without the
        // reset, touching pairs would go on with the old values.
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
            if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) {
                e->contact->ResetFriction();
                e->contact->ResetRestitution();
            }
        st->friction = friction;
        st->restitution = restitution;
    }
    if (layer != st->layer) {
        // Set before Refilter, because ShouldCollide reads the layer from this state and not from
        // the game object.
        st->layer = layer;
        f->Refilter();
        st->reshaped = true;
    }
}

// ---- the step ----

void PhysicsWorld::Step() {
    if (colliders_.empty() && bodies_.empty()) return;
    // Raised before the world steps, so that contacts beginning in this step carry its number and
    // CollectStays can tell them from older ones.
    ++stepIndex_;
    SyncAll();
    world_->SetGravity(b2Vec2(Physics2D::gravity.x, Physics2D::gravity.y));
    const int vi = std::max(1, Physics2D::velocityIterations), pi = std::max(1, Physics2D::positionIterations);
    if (g_watcher) g_watcher->BeforeStep(*world_, Time::fixedDeltaTime, vi, pi);
    world_->Step(Time::fixedDeltaTime, vi, pi);
    if (g_watcher) g_watcher->AfterStep(*world_);
    // Poses go back before Dispatch, so callbacks find the objects where the step left them. Stays
    // are collected after the step, when touches_ no longer holds the contacts that ended in it.
    WriteBack();
    CollectStays();
    TriggerPass();
    Dispatch();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        BodyState* st = rb->state_;
        b2Body* b = st->body;
        if (!b || b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        b2Vec2 p = b->GetPosition();
        float a = b->GetAngle();
        // A body that did not move leaves its transform untouched, so the next sync sees no change
        // either.
        if (p == st->writtenPos && a == st->writtenAngle) continue;
        Transform* t = rb->transform();
        // Box2D knows no depth, so z is kept from the transform.
        t->SetPosition({p.x, p.y, t->position().z});
        if (a != st->writtenAngle) {
            Vector3 e = t->rotation().euler;
            t->SetRotation(Quaternion::Euler(e.x, e.y, a * kRad2Deg));
        }
        st->writtenPos = p;
        st->writtenAngle = a;
        // What the transform reads back is what the next step compares against.
        Vector3 np = t->position();
        st->syncedPos = {np.x, np.y};
        st->syncedAngle = t->rotation().euler.z;
        // Taken after the writes; otherwise SyncBody would take the simulation's own motion for a
        // move made by the transform.
        st->key.Take(t);
    }
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) return;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    // Runs inside Box2D's step, where the world must not be changed, so it just records. The Refs
    // let delivery notice a collider destroyed in between.
    ContactEvent e{ContactKind::CollisionEnter, Ref<Collider2D>(a), Ref<Collider2D>(b)};
    FillContact(e, contact);
    events_.push_back(e);
    touches_.push_back({contact, e.a, e.b, stepIndex_});
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    // Also called when a fixture or body is destroyed outside the step. A contact that was not
    // recorded has no entry and is ignored. The exit event carries velocities but no points.
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.contact == contact; });
    if (it == touches_.end()) return;
    ContactEvent e{ContactKind::CollisionExit, it->a, it->b};
    e.va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
    e.vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
    touches_.erase(it);
    events_.push_back(e);
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    // Box2D therefore makes no contacts for triggers, and a pair cannot be reported twice.
    if (fa->IsSensor() || fb->IsSensor()) return false;  // triggers are handled by the trigger pass
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    return a && b && LayersCollide(a->state_->layer, b->state_->layer);
}

void PhysicsWorld::CollectStays() {
    for (const Touch& t : touches_) {
        // A contact that begins in step 7 has its enter event already, so its stays start with
        // step 8. Sleeping pairs go on reporting, since an entry lasts until EndContact.
        if (t.began == stepIndex_) continue;
        ContactEvent e{ContactKind::CollisionStay, t.a, t.b};
        FillContact(e, t.contact);
        events_.push_back(e);
    }
}

// Triggers against everything: each collider's box covers where it was at the last pass and
// where it is now, so a trigger finds whatever crossed it, however it moved. Only colliders
// that moved or changed are tested again; a pair of two that did neither keeps what it had
// (touching stays touching, apart stays apart).
namespace {
bool SameTurn(const b2Transform& a, const b2Transform& b) { return a.q.s == b.q.s && a.q.c == b.q.c; }
bool Apart(const b2AABB& a, const b2AABB& b) {
    // A gap has to exceed this to count: edges at 1.0 and 1.0005 are still tested exactly, 1.0 and
    // 1.002 are not.
    constexpr float kMargin = 1e-3f;
    return a.lowerBound.x > b.upperBound.x + kMargin || b.lowerBound.x > a.upperBound.x + kMargin ||
           a.lowerBound.y > b.upperBound.y + kMargin || b.lowerBound.y > a.upperBound.y + kMargin;
}
}  // namespace

void PhysicsWorld::TriggerPass() {
    const bool all = layersChanged_;
    layersChanged_ = false;
    dirty_.clear();
    for (Collider2D* c : colliders_) {
        ColliderState* st = c->state_;
        b2Fixture* f = LiveFixture(c);
        if (!f) {
            if (st->proxy != b2_nullNode) {
                tree_->DestroyProxy(st->proxy);
                st->proxy = b2_nullNode;
            }
            // When the collider comes back it starts from its new place, instead of being swept
            // from where it disappeared.
            st->fresh = true;
            st->dirty = false;
            continue;
        }
        st->curXf = f->GetBody()->GetTransform();
        if (st->fresh) st->prevXf = st->curXf;
        st->moved = !SameXf(st->prevXf, st->curXf);
        st->dirty = all || st->fresh || st->moved || st->reshaped || st->proxy == b2_nullNode;
        if (!st->dirty) continue;  // its box and tree entry still hold
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, st->curXf, 0);
        // A circle of radius 0.5 going from x = 0 to x = 10 gets a box from -0.5 to 10.5, so a
        // thin trigger at x = 5 is found although neither end touches it.
        if (st->moved) {
            b2AABB before;
            f->GetShape()->ComputeAABB(&before, st->prevXf, 0);
            box.Combine(before);
        }
        st->aabb = box;
        if (st->proxy == b2_nullNode) st->proxy = tree_->CreateProxy(box, c);
        else tree_->MoveProxy(st->proxy, box, st->curXf.p - st->prevXf.p);
        dirty_.push_back(c);
    }

    found_.clear();
    for (const TriggerPair& p : tracked_) {
        Collider2D* a = p.a.get();
        Collider2D* b = p.b.get();
        // Nobody queries for these pairs, so they are carried over by hand; otherwise the merge
        // below would report an exit. If either side is dirty, its query decides anew.
        if (a && b && LiveFixture(a) && LiveFixture(b) && !a->state_->dirty && !b->state_->dirty) found_.push_back(p);
    }
    // Starts after the loop above has put all current boxes into the tree, so two colliders that
    // both moved see each other's new path.
    for (Collider2D* c : dirty_) {
        querying_ = c;
        tree_->Query(this, c->state_->aabb);
    }
    querying_ = nullptr;
    std::sort(found_.begin(), found_.end(),
              [](const TriggerPair& x, const TriggerPair& y) { return PairLess(x.ka, x.kb, y.ka, y.kb); });

    auto emit = [&](ContactKind k, const TriggerPair& p) { events_.push_back(ContactEvent{k, p.a, p.b}); };
    nextTracked_.clear();
    size_t i = 0, j = 0;
    // Walks both sorted lists side by side. With touching pairs (1, 2) and (1, 5) found and (1, 5)
    // and (3, 4) tracked, it gives an enter for (1, 2), a stay for (1, 5) and an exit for (3, 4).
    while (i < found_.size() || j < tracked_.size()) {
        bool takeFound = j == tracked_.size() ||
                         (i < found_.size() && PairLess(found_[i].ka, found_[i].kb, tracked_[j].ka, tracked_[j].kb));
        bool takeTracked = !takeFound && (i == found_.size() || PairLess(tracked_[j].ka, tracked_[j].kb,
                                                                         found_[i].ka, found_[i].kb));
        if (takeFound) {  // new pair; one that crossed within the step enters and leaves
            const TriggerPair& p = found_[i++];
            emit(ContactKind::TriggerEnter, p);
            if (p.touching) nextTracked_.push_back(p);
            else emit(ContactKind::TriggerExit, p);
        } else if (takeTracked) {
            emit(ContactKind::TriggerExit, tracked_[j++]);
        } else {
            const TriggerPair& p = found_[i++];
            ++j;
            if (p.touching) {
                emit(ContactKind::TriggerStay, p);
                nextTracked_.push_back(p);
            } else {
                // Met along the path but apart at its end: the pair was inside before and has now
                // left.
                emit(ContactKind::TriggerExit, p);
            }
        }
    }
    // The new list was filled in merge order, so it is already sorted for the next pass.
    tracked_.swap(nextTracked_);

    for (Collider2D* c : dirty_) {
        ColliderState* st = c->state_;
        // Moved on only after the queries, because TestTriggerPair reads the earlier pose of both
        // partners.
        st->prevXf = st->curXf;
        st->fresh = false;
        st->reshaped = false;
    }
}

bool PhysicsWorld::QueryCallback(int32 proxyId) {
    Collider2D* d = querying_;
    Collider2D* o = static_cast<Collider2D*>(tree_->GetUserData(proxyId));
    if (o == d) return true;
    const ColliderState* ds = d->state_;
    const ColliderState* os = o->state_;
    if (!ds->sensor && !os->sensor) return true;  // solid pairs are Box2D's
    // Two dirty colliders find each other in both queries, and the lower id keeps the pair: with
    // ids 4 and 9, the query of 4 tests it and that of 9 skips it. This keeps found_ free of
    // duplicates.
    if (os->dirty && o->instanceId() < d->instanceId()) return true;  // that one's own query has the pair
    if (!LiveFixture(o)) return true;
    // The trigger asks; of two triggers the older.
    bool dAsks = ds->sensor && (!os->sensor || d->instanceId() < o->instanceId());
    if (dAsks) TestTriggerPair(d, o);
    else TestTriggerPair(o, d);
    return true;
}

void PhysicsWorld::TestTriggerPair(Collider2D* t, Collider2D* o) {
    // Only o is checked: t must already have a live fixture, which QueryCallback ensures by
    // testing its partner and by querying for dirty colliders, which are live.
    b2Fixture* fo = LiveFixture(o);
    if (!fo) return;
    ColliderState* ts = t->state_;
    ColliderState* os = o->state_;
    b2Fixture* ft = ts->fixture;
    // Parts of one body, or colliders on one object, do not trigger each other.
    if (ft->GetBody() == fo->GetBody() || t->gameObject() == o->gameObject()) return;
    if (!LayersCollide(ts->layer, os->layer)) return;
    const b2Shape* st = ft->GetShape();
    const b2Shape* so = fo->GetShape();
    // Boxes swept apart (each its place before and after, skin included, with a margin for
    // rounding) cannot meet unless one turned on the way: most near pairs end here.
    if (SameTurn(ts->prevXf, ts->curXf) && SameTurn(os->prevXf, os->curXf) && Apart(ts->aabb, os->aabb)) return;
    bool touching = Overlap(ToWorld(st, ts->curXf), ToWorld(so, os->curXf));
    if (!touching) {
        if (!ts->moved && !os->moved) return;
        // Apart at the end but met on the way: the pair is still recorded, with touching false,
        // and a new one then gives enter followed by exit.
        if (!SweptOverlap(st, ts->prevXf, ts->curXf, so, os->prevXf, os->curXf)) return;
    }
    // The older collider goes first whichever side asked, so a pair has the same key in every pass
    // and the merge can match it.
    bool tFirst = t->instanceId() < o->instanceId();
    Collider2D* a = tFirst ? t : o;
    Collider2D* b = tFirst ? o : t;
    found_.push_back({a->instanceId(), b->instanceId(), Ref<Collider2D>(a), Ref<Collider2D>(b), touching});
}

// ---- delivery ----

void PhysicsWorld::Dispatch() {
    if (events_.empty()) return;
    dispatching_ = true;
    // Callbacks may add events (a collider switched off ends its contacts); they follow in turn.
    for (size_t i = 0; i < events_.size(); ++i) {
        // A copy, because a callback may append to events_ and move its storage while this event
        // is still in use.
        ContactEvent e = events_[i];
        Deliver(e, true);
        Deliver(e, false);
    }
    events_.clear();
    dispatching_ = false;
    MaybeReset();
}

// Deliver casts the kind straight to Component's callback value, so the two sets of numbers must
// agree.
static_assert(int(ContactKind::CollisionEnter) == Component::kCollisionEnter &&
              int(ContactKind::CollisionStay) == Component::kCollisionStay &&
              int(ContactKind::CollisionExit) == Component::kCollisionExit &&
              int(ContactKind::TriggerEnter) == Component::kTriggerEnter &&
              int(ContactKind::TriggerStay) == Component::kTriggerStay &&
              int(ContactKind::TriggerExit) == Component::kTriggerExit);

void PhysicsWorld::Deliver(const ContactEvent& e, bool forA) {
    const Ref<Collider2D>& self = forA ? e.a : e.b;
    const Ref<Collider2D>& other = forA ? e.b : e.a;
    Collider2D* me = self.get();
    if (!me || !other) return;
    // Relies on the trigger kinds coming after the collision kinds in the enum.
    bool trigger = e.kind >= ContactKind::TriggerEnter;
    Collision2D col;
    if (!trigger) {
        // The normal points from the other collider towards the receiver, and the velocity is the
        // other's minus its own. For a ball A falling at (0, -5) onto a still floor B, the stored
        // normal is (0, -1); the ball gets the normal (0, 1) and velocity (0, 5), the floor the
        // opposite of both.
        b2Vec2 n = forA ? -e.normal : e.normal;
        b2Vec2 rel = forA ? e.vb - e.va : e.va - e.vb;
        col.collider = other.get();
        col.otherCollider = me;
        col.relativeVelocity = {rel.x, rel.y};
        col.contactCount = e.count;
        for (int k = 0; k < e.count; ++k)
            col.contacts[k] = {{e.points[k].x, e.points[k].y}, {n.x, n.y}, e.separations[k]};
    }
    // The collider's object, and the object of its body when that is another one.
    Ref<GameObject> targets[2] = {Ref<GameObject>(me->gameObject()), {}};
    if (Rigidbody2D* rb = me->state_->registered ? me->state_->attached : nullptr)
        if (rb->gameObject() != me->gameObject()) targets[1] = Ref<GameObject>(rb->gameObject());
    for (auto& target : targets) {
        GameObject* g = target.get();
        if (!g) continue;
        // The receivers are listed before the first call, because a callback may add or remove
        // components and upset the list being walked.
        receivers_.clear();
        for (auto& comp : g->components())
            if (comp->MayTakeContact(Component::ContactCallback(e.kind))) receivers_.emplace_back(comp.get());
        for (size_t k = 0; k < receivers_.size(); ++k) {
            // Checked before each call, as the one before may have destroyed either collider, and
            // col holds plain pointers to both.
            if (!self || !other) return;
            Component* r = receivers_[k].get();
            if (!r || r->destroyRequested() || !r->awoken_ || !r->gameObject()->activeInHierarchy()) continue;
            // A failing callback is logged and the rest still get theirs. An exception escaping
            // here would leave dispatching_ set, and the world could not be reset any more.
            try {
                switch (e.kind) {
                    case ContactKind::CollisionEnter: r->OnCollisionEnter2D(col); break;
                    case ContactKind::CollisionStay: r->OnCollisionStay2D(col); break;
                    case ContactKind::CollisionExit: r->OnCollisionExit2D(col); break;
                    case ContactKind::TriggerEnter: r->OnTriggerEnter2D(other.get()); break;
                    case ContactKind::TriggerStay: r->OnTriggerStay2D(other.get()); break;
                    case ContactKind::TriggerExit: r->OnTriggerExit2D(other.get()); break;
                }
            } catch (const std::exception& ex) {
                Log::Error(std::string("Contact callback failed: ") + ex.what());
            } catch (...) {
                Log::Error("Contact callback failed");
            }
        }
    }
}

}  // namespace qv::detail

// Step reads the pointer separately before and after the world steps, so change it outside a step
// if the two calls are to reach the same watcher.
void qv::SetPhysicsStepWatcher(PhysicsStepWatcher* w) { detail::g_watcher = w; }

#pragma once
// Internal: the one Box2D world behind the 2D components, its bookkeeping between the components
// and Box2D, the trigger tracking and the queue of contacts delivered after each step.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace qv::detail {

// The shape as placed on its Box2D body.
struct BodyShape {
    bool circle = false;
    b2Vec2 center{0, 0};
    float hx = 0, hy = 0, angle = 0;  // box
    float radius = 0;                 // circle
    bool operator==(const BodyShape& o) const {
        return circle == o.circle && center == o.center && hx == o.hx && hy == o.hy && angle == o.angle &&
               radius == o.radius;
    }
};

// The local values along a transform's chain up to its root, as last seen: while they stay
// the same, so do the world pose and scale made from them, and nothing need be synced.
struct ChainKey {
    static constexpr int kMaxDepth = 8;
    struct Level {
        const Transform* t;
        Vector3 p, e, s;
    };
    Level levels[kMaxDepth];
    int depth = -1;  // nothing seen yet, or a chain too deep to keep
    bool Same(const Transform* t) const {
        int i = 0;
        for (; t; t = t->parent(), ++i) {
            if (i >= depth) return false;
            const Level& l = levels[i];
            if (l.t != t || !(l.p == t->localPosition) || !(l.e == t->localRotation.euler) || !(l.s == t->localScale))
                return false;
        }
        return i == depth;
    }
    // The same but for the transform's own place and turn (its scale still counts): what a
    // shape on a body of that same transform is made from.
    bool SameAbove(const Transform* t) const {
        if (depth < 1 || levels[0].t != t || !(levels[0].s == t->localScale)) return false;
        int i = 1;
        for (t = t->parent(); t; t = t->parent(), ++i) {
            if (i >= depth) return false;
            const Level& l = levels[i];
            if (l.t != t || !(l.p == t->localPosition) || !(l.e == t->localRotation.euler) || !(l.s == t->localScale))
                return false;
        }
        return i == depth;
    }
    void Take(const Transform* t) {
        int i = 0;
        for (; t; t = t->parent(), ++i) {
            if (i >= kMaxDepth) {
                depth = -1;
                return;
            }
            levels[i] = {t, t->localPosition, t->localRotation.euler, t->localScale};
        }
        depth = i;
    }
};

struct ColliderState {
    bool registered = false;
    b2Fixture* fixture = nullptr;
    b2Body* ownBody = nullptr;  // the static body of a collider that belongs to no Rigidbody2D
    Rigidbody2D* attached = nullptr;
    bool attachKnown = false;
    Transform* parentSeen = nullptr;
    Vector2 ownPos;  // transform pose the own body was last put at
    float ownAngle = 0;
    // What the fixture was made from.
    BodyShape shape;
    bool sensor = false;
    float friction = 0, restitution = 0;
    int layer = 0;
    // Trigger tracking: the body transform at the last trigger pass and now.
    int proxy = b2_nullNode;
    b2Transform prevXf, curXf;
    b2AABB aabb;
    bool fresh = true;  // no previous transform yet
    bool moved = false;
    bool reshaped = false;  // shape, trigger flag or layer changed since the last pass
    // What the last full sync was made from.
    ChainKey key;
    Vector2 scaleSeen;
    LocalShape localSeen;
    bool dirty = false;     // to be tested again in this pass
};

struct BodyState {
    bool registered = false;
    b2Body* body = nullptr;
    bool massDirty = true;
    float appliedMass = 0;
    Vector2 syncedPos;  // transform pose last put into or read from the body
    float syncedAngle = 0;
    b2Vec2 writtenPos{0, 0};  // body pose last written to the transform
    float writtenAngle = 0;
    b2Vec2 keptVelocity{0, 0};  // while the body does not exist
    float keptAngular = 0;
    ChainKey key;  // the transform chain syncedPos was read from
};

enum class ContactKind : uint8_t { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };

struct ContactEvent {
    ContactEvent(ContactKind k, Ref<Collider2D> a_, Ref<Collider2D> b_) : kind(k), a(std::move(a_)), b(std::move(b_)) {}
    ContactKind kind;
    Ref<Collider2D> a, b;
    int count = 0;
    b2Vec2 points[b2_maxManifoldPoints] = {b2Vec2(0, 0), b2Vec2(0, 0)};
    float separations[b2_maxManifoldPoints] = {};
    b2Vec2 normal{0, 0};  // from a towards b
    b2Vec2 va{0, 0}, vb{0, 0};
};

class PhysicsWorld : public b2ContactListener, public b2ContactFilter {
public:
    static PhysicsWorld& I();

    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    void Add(Rigidbody2D* rb);
    void Remove(Rigidbody2D* rb);

    // Transforms and settings into the world; builds what is missing.
    void SyncAll();
    // The body of rb, built and up to date; null when rb takes no part.
    b2Body* SyncBody(Rigidbody2D* rb);
    Rigidbody2D* AttachedOf(const Collider2D* c);
    // The fixture of a collider that takes part, else null.
    b2Fixture* LiveFixture(const Collider2D* c) const;
    // One fixed step; the engine's physics hook.
    void Step();
    void RefilterAll();

    b2World* world() { return world_.get(); }
    // A query candidate: takes part, is on the mask, and is not a trigger unless triggers count.
    Collider2D* Candidate(b2Fixture* f, int layerMask) const;

private:
    PhysicsWorld();
    void EnsureWorld();
    void MaybeReset();
    void SyncCollider(Collider2D* c);
    void RemoveFixture(Collider2D* c);
    void DestroyBody(Rigidbody2D* rb);
    void ApplyMass(Rigidbody2D* rb);
    void ForgetAttachments(Transform* root);
    BodyShape ShapeOnBody(Collider2D* c) const;
    void WriteBack();
    void CollectStays();
    void TriggerPass();
    void TestTriggerPair(Collider2D* t, Collider2D* o);
    void Dispatch();
    void Deliver(const ContactEvent& e, bool forA);

    // b2ContactListener, b2ContactFilter
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

public:
    // Used by the tree query in the trigger pass.
    bool QueryCallback(int32 proxyId);

private:
    struct Touch {
        b2Contact* contact;
        Ref<Collider2D> a, b;
        uint64_t began;
    };
    struct TriggerPair {
        uint64_t ka, kb;  // instance ids, ka < kb
        Ref<Collider2D> a, b;
        bool touching;  // overlapping at the end of the step
    };

    std::unique_ptr<b2World> world_;
    std::unique_ptr<b2DynamicTree> tree_;  // colliders by the box they swept this step
    std::vector<Collider2D*> colliders_;   // registration order
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Touch> touches_;
    std::vector<ContactEvent> events_;
    std::vector<TriggerPair> found_, tracked_, nextTracked_;
    std::vector<Ref<Component>> receivers_;
    std::vector<Collider2D*> dirty_;  // this pass: live colliders that moved or changed
    bool layersChanged_ = true;       // the layer matrix changed: every pair is tested again
    Collider2D* querying_ = nullptr;
    uint64_t stepIndex_ = 0;
    bool dispatching_ = false;
    bool hooked_ = false;
};

}  // namespace qv::detail

/*
 * Ties a collider's life to the physics world: enabling adds it, disabling or destruction removes
 * it, and point tests run on its live fixture.
 */
#include "platform/physics/collider2d.h"

#include "platform/physics/geometry.h"
#include "platform/physics/physics_world.h"

namespace qv {

using detail::PhysicsWorld;

Collider2D::Collider2D() : state_(new detail::ColliderState) {}

// The copy gets a state of its own, since each destructor deletes the state it holds.
Collider2D::Collider2D(const Collider2D& o)
    : Component(o),
      offset(o.offset),
      isTrigger(o.isTrigger),
      sharedMaterial(o.sharedMaterial),
      state_(new detail::ColliderState) {}

Collider2D::~Collider2D() {
    if (state_->registered) PhysicsWorld::I().Remove(this);
    delete state_;
}

void Collider2D::OnEnable() { PhysicsWorld::I().Add(this); }
void Collider2D::OnDisable() { PhysicsWorld::I().Remove(this); }

Rigidbody2D* Collider2D::attachedRigidbody() const { return PhysicsWorld::I().AttachedOf(this); }

bool Collider2D::OverlapPoint(Vector2 p) const {
    auto& w = PhysicsWorld::I();
    w.SyncAll();
    b2Fixture* f = w.LiveFixture(this);
    // Without a live fixture the answer is false.
    return f && detail::Contains(detail::ToWorld(f->GetShape(), f->GetBody()->GetTransform()), b2Vec2(p.x, p.y));
}

}  // namespace qv

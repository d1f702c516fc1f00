/*
 * Gives a 2D body its public motion API on top of a Box2D body that may not exist at the moment.
 * Each accessor first asks the physics world to sync this component, so pending field and
 * transform changes count before anything is read or written. When that yields no body, velocities
 * fall back to values kept in the state, and the pose to the transform.
 */
#include "platform/physics/rigidbody2d.h"

#include "platform/engine/transform.h"
#include "platform/physics/physics_world.h"

namespace qv {

using detail::PhysicsWorld;

Rigidbody2D::Rigidbody2D() : state_(new detail::BodyState) {}

// Copies the settings but not the motion: the fresh state starts unregistered, without a body and
// at zero velocity. Sharing the pointer would delete it twice.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      bodyType(o.bodyType),
      mass(o.mass),
      gravityScale(o.gravityScale),
      drag(o.drag),
      angularDrag(o.angularDrag),
      freezeRotation(o.freezeRotation),
      simulated(o.simulated),
      collisionDetectionMode(o.collisionDetectionMode),
      sharedMaterial(o.sharedMaterial),
      state_(new detail::BodyState) {}

Rigidbody2D::~Rigidbody2D() {
    // The world holds raw pointers, so a body still registered must leave before its state is
    // freed.
    if (state_->registered) PhysicsWorld::I().Remove(this);
    delete state_;
}

void Rigidbody2D::OnEnable() { PhysicsWorld::I().Add(this); }
void Rigidbody2D::OnDisable() { PhysicsWorld::I().Remove(this); }

Vector2 Rigidbody2D::velocity() const {
    if (b2Body* b = PhysicsWorld::I().SyncBody(const_cast<Rigidbody2D*>(this))) {
        b2Vec2 v = b->GetLinearVelocity();
        return {v.x, v.y};
    }
    return {state_->keptVelocity.x, state_->keptVelocity.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (b2Body* b = PhysicsWorld::I().SyncBody(this)) b->SetLinearVelocity(b2Vec2(v.x, v.y));
    else state_->keptVelocity.Set(v.x, v.y);
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = PhysicsWorld::I().SyncBody(const_cast<Rigidbody2D*>(this))) return b->GetAngularVelocity() * kRad2Deg;
    return state_->keptAngular * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // Box2D works in radians: 90 degrees per second is stored as about 1.571, with or without a
    // body.
    if (b2Body* b = PhysicsWorld::I().SyncBody(this)) b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    else state_->keptAngular = degreesPerSecond * kDeg2Rad;
}

Vector2 Rigidbody2D::position() const {
    if (b2Body* b = PhysicsWorld::I().SyncBody(const_cast<Rigidbody2D*>(this))) return {b->GetPosition().x, b->GetPosition().y};
    return transform()->position();
}

float Rigidbody2D::rotation() const {
    if (b2Body* b = PhysicsWorld::I().SyncBody(const_cast<Rigidbody2D*>(this))) return b->GetAngle() * kRad2Deg;
    return transform()->rotation().euler.z;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* b = PhysicsWorld::I().SyncBody(this);
    // Unlike a velocity, a force without a body is dropped, not kept.
    if (!b) return;
    // On a dynamic body of mass 2, 10 as an impulse adds 5 to the velocity at once; as a force it
    // adds 0.1 over the step. Passing true wakes a sleeping body.
    if (mode == ForceMode2D::Impulse) b->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else b->ApplyForceToCenter(b2Vec2(force.x, force.y), true);  // the world clears it after the step
}

bool Rigidbody2D::IsAwake() const {
    b2Body* b = PhysicsWorld::I().SyncBody(const_cast<Rigidbody2D*>(this));
    return b && b->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = PhysicsWorld::I().SyncBody(this)) b->SetAwake(true);
}

}  // namespace qv

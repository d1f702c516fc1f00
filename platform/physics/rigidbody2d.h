#pragma once
// A 2D rigid body: dynamic (moved by the world), kinematic (moved by its velocity or its
// transform) or static. Colliders on this object and its children become its shapes.
// The settings are public fields; they take effect at the next physics step, or at once when a
// method below is called.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/physics/collision2d.h"

namespace qv {

namespace detail {
struct BodyState;
class PhysicsWorld;
}  // namespace detail

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class CollisionDetectionMode2D { Discrete, Continuous };
// Force: acts over the next fixed step (velocity += force / mass * 0.02 s).
// Impulse: velocity += impulse / mass at once.
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    float gravityScale = 0;  // times Physics2D::gravity; 0 feels no gravity
    float drag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    bool simulated = true;  // false: no motion, no contacts, unseen by queries
    // Continuous keeps fast small bodies from passing through thin walls.
    CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;
    // Used by attached colliders that have no material of their own.
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial;

    Rigidbody2D();
    Rigidbody2D(const Rigidbody2D& o);
    ~Rigidbody2D() override;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool on) { bodyType = on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 position() const;
    float rotation() const;  // degrees
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    bool IsAwake() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorld;
    detail::BodyState* state_;
};

}  // namespace qv

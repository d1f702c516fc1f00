#pragma once
// What a contact hands to components after the physics step, and the surface material.
#include "platform/engine/math.h"

namespace qv {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// Friction of two surfaces mixes as the geometric mean, bounciness as the larger of the two.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0;
};

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;        // unit, from the other collider towards this one
    float separation = 0;  // negative while the shapes overlap
};

// Valid for the duration of the callback only.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other object's collider
    Collider2D* otherCollider = nullptr;  // this object's collider
    Vector2 relativeVelocity;             // other body's velocity minus this one's, at first touch
    int contactCount = 0;                 // 0 on exit
    ContactPoint2D contacts[2];

    const ContactPoint2D& GetContact(int i) const { return contacts[i]; }
    GameObject* gameObject() const;    // the other object
    Transform* transform() const;      // the other object's
    Rigidbody2D* rigidbody() const;    // the other collider's body, if any
    Rigidbody2D* otherRigidbody() const;
};

}  // namespace qv

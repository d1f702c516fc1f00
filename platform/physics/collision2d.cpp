/*
 * Finds the objects behind a contact through its two colliders, giving null where a collider is
 * null. otherRigidbody() starts from this object's collider, the other three from the other
 * object's.
 */
#include "platform/physics/collision2d.h"

#include "platform/engine/game_object.h"
#include "platform/physics/collider2d.h"

namespace qv {

GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody2D* Collision2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Rigidbody2D* Collision2D::otherRigidbody() const { return otherCollider ? otherCollider->attachedRigidbody() : nullptr; }

}  // namespace qv

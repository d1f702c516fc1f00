#pragma once
// Base of the 2D colliders. A collider joins the world when it is enabled on an active object and
// leaves it when disabled or destroyed. Its shape follows the transform, scaled by the lossy scale.
// With a Rigidbody2D on the object or a parent it is a shape of that body; without one it is a
// fixed shape that still moves with its transform and still meets triggers along its path.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/physics/collision2d.h"

namespace qv {

class Rigidbody2D;

namespace detail {
struct ColliderState;
class PhysicsWorld;
// A collider's shape in its object's own axes, already scaled.
struct LocalShape {
    bool circle = false;
    Vector2 center;
    Vector2 halfExtents;  // box
    float radius = 0;     // circle
};
}  // namespace detail

class Collider2D : public Component {
public:
    Vector2 offset;
    bool isTrigger = false;  // may change at run time
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial;

    Collider2D();
    Collider2D(const Collider2D& o);
    ~Collider2D() override;

    // The body this collider belongs to, or null for a collider of its own.
    Rigidbody2D* attachedRigidbody() const;
    bool OverlapPoint(Vector2 worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;

    virtual detail::LocalShape ShapeAt(Vector2 lossyScale) const = 0;

private:
    friend class detail::PhysicsWorld;
    detail::ColliderState* state_;
};

}  // namespace qv

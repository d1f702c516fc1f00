#pragma once
// World-wide physics settings and queries: gravity, the layer collision matrix, ray and circle
// casts, overlap tests, and layer names.
//
// The world steps once per fixed step (0.02 s of scaled time) after FixedUpdate: objects moved by
// their transforms are carried into the world, the world steps, bodies carry their motion back to
// their transforms, and then the contacts of that step reach the components of both objects
// (OnCollision*2D, OnTrigger*2D), never from inside the step. A callback may destroy, disable or
// move anything.
//
// Triggers meet every other collider, moving or not, with or without a body; a collider that
// moved since the last step is tested along its whole path, so a fast mover cannot skip a thin
// trigger (crossing it within one step reports enter, then exit). Solid contacts need a dynamic
// body on one side.
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace qv {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;     // on the collider's surface
    Vector2 normal;    // of that surface
    Vector2 centroid;  // centre of the cast circle at the hit (the point itself for a ray)
    float distance = 0;
    float fraction = 0;  // distance over the cast's length; 0 for an unbounded cast

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

class LayerMask {
public:
    int value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Names a layer (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI"
    // are named from the start).
    static void SetLayerName(int layer, std::string_view name);
};

class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Settings; they outlive Engine::Shutdown.
    static Vector2 gravity;                // (0, -9.81), scaled per body by gravityScale
    static bool queriesHitTriggers;        // false: casts and overlaps skip triggers
    static bool queriesStartInColliders;   // true: a cast that starts inside a collider hits it at 0
    static int velocityIterations;
    static int positionIterations;

    // Layer collision matrix (layers 0..31); applies to solid contacts and triggers.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static int GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, int mask);

    // The first collider met along the ray or by the moving circle; false when none.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                int layerMask = DefaultRaycastLayers);
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = Infinity,
                                   int layerMask = DefaultRaycastLayers);

    // Colliders overlapping the circle (touching the rim does not count), in creation order.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
    // Same, into a vector the caller keeps; returns the count.
    static int OverlapCircleNonAlloc(Vector2 point, float radius, std::vector<Collider2D*>& results,
                                     int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);

    // Carries transform changes into the world now (queries do this themselves).
    static void SyncTransforms();
    // Box2D bodies alive; 0 once every collider and body is gone (the world is then reset).
    static int BodyCount();
};

}  // namespace qv

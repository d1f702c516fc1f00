#pragma once
// A watcher of the one Box2D world around each fixed step: benchmarks use it to replay the
// same bodies and steps on Box2D alone. It sees Box2D's own types.
#include <box2d/box2d.h>

namespace qv {

class PhysicsStepWatcher {
public:
    virtual ~PhysicsStepWatcher() = default;
    // After the components were synced into the world, before it steps.
    virtual void BeforeStep(b2World& world, float dt, int velocityIterations, int positionIterations) = 0;
    // Right after the step, before contacts are delivered.
    virtual void AfterStep(b2World& world) = 0;
};

// One watcher at a time; null stops watching.
void SetPhysicsStepWatcher(PhysicsStepWatcher* w);

}  // namespace qv

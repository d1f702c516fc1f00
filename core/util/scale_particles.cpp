#include "core/util/scale_particles.h"

#include "platform/anim/particle_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"

using namespace qv;

// Every system carries its renderer values in this engine, so each one records three
// numbers: start size, length scale, velocity scale.
void ScaleParticles::Awake() {
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>()) {
        initialSizes.push_back(ps->startSize);
        initialSizes.push_back(ps->lengthScale);
        initialSizes.push_back(ps->velocityScale);
    }
}

void ScaleParticles::Start() {
    transform()->localScale = Vector3{ScaleSize, ScaleSize, ScaleSize};
    float m = transform()->localScale.magnitude();
    size_t i = 0;
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>()) {
        if (i + 3 > initialSizes.size()) {
            Log::Warning("ScaleParticles: more particle systems than were recorded on " + name());
            break;
        }
        ps->startSize = initialSizes[i++] * m;
        ps->lengthScale = initialSizes[i++] * m;
        ps->velocityScale = initialSizes[i++] * m;
    }
}

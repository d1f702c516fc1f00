/*
 * Looks up the object's collider at start if none was assigned, then keeps it disabled until
 * action() enables it; sleep() disables it again.
 */
#include "battle/skills/area_trigger.h"

#include "platform/engine/log.h"
#include "platform/physics/collider2d.h"

using namespace qv;

void AreaTrigger::Start() {
    if (!triggerCollider) {
        triggerCollider = GetComponent<Collider2D>();
        if (!triggerCollider) Log::Error("none collider2D added to an AreaTrigger");
    }
    sleep();
}

void AreaTrigger::sleep() {
    if (triggerCollider) triggerCollider->SetEnabled(false);
}

void AreaTrigger::action() {
    if (triggerCollider) triggerCollider->SetEnabled(true);
}

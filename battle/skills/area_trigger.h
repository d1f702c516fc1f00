#pragma once
// A general sleeping trigger area that an action wakes; the battle scene has none.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Collider2D;
}

class AreaTrigger : public qv::Component {
public:
    qv::Ref<qv::Collider2D> triggerCollider;

    void Start() override;
    void sleep();
    void action();
    void OnTriggerEnter2D(qv::Collider2D* other) override {}
};

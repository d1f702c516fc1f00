#pragma once
// Shows its target while it is enabled and hides it while it is disabled.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class GameObject;
}

class OnEnableCtr : public qv::Component {
public:
    qv::Ref<qv::GameObject> m_gameObject;

    virtual void _OnEnable();
    virtual void _OnDisable();

    void OnEnable() override { _OnEnable(); }
    void OnDisable() override { _OnDisable(); }
};

#pragma once
// Puts the hero's hit-point display over the hero: once the world marker tagged
// "PlayerHpInWorld" exists, its screen point becomes this object's place in its parent.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Camera;
class GameObject;
}  // namespace qv

class PlayerHpPosInitializer : public qv::Component {
public:
    qv::Ref<qv::GameObject> HpPosInWorld;
    qv::Ref<qv::Camera> UICam;
    qv::Ref<qv::Camera> m_MainCamera;
    bool hasInited = false;

    void Update() override;
};

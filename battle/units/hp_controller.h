#pragma once
// A shader-driven fill: writes FillAmout into the sprite's "_Range" every frame.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace qv {
class Material;
class SpriteRenderer;
}  // namespace qv

class HpController : public qv::Component {
public:
    float FillAmout = 1;

    HpController() = default;
    HpController(const HpController& o) : Component(o), FillAmout(o.FillAmout) {}

    void Start() override;
    void Update() override;

private:
    qv::Ref<qv::SpriteRenderer> spriteRenderer;
    qv::Material* HpMat = nullptr;
};

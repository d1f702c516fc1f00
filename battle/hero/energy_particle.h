#pragma once
// The energy orb that flies from a killed monster to the super-shot panel along a bent
// curve, counted in frames, and adds super-shot energy when it arrives.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace qv {
class Transform;
}

class EnergyParticle : public qv::Component {
public:
    int energy = 5;       // super-shot energy it adds
    int segment = 160;    // flight length in frames
    float random = 3.5f;  // radius of the random bend
    qv::Vector3 startPoint, controlPoint;
    qv::Ref<qv::Transform> endTran;
    qv::Vector3 endPoint, curPoint;
    int segmentCount = 1;  // frames flown plus one

    void Init(qv::Vector3 s, qv::Transform* e);
    void Update() override;

private:
    bool flying_ = false;
};

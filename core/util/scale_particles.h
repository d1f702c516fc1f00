#pragma once
// Scales an effect and its particle systems together. The particle sizes grow by the length
// of the object's scale vector (sqrt(3) x ScaleSize), not by ScaleSize itself: the designers
// tuned their effects against that.
#include <vector>

#include "platform/engine/component.h"

class ScaleParticles : public qv::Component {
public:
    float ScaleSize = 1;
    std::vector<float> initialSizes;

    void Awake() override;
    void Start() override;
};

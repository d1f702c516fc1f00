#pragma once
// Shakes the camera it sits on: a random offset of the current strength each frame, the
// strength fading by decreaseFactor per second until it reaches 0.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class CameraShakeEffect : public qv::Component {
public:
    float shake = 0;
    bool isShaking = false;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1;
    qv::Vector3 originalPos;

    void Trigger() { Trigger(shakeAmount); }
    void Trigger(float amount);
    void Stop();

    void Awake() override;
    void Update() override;

    // The shake of the main camera, or null when it has none.
    static CameraShakeEffect* OfMainCamera();
};

/*
 * Places its transform each frame shake units from the position saved in Awake, so offsets do not
 * build up. Once shake is no longer positive, Update calls Stop, which restores that position. A
 * strength of 0.7 at decreaseFactor 1 lasts about 0.7 seconds.
 */
#include "battle/effects/camera_shake_effect.h"

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/camera.h"

using namespace qv;

void CameraShakeEffect::Awake() { originalPos = transform()->localPosition; }

void CameraShakeEffect::Trigger(float amount) {
    isShaking = true;
    shake = amount;
}

void CameraShakeEffect::Stop() {
    shake = 0;
    transform()->localPosition = originalPos;
    isShaking = false;
}

void CameraShakeEffect::Update() {
    if (!isShaking) return;
    if (shake > 0) {
        Vector2 dir = Random::insideUnitCircle().normalized();
        // A zero vector has no direction, so this frame shifts along x instead.
        if (dir == Vector2{}) dir = {1, 0};
        transform()->localPosition = originalPos + Vector3(dir) * shake;
        shake -= Time::deltaTime * decreaseFactor;
    } else {
        Stop();
    }
}

CameraShakeEffect* CameraShakeEffect::OfMainCamera() {
    Camera* cam = Camera::main();
    return cam ? cam->GetComponent<CameraShakeEffect>() : nullptr;
}

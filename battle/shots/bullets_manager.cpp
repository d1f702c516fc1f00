#include "battle/shots/bullets_manager.h"

#include "platform/engine/log.h"

void BulletsManager::Awake() {
    if (BulletsManager* live = instance.get(); live && live != this && !live->destroyRequested())
        qv::Log::Error("more than one BulletsManager existed");
    instance = this;
}

void BulletsManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void BulletsManager::cancelAliveBullets() {
    if (shootCoroutine) {
        StopCoroutine(shootCoroutine);
        shootCoroutine = {};
    }
    totalDeactiveBullets = 0;
}

#pragma once
// The static-instance shape of the scene classes: a class keeps `static inline
// qv::Ref<T> instance;` and claims it when its object wakes or starts. The handle reads as
// null once the scene that held the instance is gone, so the next scene's copy takes over.
//
//     void Awake() override {
//         if (!ClaimSceneInstance(instance, this, DuplicateInstance::DestroySelf)) return;
//         ...
//     }
#include <string>

#include "core/util/zarn_singleton.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

enum class DuplicateInstance {
    LogError,     // the first copy stays; the second logs an error and stays idle
    DestroySelf,  // the first copy stays; the second destroys its own object
    Replace,      // the newest copy takes over
};

// True when self is (now) the instance.
template <class T>
bool ClaimSceneInstance(qv::Ref<T>& slot, T* self, DuplicateInstance onDuplicate) {
    T* cur = slot.get();
    if (!cur || cur == self || cur->destroyRequested() || onDuplicate == DuplicateInstance::Replace) {
        slot = self;
        return true;
    }
    if (onDuplicate == DuplicateInstance::DestroySelf) {
        qv::Destroy(self->gameObject());
    } else {
        qv::Log::Error("One more " + ZarnSingleton::SingletonTypeName(typeid(T)) + " found on " + self->name());
    }
    return false;
}

#pragma once
// The lock-free singleton base: the instance is the first live T found, or one made on a new
// object named after T. Nothing in the game derives from it today.
#include "core/util/zarn_singleton.h"

template <class T>
class MonoSingleton : public qv::Component {
public:
    static T* Instance() {
        // A checked handle: an instance destroyed with its scene reads as none, never as a
        // dangling pointer.
        if (!instance) {
            instance = qv::FindObjectOfType<T>();
            if (!instance) {
                qv::GameObject* g = qv::GameObject::Create(ZarnSingleton::SingletonTypeName(typeid(T)));
                instance = g->template AddComponent<T>();
            }
        }
        return instance.get();
    }
    void OnApplicationQuit() override { instance = nullptr; }

protected:
    static inline qv::Ref<T> instance;
};

#pragma once
// A scene component with one instance, found among the loaded scenes or made on first use.
// The made object belongs to its scene, so after a scene load the next call finds or makes
// the new scene's instance.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/engine/game_object.h"

namespace ZarnSingleton {

// The class's own name as the designers see it: "EscapeKeyCtr", without namespaces.
inline std::string SingletonTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    std::string n = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
    size_t cut = n.rfind("::");
    return cut == std::string::npos ? n : n.substr(cut + 2);
}

template <class T>
class Singleton : public qv::Component {
public:
    static T* Instance() {
        std::lock_guard<std::mutex> lock(m_Lock);
        // A destroyed instance (or one whose destruction is under way) counts as none.
        T* cur = m_Instance.get();
        if (!cur || cur->destroyRequested()) {
            m_Instance = qv::FindObjectOfType<T>();
            if (!m_Instance) {
                qv::GameObject* g = qv::GameObject::Create(SingletonTypeName(typeid(T)) + " (Singleton)");
                m_Instance = g->template AddComponent<T>();
            }
        }
        return m_Instance.get();
    }

private:
    static inline std::mutex m_Lock;
    static inline qv::Ref<T> m_Instance;
};

}  // namespace ZarnSingleton

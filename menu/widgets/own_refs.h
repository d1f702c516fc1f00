#pragma once
// A copied object keeps its components as they were, references included, so a copy's
// references to parts of itself still name the original's parts. Rebind points such a
// reference at the copy's own part of the same name.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace widgets {

// The descendant of root (root included) named name, or null.
inline qv::Transform* FindNamed(qv::Transform* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->gameObject()->name == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (qv::Transform* t = FindNamed(root->GetChild(i), name)) return t;
    return nullptr;
}

template <class T>
qv::Transform* TransformOf(T* o) {
    if constexpr (std::is_same_v<T, qv::GameObject>) return o->transform();
    else if constexpr (std::is_base_of_v<qv::Transform, T>) return o;
    else return o->transform();
}

template <class T>
void Rebind(qv::Ref<T>& ref, const qv::Component* owner) {
    T* target = ref.get();
    if (!target || !owner) return;
    qv::Transform* t = TransformOf(target);
    qv::Transform* root = owner->transform();
    if (t == root || t->IsChildOf(root)) return;
    qv::Transform* mine = FindNamed(root, t->gameObject()->name);
    if (!mine) return;
    if constexpr (std::is_same_v<T, qv::GameObject>) ref = mine->gameObject();
    else if constexpr (std::is_base_of_v<qv::Transform, T>) ref = static_cast<T*>(mine);
    else ref = mine->gameObject()->template GetComponent<T>();
}

}  // namespace widgets

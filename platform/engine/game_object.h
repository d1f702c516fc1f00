/*
 * Declares the scene node that owns its components, with the templates that add them and look them
 * up by type. Adding builds the component here and passes ownership to attach, which links and
 * wakes it. Lookups hand back plain pointers that the object still owns, and they pass over
 * components whose destruction was requested. The templates reach the World's lists through a few
 * functions in detail, not through World itself.
 */
#pragma once
// GameObject: a named node of a scene with a Transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace qv {

class Scene;
class GameObject;
namespace detail {
Component* AttachComponent(GameObject* g, std::unique_ptr<Component> c);
}

class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    // A new object in the scene being built (or the active scene), under parent if given.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // Same, with a Transform subclass (RectTransform for interface objects).
    template <class TT> static GameObject* CreateWith(const std::string& name, Transform* parent = nullptr);

    Transform* transform() const { return transform_; }
    Scene* scene() const;
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool CompareTag(const std::string& t) const { return tag == t; }

    template <class T, class... A> T* AddComponent(A&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    // The full list, Transform included. Unlike the typed lookups it does not filter out
    // components whose destruction was requested.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the method on every component of this object that has it; logs when none has it
    // and requireReceiver is set.
    void SendMessage(const std::string& method, const MethodArg& arg = {}, bool requireReceiver = false) const;
    // Same, on this object and all its descendants.
    void BroadcastMessage(const std::string& method, const MethodArg& arg = {}) const;

    // Active objects only.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    ~GameObject() override;

private:
    friend class World;
    friend class Transform;
    // Needs scene_, which it rewrites for a whole tree.
    friend void DontDestroyOnLoad(GameObject*);
    friend Component* detail::AttachComponent(GameObject*, std::unique_ptr<Component>);
    // Private, so that objects come from World::CreateObject, which registers them and gives them
    // their Transform.
    GameObject() = default;
    Component* attach(std::unique_ptr<Component> c);
    // Not owned through this pointer: it refers to the Transform that creation puts first in
    // components_.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // False when this object or an ancestor is switched off. Kept as a cached value, so reading it
    // needs no walk up the tree.
    bool activeInHierarchy_ = true;
    bool dying_ = false;  // in the batch World::DestroyNow is taking down
    Scene* scene_ = nullptr;
};

// Destroys at the end of the frame (or after delay scaled seconds), children with it.
void Destroy(Object* obj, float delay = 0);
// A reference that no longer holds an object is ignored.
inline void Destroy(const Ref<GameObject>& o, float delay = 0) { if (o) Destroy(o.get(), delay); }
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(GameObject* obj);

template <class T> T* FindObjectOfType(bool includeInactive = false);
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// ---- templates ----

namespace detail {
GameObject* CreateObject(const std::string& name, Transform* parent, std::unique_ptr<Transform> tr);
const std::vector<Component*>& AllComponents();
Component* AttachComponent(GameObject* g, std::unique_ptr<Component> c);
void ForEachDescendant(const Transform* t, bool includeInactive, const std::function<bool(GameObject*)>& fn);
}  // namespace detail

template <class TT> GameObject* GameObject::CreateWith(const std::string& name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TT>);
    return detail::CreateObject(name, parent, std::make_unique<TT>());
}

// The arguments go to T's constructor, which runs before attach sets gameObject_, so a constructor
// cannot reach the object or its other components.
template <class T, class... A> T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    // The lambda captures nothing but has T built in, so a component can later be copied in its
    // full type through a plain Component reference. A T that cannot be copied gets no cloner
    // here.
    if constexpr (std::is_copy_constructible_v<T>)
        c->cloner_ = [](const Component& src) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(src));
        };
    return static_cast<T*>(attach(std::move(c)));
}
namespace detail {
// A class marked with its own kind is found by its mark, not by dynamic_cast.
template <class T>
concept MarkedKind = requires { typename T::KindSelf; } && std::is_same_v<typename T::KindSelf, T>;
// KindSelf must name T itself: a class that merely inherits the mark from a marked base fails the
// test and takes the dynamic_cast path. With the mark, static_cast is enough once IsKind agrees.
template <class T> T* AsKind(Component* c) {
    if constexpr (MarkedKind<T>) return c->IsKind(T::kSelfKind) ? static_cast<T*>(c) : nullptr;
    else return dynamic_cast<T*>(c);
}
}  // namespace detail

// The first match in components_ wins, and attach appends, so of two components of one type the
// one added earlier is returned.
template <class T> T* GameObject::GetComponent() const {
    if constexpr (detail::MarkedKind<T>) {
        for (auto& c : components_)
            if (c->IsKind(T::kSelfKind) && !c->destroyRequested()) return static_cast<T*>(c.get());
        return nullptr;
    }
    // dynamic_cast also finds an interface that a component implements, so an unmarked T need not
    // derive from Component.
    for (auto& c : components_)
        if (auto* p = dynamic_cast<T*>(c.get()); p && !c->destroyRequested()) return p;
    return nullptr;
}
template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> r;
    for (auto& c : components_)
        if (auto* p = detail::AsKind<T>(c.get()); p && !c->destroyRequested()) r.push_back(p);
    return r;
}
template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    // The lambda returns false once something is found, which stops the walk. This object is tried
    // before its children, and a whole branch before the next sibling.
    detail::ForEachDescendant(transform_, includeInactive, [&](GameObject* g) {
        found = g->GetComponent<T>();
        return found == nullptr;
    });
    return found;
}
template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> r;
    // Returning true throughout keeps the walk going to the end. Objects whose destruction was
    // requested are left out by the walk, together with their subtrees.
    detail::ForEachDescendant(transform_, includeInactive, [&](GameObject* g) {
        for (auto& c : g->components_)
            if (auto* p = detail::AsKind<T>(c.get()); p && !c->destroyRequested()) r.push_back(p);
        return true;
    });
    return r;
}
// Starts at this object and climbs to the root, so the nearest match wins. Inactive objects count
// too.
template <class T> T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (auto* p = t->gameObject()->GetComponent<T>()) return p;
    return nullptr;
}

// These forward to the owning object, so they work only once attach has set gameObject_.
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const { return gameObject_->GetComponentsInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

// Scans the World's whole component list, so the cost grows with everything in it and not with the
// number of T. Without includeInactive the component must be enabled as well as on an active
// object.
template <class T> T* FindObjectOfType(bool includeInactive) {
    for (Component* c : detail::AllComponents()) {
        // alive() comes first, so a dead entry is passed over before its object is asked for.
        if (!c->alive() || c->destroyRequested()) continue;
        if (auto* p = dynamic_cast<T*>(c))
            if (includeInactive || (c->gameObject()->activeInHierarchy() && c->enabled())) return p;
    }
    return nullptr;
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> r;
    for (Component* c : detail::AllComponents()) {
        if (!c->alive() || c->destroyRequested()) continue;
        if (auto* p = dynamic_cast<T*>(c))
            if (includeInactive || (c->gameObject()->activeInHierarchy() && c->enabled())) r.push_back(p);
    }
    return r;
}

}  // namespace qv

/*
 * Builds objects, attaches components, and finds, messages and destroys them, all against the
 * lists of the single World. The World owns the objects and an object owns its components, while
 * the World's component list holds plain pointers beside them. Creation and attachment link
 * everything first and call Wake last, so woken code sees a complete object. Destruction is only
 * requested here; the World carries it out later, or at once for DestroyImmediate.
 */
#include "platform/engine/game_object.h"

#include <sstream>

#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace qv {

namespace detail {
GameObject* CreateObject(const std::string& name, Transform* parent, std::unique_ptr<Transform> tr) {
    return World::I().CreateObject(name, parent, std::move(tr));
}
const std::vector<Component*>& AllComponents() { return World::I().comps; }
Component* AttachComponent(GameObject* g, std::unique_ptr<Component> c) { return g->attach(std::move(c)); }
namespace {
// Returns false only when fn asked to stop, which ends the whole walk. A skipped object returns
// true: its subtree is left out but its siblings are still visited.
bool Walk(const Transform* x, bool includeInactive, const std::function<bool(GameObject*)>& fn) {
    GameObject* g = x->gameObject();
    if (g->destroyRequested()) return true;
    if (!includeInactive && !g->activeInHierarchy()) return true;
    if (!fn(g)) return false;
    for (auto* c : x->children())
        if (!Walk(c, includeInactive, fn)) return false;
    return true;
}
}  // namespace
void ForEachDescendant(const Transform* t, bool includeInactive, const std::function<bool(GameObject*)>& fn) {
    // Depth first, the object itself first; stops when fn returns false.
    Walk(t, includeInactive, fn);
}
}  // namespace detail

GameObject* World::CreateObject(const std::string& name, Transform* parent, std::unique_ptr<Transform> tr) {
    World& w = *this;
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* g = owned.get();
    g->name = name;
    // A child joins its parent's scene; only a root asks the World for the target scene.
    g->scene_ = parent ? parent->gameObject()->scene_ : w.TargetScene();
    w.objects.push_back(std::move(owned));
    tr->gameObject_ = g;
    tr->order_ = w.nextOrder++;
    g->transform_ = tr.get();
    g->components_.push_back(std::move(tr));
    w.comps.push_back(g->transform_);
    if (parent) {
        g->transform_->parent_ = parent;
        parent->children_.push_back(g->transform_);
        // A new object is itself active, so its parent's state alone decides.
        g->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    }
    w.Wake(g->transform_);
    return g;
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return detail::CreateObject(name, parent, std::make_unique<Transform>());
}
// Runs before the members are destroyed, so the object is already marked dead while its components
// go.
GameObject::~GameObject() { markDead(); }

Scene* GameObject::scene() const { return scene_; }

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    World::I().RefreshActive(this);
}

Component* GameObject::attach(std::unique_ptr<Component> c) {
    World& w = World::I();
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->order_ = w.nextOrder++;
    components_.push_back(std::move(c));
    w.comps.push_back(raw);
    w.Wake(raw);
    return raw;
}

void GameObject::SendMessage(const std::string& method, const MethodArg& arg, bool requireReceiver) const {
    // Receivers are gathered before the first call, because a called method may add or remove
    // components and so disturb components_. One destroyed by an earlier call is skipped.
    std::vector<Ref<Component>> targets;
    for (auto& c : components_)
        if (c->methodTable() && c->methodTable()->Has(method)) targets.emplace_back(c.get());
    if (targets.empty()) {
        if (requireReceiver) Log::Error("SendMessage " + method + " has no receiver on " + name);
        return;
    }
    for (auto& t : targets)
        if (t && !t->destroyRequested()) t->methodTable()->Call(t.get(), method, arg);
}
void GameObject::BroadcastMessage(const std::string& method, const MethodArg& arg) const {
    // Inactive objects are left out with their subtrees. SendMessage is called without
    // requireReceiver, so objects lacking the method log nothing.
    std::vector<Ref<GameObject>> all;
    detail::ForEachDescendant(transform_, false, [&](GameObject* g) { all.emplace_back(g); return true; });
    for (auto& g : all)
        if (g) g->SendMessage(method, arg);
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    World& w = World::I();
    if (nameOrPath.find('/') != std::string::npos) {
        // For "/Menu/Panel/Title" the root name is Menu, and Panel/Title is looked up below it.
        // Several roots may share a name, so a miss under one goes on to the next.
        std::string path = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
        auto slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (auto& g : w.objects) {
            if (g->transform_->parent() || g->name != rootName || g->destroyRequested()) continue;
            Transform* t = g->transform_->Find(slash == std::string::npos ? "" : path.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
        return nullptr;
    }
    // A bare name matches at any depth; with duplicates the first in the World's object list wins.
    for (auto& g : w.objects)
        if (g->name == nameOrPath && g->activeInHierarchy_ && !g->destroyRequested()) return g.get();
    return nullptr;
}
GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (auto& g : World::I().objects)
        if (g->tag == tag && g->activeInHierarchy_ && !g->destroyRequested()) return g.get();
    return nullptr;
}
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> r;
    for (auto& g : World::I().objects)
        if (g->tag == tag && g->activeInHierarchy_ && !g->destroyRequested()) r.push_back(g.get());
    return r;
}

void Destroy(Object* obj, float delay) {
    if (!obj) return;
    if (delay > 0) {
        // Stores the object's life() rather than the pointer, with a due time on the scaled clock:
        // at scaled time 10 a delay of 2 falls due at 12, and a timeScale of 0 holds it off.
        World::I().delayedDestroys.push_back({obj->life(), Time::scaledTimeD + delay});
        return;
    }
    World::I().RequestDestroy(obj);
}
void DestroyImmediate(Object* obj) {
    if (!obj) return;
    World& w = World::I();
    w.RequestDestroy(obj);
    w.ProcessDestroys();
}
void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    World& w = World::I();
    // The whole tree moves from its root, even when obj is a child deep inside it, so the tree is
    // not split between scenes.
    Transform* root = obj->transform()->root();
    if (!w.keptScene) {
        w.keptScene = std::make_unique<Scene>();
        w.keptScene->name = "DontDestroyOnLoad";
        w.keptScene->isLoaded = true;
    }
    std::function<void(Transform*)> setScene = [&](Transform* t) {
        t->gameObject()->scene_ = w.keptScene.get();
        for (auto* c : t->children()) setScene(c);
    };
    setScene(root);
}

}  // namespace qv

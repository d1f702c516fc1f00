/*
 * Keeps templates as builder functions by path and turns a template or a live object into a new
 * object tree. A template runs its builder on an empty root, while a live object goes through
 * CloneTree, which copies the transform, components and children recursively. Each Instantiate
 * that gets a non-null source does its work between BeginBuild and EndBuild, and the forms with a
 * position place the root before the build closes.
 */
#include "platform/engine/resources.h"

#include <map>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace qv {
namespace {
// Created on first use, so Register also works from static initialisers in other files. Map nodes
// don't move, so a pointer from Load stays valid as more templates are added; registering a path
// again replaces the contents behind it.
std::map<std::string, Prefab>& Registry() {
    static std::map<std::string, Prefab> r;
    return r;
}

GameObject* CloneTree(const GameObject* src, Transform* parent, bool isRoot) {
    const Transform* st = src->transform();
    std::unique_ptr<Transform> tr;
    // The stored cloner copies the transform as its real type; the plain copy in the other branch
    // makes just a Transform. The cast follows from the cloner returning a more general pointer.
    if (st->cloner_) tr.reset(static_cast<Transform*>(st->cloner_(*st).release()));
    else tr = std::make_unique<Transform>(*st);
    // The cloner is handed on so that the clone can itself be cloned.
    tr->cloner_ = st->cloner_;
    GameObject* g = detail::CreateObject(isRoot ? src->name + "(Clone)" : src->name, parent, std::move(tr));
    g->tag = src->tag;
    g->layer = src->layer;
    for (auto& c : src->components()) {
        // The transform is in the component list too but was already copied above.
        if (c.get() == st || c->destroyRequested()) continue;
        if (!c->cloner_) {
            Log::Warning("Instantiate: a component of " + src->name + " cannot be copied; left out");
            continue;
        }
        auto copy = c->cloner_(*c);
        copy->cloner_ = c->cloner_;
        // attach is private to GameObject; AddComponent-like path through a friend helper.
        detail::AttachComponent(g, std::move(copy));
    }
    for (auto* ch : st->children())
        if (!ch->gameObject()->destroyRequested()) CloneTree(ch->gameObject(), g->transform(), false);
    // Done last, once the components and children are in place. Only the object's own flag is
    // copied, not the state it gets from its parents.
    if (!src->activeSelf()) g->SetActive(false);
    return g;
}
}  // namespace

void Resources::Register(const std::string& path, std::function<void(GameObject&)> build) {
    // "Prefabs/ConfirmExitWindow" gets the name "ConfirmExitWindow"; a path with no slash is used
    // whole.
    auto slash = path.find_last_of('/');
    Registry()[path] = Prefab{path, slash == std::string::npos ? path : path.substr(slash + 1), std::move(build)};
}
const Prefab* Resources::Load(const std::string& path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? nullptr : &it->second;
}
std::vector<std::string> Resources::Paths() {
    std::vector<std::string> out;
    for (const auto& [path, prefab] : Registry()) out.push_back(path);
    return out;
}

bool Resources::Has(const std::string& path) { return Registry().count(path) > 0; }

GameObject* Instantiate(const Prefab* prefab, Transform* parent) {
    if (!prefab) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    World& w = World::I();
    w.BeginBuild();
    GameObject* g = GameObject::Create(prefab->name, parent);
    prefab->build(*g);
    // The builder runs under the plain name, and a name it sets on the root is overwritten here.
    g->name = prefab->name + "(Clone)";
    w.EndBuild();
    return g;
}
GameObject* Instantiate(const Prefab* prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    // The shorter overload logs the null and returns null.
    if (!prefab) return Instantiate(prefab, parent);
    World& w = World::I();
    // Builds nest: the inner Instantiate opens and closes its own, and this outer one stays open
    // until the position and rotation are set.
    w.BeginBuild();
    GameObject* g = Instantiate(prefab, parent);
    g->transform()->SetPosition(position);
    g->transform()->SetRotation(rotation);
    w.EndBuild();
    return g;
}
GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    World& w = World::I();
    w.BeginBuild();
    GameObject* g = CloneTree(original, parent, true);
    if (!parent) g->transform()->SetPosition(original->transform()->position());
    w.EndBuild();
    return g;
}
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!original) return Instantiate(original, parent);
    World& w = World::I();
    w.BeginBuild();
    GameObject* g = CloneTree(original, parent, true);
    g->transform()->SetPosition(position);
    g->transform()->SetRotation(rotation);
    w.EndBuild();
    return g;
}

}  // namespace qv

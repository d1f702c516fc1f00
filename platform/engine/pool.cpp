/*
 * Recycles game objects by template. Spawn first asks take for a free instance stored under the
 * same template pointer and instantiates one only when there is none; both ways the object is
 * listed in spawned_. Despawn passes it to store at once, or parks it in pending_ until Update
 * finds it due, and store moves it to the free list. A map shared by the pools lets PoolManager
 * find them by name.
 */
#include "platform/engine/pool.h"

#include <map>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace qv {
namespace {
std::map<std::string, Ref<SpawnPool>>& Named() {
    static std::map<std::string, Ref<SpawnPool>> m;
    return m;
}
}  // namespace

void SpawnPool::Awake() {
    if (poolName.empty()) poolName = gameObject()->name;
    // A later pool of the same name takes over the entry.
    Named()[poolName] = Ref<SpawnPool>(this);
}
void SpawnPool::OnDestroy() {
    auto it = Named().find(poolName);
    // The entry may belong to a newer pool of the same name by now, so it goes only if it still
    // refers to this one.
    if (it != Named().end() && it->second.get() == this) Named().erase(it);
}

GameObject* SpawnPool::take(const void* key, Vector3 pos, Quaternion rot, Transform* parent) {
    auto& list = free_[key];
    while (!list.empty()) {
        Ref<GameObject> g = list.back();
        list.pop_back();
        // The free list holds weak handles, so an instance destroyed while pooled reads as null
        // here; it is dropped and the next one tried.
        if (!g || g->destroyRequested()) continue;
        // Parent, position and rotation are set while the object is still inactive, so whatever
        // activation triggers already sees the new place.
        g->transform()->SetParent(parent ? parent : transform(), false);
        g->transform()->SetPosition(pos);
        g->transform()->SetRotation(rot);
        spawned_.push_back({g, key});
        g->SetActive(true);
        return g.get();
    }
    return nullptr;
}

GameObject* SpawnPool::Spawn(const std::string& path, Vector3 pos, Quaternion rot, Transform* parent) {
    const Prefab* p = Resources::Load(path);
    if (!p) {
        Log::Error(poolName + ": no template at " + path);
        return nullptr;
    }
    return Spawn(p, pos, rot, parent);
}
GameObject* SpawnPool::Spawn(const Prefab* prefab, Vector3 pos, Quaternion rot, Transform* parent) {
    if (!prefab) return nullptr;
    if (auto* g = take(prefab, pos, rot, parent)) return g;
    GameObject* g = Instantiate(prefab, pos, rot, parent ? parent : transform());
    spawned_.push_back({Ref<GameObject>(g), prefab});
    return g;
}
GameObject* SpawnPool::Spawn(const GameObject* original, Vector3 pos, Quaternion rot, Transform* parent) {
    if (!original) return nullptr;
    if (auto* g = take(original, pos, rot, parent)) return g;
    GameObject* g = Instantiate(original, pos, rot, parent ? parent : transform());
    // A clone copies the original's inactive state, so it is switched on here to let a hidden
    // template yield active instances.
    g->SetActive(true);
    spawned_.push_back({Ref<GameObject>(g), original});
    return g;
}

// Finds the object's entry to learn which template it came from. An object not in spawned_ matches
// nothing and is left alone.
void SpawnPool::store(GameObject* g) {
    for (size_t i = 0; i < spawned_.size(); ++i)
        if (spawned_[i].obj.get() == g) {
            // The key is read before the erase, which destroys or shifts the entry it sits in.
            const void* key = spawned_[i].key;
            spawned_.erase(spawned_.begin() + long(i));
            g->SetActive(false);
            g->transform()->SetParent(transform(), false);
            free_[key].push_back(Ref<GameObject>(g));
            return;
        }
}

void SpawnPool::Despawn(GameObject* obj, float delay) {
    if (!obj || !IsSpawned(obj)) {
        if (obj) Log::Warning(poolName + ": " + obj->name + " was not spawned by this pool");
        return;
    }
    // The due time is in scaled time, so the delay stands still while the game is paused at
    // timeScale 0. Until then the object stays in spawned_ and still counts as spawned.
    if (delay > 0) pending_.push_back({Ref<GameObject>(obj), Time::scaledTimeD + delay});
    else store(obj);
}
bool SpawnPool::IsSpawned(const GameObject* obj) const {
    for (auto& e : spawned_)
        if (e.obj.get() == obj) return true;
    return false;
}
int SpawnPool::spawnedCount() const {
    int n = 0;
    // Entries of destroyed objects remain in the list but read as null, so they add 0.
    for (auto& e : spawned_) n += bool(e.obj);
    return n;
}
int SpawnPool::pooledCount() const {
    int n = 0;
    for (auto& [k, v] : free_)
        for (auto& g : v) n += bool(g);
    return n;
}
void SpawnPool::Update() {
    if (pending_.empty()) return;
    for (size_t i = 0; i < pending_.size();) {
        // The small slack lets a due time that rounding left just above the clock still count in
        // this frame.
        if (Time::scaledTimeD + 1e-6 >= pending_[i].due) {
            Ref<GameObject> g = pending_[i].obj;
            // The next entry slides into position i, so the index moves on only in the other
            // branch.
            pending_.erase(pending_.begin() + long(i));
            if (g) store(g.get());
        } else {
            ++i;
        }
    }
}

SpawnPool* PoolManager::Pools(const std::string& name) {
    auto it = Named().find(name);
    if (it == Named().end() || !it->second) {
        Log::Error("PoolManager: no pool named " + name);
        return nullptr;
    }
    return it->second.get();
}
SpawnPool* PoolManager::CreatePool(const std::string& name) {
    GameObject* g = GameObject::Create(name);
    auto* p = g->AddComponent<SpawnPool>();
    // When Awake has already run, it copied the object's name into poolName and registered the
    // pool, so this block is skipped.
    if (p->poolName != name) {  // woken later inside a build: register now
        p->poolName = name;
        Named()[name] = Ref<SpawnPool>(p);
    }
    return p;
}

}  // namespace qv

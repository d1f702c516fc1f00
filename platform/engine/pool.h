#pragma once
// Named object pools ("sfxPool", "UIObjPool"): spawn a template's instance at a position and
// rotation, return it now or after a delay. A pool is a component of its scene's object.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/resources.h"

namespace qv {

class SpawnPool : public Component {
public:
    std::string poolName;

    void Awake() override;
    void OnDestroy() override;
    GameObject* Spawn(const std::string& prefabPath, Vector3 pos, Quaternion rot = {}, Transform* parent = nullptr);
    GameObject* Spawn(const Prefab* prefab, Vector3 pos, Quaternion rot = {}, Transform* parent = nullptr);
    GameObject* Spawn(const GameObject* original, Vector3 pos, Quaternion rot = {}, Transform* parent = nullptr);
    void Despawn(GameObject* obj, float delay = 0);
    bool IsSpawned(const GameObject* obj) const;
    int spawnedCount() const;
    int pooledCount() const;
    void Update() override;

private:
    struct Entry { Ref<GameObject> obj; const void* key; };
    struct Pending { Ref<GameObject> obj; double due; };
    GameObject* take(const void* key, Vector3 pos, Quaternion rot, Transform* parent);
    void store(GameObject* g);
    std::vector<Entry> spawned_;
    std::unordered_map<const void*, std::vector<Ref<GameObject>>> free_;
    std::vector<Pending> pending_;
};

class PoolManager {
public:
    // The pool of that name in the loaded scenes, or null (logged).
    static SpawnPool* Pools(const std::string& name);
    // Makes a pool object of that name in the current scene.
    static SpawnPool* CreatePool(const std::string& name);
};

}  // namespace qv

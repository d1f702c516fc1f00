/*
 * Keeps a map from name to live red dot and creates or destroys the dots on request. Instance
 * finds the manager or builds one, and Awake and OnDestroy keep the static reference in step with
 * it. Adding and removing both go by name, and an entry whose dot has died counts as absent.
 */
#include "menu/widgets/red_point_pool_manager.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

using namespace qv;

void RedPointCtr::Destroy() { qv::Destroy(gameObject()); }

RedPointPoolManager* RedPointPoolManager::Instance() {
    // A manager marked for destruction still resolves, so it is rejected here and a new one is
    // made.
    if (RedPointPoolManager* live = _instance.get(); live && !live->gameObject()->destroyRequested()) return live;
    if (const Prefab* prefab = Resources::Load(kTemplatePath)) {
        GameObject* made = Instantiate(prefab);
        if (auto* m = made->GetComponent<RedPointPoolManager>()) {
            _instance = m;
            return m;
        }
        Log::Error("template " + kTemplatePath + " has no RedPointPoolManager");
        qv::Destroy(made);
    } else {
        Log::Error("no template " + kTemplatePath);
    }
    auto* m = GameObject::Create(kTemplatePath)->AddComponent<RedPointPoolManager>();
    _instance = m;
    return m;
}

void RedPointPoolManager::Awake() { _instance = this; }

void RedPointPoolManager::OnDestroy() {
    // Cleared only if it still names this object; a replacement may have registered before the old
    // manager is destroyed.
    if (_instance.get() == this) _instance.reset();
}

bool RedPointPoolManager::Has(const std::string& name) const {
    auto it = redPointCtrs.find(name);
    // The reference is tested as well as the key, so a dot destroyed along with its parent can be
    // added again under the same name.
    return it != redPointCtrs.end() && it->second;
}

void RedPointPoolManager::AddRedPointInList(const std::string& name, Transform* parent) {
    if (Has(name)) return;
    const Prefab* prefab = Resources::Load(kDotFolder + name);
    if (!prefab) {
        Log::Error("no red dot template " + kDotFolder + name);
        return;
    }
    GameObject* dot = Instantiate(prefab, parent);
    RedPointCtr* ctr = dot->GetComponent<RedPointCtr>();
    // The map stores controllers, so a template without one gets it here.
    if (!ctr) ctr = dot->AddComponent<RedPointCtr>();
    redPointCtrs[name] = ctr;
}

void RedPointPoolManager::RemoveRedPointFromList(const std::string& name) {
    auto it = redPointCtrs.find(name);
    if (it == redPointCtrs.end()) {
        Log::Info("场景中没有这个红点");
        return;
    }
    if (RedPointCtr* ctr = it->second.get()) ctr->Destroy();
    // The entry goes even when its dot was already destroyed.
    redPointCtrs.erase(it);
}

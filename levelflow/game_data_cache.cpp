/*
 * Ties the shared star results to one menu scene: they are dropped on arrival, and again on
 * destruction if this object is still the Instance.
 */
#include "levelflow/game_data_cache.h"

#include "platform/engine/game_object.h"

void GameDataCache::Awake() {
    Instance = this;
    LevelResult.reset();
    if (!skillPanel) {
        if (qv::GameObject* canvas = qv::GameObject::Find("Canvas"))
            if (qv::Transform* t = canvas->transform()->Find("selectSkillPanel")) skillPanel = t->gameObject();
    }
}

void GameDataCache::OnDestroy() {
    if (Instance.get() == this) LevelResult.reset();
}

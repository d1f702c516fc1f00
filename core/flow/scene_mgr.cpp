/*
 * Loads the loading scene, on request or at start when loadOnStart is set.
 */
#include "core/flow/scene_mgr.h"

#include "platform/engine/scene.h"

using namespace qv;

void SceneMgr::StartLoadingScene() { SceneManager::LoadScene(kLoadingScene); }

void SceneMgr::Start() {
    if (loadOnStart) StartLoadingScene();
}

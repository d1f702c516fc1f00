#include "scenes/scenes.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace qv::scenes {

void RegisterAll() {
    // The first scene only leads on; its content grows with the game.
    SceneManager::Register(0, "qv0_start", [](Scene&) { GameObject::Create("Main Camera"); });
}

}  // namespace qv::scenes

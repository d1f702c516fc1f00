#include "scenes/scenes.h"

#include "core/game_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "scenes/flow/flow_scenes.h"
#include "scenes/menu/choose_level_scene.h"
#include "scenes/templates/confirm_exit_window_template.h"
#include "scenes/templates/game_context_template.h"

namespace qv::scenes {

void RegisterAll() {
    RegisterGameContextTemplate();
    RegisterConfirmExitWindowTemplates();

    RegisterFlowScenes();
    RegisterChooseLevelScene();

    // Until the loading scenes exist, the first scene brings the context up once it is
    // built (outside the build, so the context is set up before the call returns).
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        SceneManager::AddSceneLoaded([](Scene& s, LoadSceneMode) {
            if (s.buildIndex == 0) GameContext::Instance();
        });
    }
}

}  // namespace qv::scenes

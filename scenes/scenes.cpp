#include "scenes/scenes.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "scenes/battle/battle_scene.h"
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
    RegisterBattleScene();
}

}  // namespace qv::scenes

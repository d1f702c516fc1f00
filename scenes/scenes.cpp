/*
 * Wires the program together in three steps: the service implementations, then the object
 * templates, then the scenes. The order puts the services in place before anything is registered
 * that may ask for them.
 */
#include "scenes/scenes.h"

#include "menu/menu_services_impl.h"
#include "quests/quest_services_impl.h"
#include "quests/tutorial/tutorial_manager.h"
#include "store/store_services_impl.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "scenes/battle/battle_scene.h"
#include "scenes/flow/comic_scene.h"
#include "scenes/flow/flow_scenes.h"
#include "scenes/menu/choose_level_scene.h"
#include "scenes/templates/confirm_exit_window_template.h"
#include "scenes/templates/game_context_template.h"
#include "scenes/templates/shared_widgets_templates.h"

namespace qv::scenes {

void RegisterAll() {
    // The upper subsystems answer the lower ones through their registered services.
    InstallMenuServices();
    InstallStoreServices();
    InstallQuestServices();
    InstallTutorialServices();

    // The confirm-exit and shared-widget calls only file build functions under resource paths; no
    // window or toast is created at this point.
    RegisterGameContextTemplate();
    RegisterConfirmExitWindowTemplates();
    RegisterSharedWidgetTemplates();

    RegisterFlowScenes();
    RegisterComicScene();
    RegisterChooseLevelScene();
    RegisterBattleScene();
}

}  // namespace qv::scenes

/*
 * Loads the battle in the background, held back until a tap records the story as watched and
 * releases it.
 */
#include "scenes/flow/opening_story_stand_in.h"

#include "core/flow/loading_controller.h"
#include "platform/engine/scene.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"

using namespace qv;

void OpeningStoryStandIn::Start() {
    battle_ = SceneManager::LoadSceneAsync(kBattleScene);
    if (battle_) battle_->allowSceneActivation = false;
}

void OpeningStoryStandIn::Update() {
    // Ignores taps if no load started, and after the first.
    if (!battle_ || battle_->allowSceneActivation || !Input::GetMouseButtonDown(0)) return;
    PlayerPrefs::SetInt(LoadingController::kWatchedPlotKey, 1);
    battle_->allowSceneActivation = true;
}

#pragma once
// The loading screen of scene 5, "qv5_BackFromGameLoading": back from a battle to the main menu.
#include "core/flow/enter_game_loading.h"

class BackFromGameLoading : public TimedLoadingScreen {
public:
    static constexpr int kMenuScene = 2;
    BackFromGameLoading() : TimedLoadingScreen(kMenuScene) {}
};

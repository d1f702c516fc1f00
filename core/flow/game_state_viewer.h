#pragma once
// The battle-state flag that the back key, the new-enemy notice and the end panels read.
#include "core/util/zarn_singleton.h"

enum class GameState { None = 0, Gaming = 1, Clearing = 2, WaitingBack2MainMenu = 3 };

class GameStateViewer : public ZarnSingleton::Singleton<GameStateViewer> {
public:
    GameState gameState = GameState::None;
};

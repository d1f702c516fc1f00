#include "core/context/game_context.h"

void GameContext::OnComboFinished(int combo) {
    achievementProfiles.comboTimes += combo;
    SaveAchievementProfiles();
}

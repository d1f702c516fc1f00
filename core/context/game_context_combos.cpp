/*
 * Counts finished combos and upgrades for the achievements; the combo path saves at once, the
 * upgrade path just logs.
 */
#include "core/context/game_context.h"

#include <string>

#include "platform/engine/log.h"

void GameContext::OnComboFinished(int combo) {
    achievementProfiles.comboTimes += combo;
    SaveAchievementProfiles();
}

void GameContext::OnUpgraded() {
    ++achievementProfiles.upGradeTimes;
    qv::Log::Info("成就记录更新：总计升级 " + std::to_string(achievementProfiles.upGradeTimes));
}

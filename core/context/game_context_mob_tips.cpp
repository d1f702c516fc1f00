/*
 * Remembers per mob id, in the preferences, whether its tip was shown; the first encounter marks
 * the id and publishes it through mobTipsFlag.
 */
#include "core/context/game_context.h"
#include "platform/prefs/player_prefs.h"

using namespace qv;

bool GameContext::IsMobTipsShowed(int mobid) { return PlayerPrefs::GetInt(MOB_TIPS + std::to_string(mobid), 0) != 0; }

void GameContext::SetMobTipsShowed(int mobid) { PlayerPrefs::SetInt(MOB_TIPS + std::to_string(mobid), 1); }

void GameContext::UpdateMobEnterTips(int mobid) {
    if (IsMobTipsShowed(mobid)) return;
    SetMobTipsShowed(mobid);
    mobTipsFlag = mobid;
}

/*
 * Counts entries in one integer preference that reads as 0 until first written; an increase reads
 * it, adds one, writes it back and returns the new count.
 */
#include "core/levels/highest_level_tracker.h"

#include "core/context/game_context_levels.h"
#include "platform/prefs/player_prefs.h"

using qv::PlayerPrefs;

int HighestLevelTracker::GetHighestLevelEnteredTimes() { return PlayerPrefs::GetInt(HIGHEST_LEVEL_EVER_ENTERED_KEY, 0); }

int HighestLevelTracker::IncreaseEnteredTimes() {
    int times = GetHighestLevelEnteredTimes() + 1;
    PlayerPrefs::SetInt(HIGHEST_LEVEL_EVER_ENTERED_KEY, times);
    return times;
}

void HighestLevelTracker::ResetHighestLevelEnteredTimes() { PlayerPrefs::SetInt(HIGHEST_LEVEL_EVER_ENTERED_KEY, 0); }

#pragma once
// How many times the current frontier level has been entered: the plain preference
// "HIGHEST_LEVEL_EVER_ENTERED". The battle counts an entry when the played level is the
// frontier; passing the frontier resets it.
class HighestLevelTracker {
public:
    static int GetHighestLevelEnteredTimes();
    static int IncreaseEnteredTimes();
    static void ResetHighestLevelEnteredTimes();
};

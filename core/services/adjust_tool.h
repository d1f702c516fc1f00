#pragma once
// Attribution events. Each event's token is a setting ("attribution.<name>").
#include <string>

class AdjustTool {
public:
    // The passed level's event, for the levels that have one (5, 10, 13, 15, 20, ... 100).
    static void OnLevelPassed(int levelIndex);
    static void OnDay2Login();
    static void OnDay3Login();
    // The event of a named token setting; logged and dropped when the setting is missing.
    static void TrackEvent(const std::string& tokenName);
};

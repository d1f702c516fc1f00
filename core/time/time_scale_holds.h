#pragma once
// The one place that stops and restarts the game's time. Every window that freezes the battle
// (pause, the new-enemy notice, the chest window, the purchase windows) takes a hold while it
// is open and lets go when it closes; the time runs again only once no hold is left, so one
// window closing never restarts a battle another window still holds.
#include <string>
#include <vector>

class TimeScaleHolds {
public:
    // Stops the time for holder; taking a second hold with the same holder changes nothing.
    static void Hold(const void* holder, const std::string& label = {});
    // Lets go of holder's hold; the time runs again when it was the last one.
    static void Release(const void* holder);
    static bool Holds(const void* holder);
    static int Count();
    // Every hold ends (a scene is left for another): the time runs.
    static void ReleaseAll();

private:
    static void Apply();
    struct Entry {
        const void* holder;
        std::string label;
    };
    static inline std::vector<Entry> holds_;
};

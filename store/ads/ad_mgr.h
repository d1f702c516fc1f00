#pragma once
// Advert rewards and the readiness rules behind them. Each reward is paid by the advert
// manager when a rewarded advert of its placement pays, once, and saved in the step that
// pays it.
#include <functional>
#include <string>

// One-shot actions parked by the windows that show advert buttons; each runs once and is
// cleared.
struct UIActions {
    static inline std::function<void()> CloseADButton;
    static inline std::function<void()> WatchedDailyCoinAD;
    // Runs and clears the slot.
    static void RunOnce(std::function<void()>& slot);
};

class AdMgr {
public:
    // Plain preference: stone adverts counted today.
    static inline const std::string AD_STONE_ACCUMULATOR = "AdStoneAccumulator";
    static constexpr int kReviveHp = 40;

    static void ResetStoneRecord();
    // The chapter's advert gold (the context's AdGoldReward at the played level's chapter).
    static int GetADGoldAmount();
    // The battle's result allows the third-star advert: the level's stored stars are not
    // three, the kill target was met and the hit-point condition was not.
    static bool IsStarAdLogicReady();
    // The rewards. Each returns false (and pays nothing) when what it pays for is gone: no
    // won battle on the win panel, no fallen hero.
    static bool PayGold();
    static bool PayStar();
    static bool PayRevive();
};

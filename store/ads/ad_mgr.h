#pragma once
// Advert rewards and the readiness rules behind them.
#include <string>

class AdMgr {
public:
    // Plain preference: stone adverts counted today.
    static inline const std::string AD_STONE_ACCUMULATOR = "AdStoneAccumulator";

    static void ResetStoneRecord();
};

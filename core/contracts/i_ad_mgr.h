#pragma once
// The advert manager's operations, as the rest of the game sees them. The store makes the
// manager; the unit ids are settings every advert caller shares.
#include <functional>
#include <string>

#include "core/time/game_time.h"

class IAdMgr {
public:
    virtual ~IAdMgr() = default;
    // A rewarded video is loaded and can be shown.
    virtual bool IsRewardBasedVideoLoaded() = 0;
    // An interstitial may be shown now (loaded, and adverts not removed).
    virtual bool IsInterstitialAdAvailable() { return false; }
    // Shows the interstitial; callers test IsInterstitialAdAvailable first.
    virtual void PlayInterstitialAd() {}

    // The rewarded and interstitial unit ids ("advert.rewarded_unit",
    // "advert.interstitial_unit"); empty when the settings have none.
    static std::string RewardedUnitId();
    static std::string InterstitialUnitId();

    // The stone window's advert. Ready: loaded, switched on and past its cool-down. The
    // cool-down's time left (zero when none); it starts only when an advert has paid. Played
    // for one stone kind (0 damage, 1 hit-point, 2 effect stones): paid(kind, count) runs once
    // when the advert's reward arrives, even after the window that asked has closed, and
    // never for an advert that was refused or left early.
    virtual bool IsStoneAdReady() { return false; }
    virtual TimeSpan GetStoneTimeSpan() { return {}; }
    virtual void PlayStoneAd(int stoneKind, std::function<void(int stoneKind, int count)> paid) {}
};

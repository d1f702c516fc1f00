#pragma once
// The advert manager's operations, as the rest of the game sees them. The store makes the
// manager; the unit ids are settings every advert caller shares. What a rewarded advert pays
// is the store's business: a caller only asks whether its placement is ready and plays it,
// and the store pays once when the advert's reward arrives.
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

    // The rewarded advert for a free battle charge. done runs exactly once: true when the
    // advert paid its reward, false when it could not be shown or was left early. Without an
    // advert manager nothing is shown and done(false) comes at once.
    virtual void PlayGetFreeSkill_Ads(std::function<void(bool rewarded)> done) {
        if (done) done(false);
    }
    // The win panel's gold advert: ready, its amount (the chapter's advert gold), played.
    virtual bool IsGoldAdReady() { return false; }
    virtual int GetADGoldAmount() { return 0; }
    virtual void PlayGainGoldAd() {}
    // The win panel's missing-third-star advert.
    virtual bool IsStarAdReady() { return false; }
    virtual void PlayGainStarAd() {}
    // The revive advert (40 hit points when it pays).
    virtual bool IsReviveAdReady() { return false; }
    virtual void SubscribeReviveAd() {}
    // An advert covers the screen now.
    virtual bool AdvertShowing() { return false; }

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

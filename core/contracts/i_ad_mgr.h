#pragma once
// The advert manager's operations, as the rest of the game sees them. The store makes the
// manager; the unit ids are settings every advert caller shares.
#include <functional>
#include <string>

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

    // The rewarded and interstitial unit ids ("advert.rewarded_unit",
    // "advert.interstitial_unit"); empty when the settings have none.
    static std::string RewardedUnitId();
    static std::string InterstitialUnitId();
};

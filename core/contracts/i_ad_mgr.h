#pragma once
// The advert manager's operations, as the rest of the game sees them.
class IAdMgr {
public:
    virtual ~IAdMgr() = default;
    // A rewarded video is loaded and can be shown.
    virtual bool IsRewardBasedVideoLoaded() = 0;
    // An interstitial may be shown now (loaded, and adverts not removed).
    virtual bool IsInterstitialAdAvailable() { return false; }
    // Shows the interstitial; callers test IsInterstitialAdAvailable first.
    virtual void PlayInterstitialAd() {}
};

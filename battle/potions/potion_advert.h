#pragma once
// The potion advert as the potion drinker sees it. The advert layer may install its own
// readiness test and player (its IsPotionAdReady and PlayPotionAd) and then reports the
// outcome through PotionEffectCtrl::OnAdRewarded / OnAdClosed. Until it does, the rewarded
// unit of the advert service is asked and listened to directly.
#include <functional>

struct PotionAdvert {
    static inline std::function<bool()> isReady;
    static inline std::function<void()> play;

    // The remote switch "potion_ad_enable" is on and a rewarded advert is loaded.
    static bool IsReady();
    // Shows the advert. Without an installed player the outcome comes back through the three
    // callbacks (each at most once; failed when the service could not show it).
    static void Play(std::function<void()> onRewarded, std::function<void()> onClosed,
                     std::function<void()> onFailed);
    // An advert covers the screen.
    static bool Showing();
    // Drops the listeners of an advert whose outcome is no longer wanted.
    static void StopListening();
};

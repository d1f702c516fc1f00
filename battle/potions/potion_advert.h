#pragma once
// The potion advert as the potion drinker sees it: the context's advert manager says whether
// a rewarded advert is loaded, and the rewarded unit of the advert service is shown and
// listened to directly, so the outcome comes back to the drinker that asked.
#include <functional>

struct PotionAdvert {
    // The remote switch "potion_ad_enable" is on and a rewarded advert is loaded.
    static bool IsReady();
    // Shows the advert. The outcome comes back through the three
    // callbacks (each at most once; failed when the service could not show it).
    static void Play(std::function<void()> onRewarded, std::function<void()> onClosed,
                     std::function<void()> onFailed);
    // An advert covers the screen.
    static bool Showing();
    // Drops the listeners of an advert whose outcome is no longer wanted.
    static void StopListening();
};

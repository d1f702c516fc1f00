#pragma once
// The potion advert as the potion drinker sees it, through the context's advert manager; the
// outcome comes back to the drinker that asked, once.
#include <functional>

struct PotionAdvert {
    // The manager's potion placement is ready (its remote switch on, an advert loaded).
    static bool IsReady();
    // Plays the potion placement. The outcome comes back once: onRewarded when it paid,
    // onClosed when it did not (refused, left early, never answered); onFailed only when
    // there is no advert manager at all.
    static void Play(std::function<void()> onRewarded, std::function<void()> onClosed,
                     std::function<void()> onFailed);
    // An advert covers the screen.
    static bool Showing();
    // Drops the listeners of an advert whose outcome is no longer wanted.
    static void StopListening();
};

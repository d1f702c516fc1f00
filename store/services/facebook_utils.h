#pragma once
// The social network: the follow-our-page reward check.
#include <cstdint>

#include "platform/engine/clock.h"

class FacebookUtils {
public:
    // When the player opened the social page for the follow reward; the largest date while
    // no check runs.
    static inline qv::DateTime followCheckStart{INT64_MAX};

    // Starts the follow check now (the player is sent to the page).
    static void StartFollowCheck();
    // More than 3 seconds since the page was opened, and the check not ended.
    static bool IsCheckFollowSucceed();
    // Credits the follow reward to the profile; nothing is saved.
    static void OnFacebookRewarded(int gold);
    static void TerminateFacebookFollowCheck();
};

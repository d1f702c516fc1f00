#pragma once
// The social network: login and the follow-our-page reward check, and their one-time gold.
#include <cstdint>
#include <string>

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
    // Pays a social reward: credits the gold, reports it with its reason (the follow or the
    // login reward, never a purchase), saves all records and shows it in the reward pop-up.
    static void OnFacebookRewarded(int gold, const std::string& reason);
    // The social login through the host; its answer comes as GameContext::OnFacebookLoggedIn.
    static void LoginFacebook();
    static bool IsFacebookLoggedIn();
    static void LogOutFaceBook();
    static void TerminateFacebookFollowCheck();
    // Opens the game's social page (the setting "pages.social_page") through the host and
    // starts the follow check; an address that is not a web page is refused.
    static void FollowUsInFacebook();
    // The host's share dialog.
    static void ShareToFacebook();
    // Only http and https addresses without control characters or spaces are opened.
    static bool IsWebAddress(const std::string& url);
};

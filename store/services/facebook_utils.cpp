/*
 * Sends the player to the social network through the host and pays gold for it. FollowUsInFacebook
 * checks the configured address, stamps followCheckStart and opens the page; IsCheckFollowSucceed
 * then judges by elapsed time alone, until TerminateFacebookFollowCheck puts the stamp back to its
 * idle value. OnFacebookRewarded tests neither the follow nor the login, so its caller decides
 * when a reward is due.
 */
#include "store/services/facebook_utils.h"

#include "core/records/balance.h"

#include <cstdint>

#include "core/context/game_context.h"
#include "platform/engine/log.h"
#include "core/services/fire_base_log.h"
#include "menu/widgets/awards_for_player.h"
#include "platform/host/host.h"
#include "platform/host/host_names.h"
#include "platform/host/settings.h"
#include "store/player_purchase.h"

using namespace qv;

namespace {
constexpr double kFollowSeconds = 3;
}

void FacebookUtils::StartFollowCheck() { followCheckStart = Clock::Now(); }

bool FacebookUtils::IsCheckFollowSucceed() {
    // The idle value must be caught before the subtraction, since it is a marker and not a real
    // moment.
    if (followCheckStart.ticks == INT64_MAX) return false;
    return Clock::Now().SecondsSince(followCheckStart) > kFollowSeconds;
}

void FacebookUtils::OnFacebookRewarded(int gold, const std::string& reason) {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    UserProfiles& p = gc->userProfiles;
    // Without a context the method has already returned, so nothing is paid, logged or shown.
    Credit(p.gold, gold);
    Log::Info("social reward (" + reason + "): " + std::to_string(gold) + " gold");
    FireBaseLog::LogResourceEvent(FireBaseLog::GET_GOLD, "level_" + std::to_string(p.curLevelIndex), "gold", reason,
                                  gold);
    // Saved in the step that pays it, with the caller's paid flag; the pop-up only shows it.
    gc->SaveAll();
    AwardsForPlayer award;
    award.Add(AwardsForPlayer::AwardItem::coin, gold);
    PlayerPurchase::ShowDetail(award);
}

void FacebookUtils::LoginFacebook() {
    GameContext::socialLoginAsked = true;
    Host& host = Host::Get();
    host.Call(host.CurrentActivity(), host::kLoginFacebook);
}

bool FacebookUtils::IsFacebookLoggedIn() {
    Host& host = Host::Get();
    return HostBool(host.Call(host.CurrentActivity(), host::kIsFacebookLoggedIn)).value_or(false);
}

void FacebookUtils::LogOutFaceBook() {
    Host& host = Host::Get();
    host.Call(host.CurrentActivity(), host::kLogOutFaceBook);
}

void FacebookUtils::TerminateFacebookFollowCheck() { followCheckStart = DateTime{INT64_MAX}; }

bool FacebookUtils::IsWebAddress(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!scheme || url.size() <= 8) return false;
    // Read as unsigned, so the bytes of non-English letters count as above 0x7f and pass instead
    // of turning negative and failing the space test.
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7f || ch == '"' || ch == '\'' || ch == '`' || ch == '\\') return false;
    return true;
}

void FacebookUtils::FollowUsInFacebook() {
    const std::string url = Settings::GetString("pages.social_page");
    if (!IsWebAddress(url)) {
        Log::Error("the social page address is not a web address; nothing is opened");
        return;
    }
    StartFollowCheck();
    Host::Get().OpenURL(url);
}

void FacebookUtils::ShareToFacebook() {
    Host& host = Host::Get();
    host.Call(host.CurrentActivity(), host::kFaceBookShare);
}

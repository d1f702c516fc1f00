#include "store/ads/android_ad_mob_mgr.h"

#include "core/context/game_context.h"
#include "platform/engine/log.h"
#include "platform/host/settings.h"
#include "platform/services/advert_service.h"
#include "core/services/fire_base_log.h"

using namespace qv;


void AndroidAdMobMgr::Start() {
    gameContext = GameContext::Instance();
    std::string unit = RewardedUnitId();
    if (unit.empty()) {
        Log::Error("advert: no rewarded unit id in the settings; adverts stay off");
        return;
    }
    AdService::Get().Initialize(unit);
    if (std::string inter = InterstitialUnitId(); !inter.empty()) AdService::Get().RequestInterstitial(inter);
}

bool AndroidAdMobMgr::IsRewardBasedVideoLoaded() {
    std::string unit = RewardedUnitId();
    return !unit.empty() && AdService::Get().HasRewardedLoaded(unit);
}

bool AndroidAdMobMgr::IsInterstitialAdAvailable() {
    std::string unit = InterstitialUnitId();
    if (unit.empty() || !AdService::Get().IsInterstitialReady(unit)) return false;
    GameContext* gc = gameContext ? gameContext : GameContext::Instance();
    return !gc || gc->userProfiles.removeAd != 1;
}

void AndroidAdMobMgr::PlayInterstitialAd() {
    std::string unit = InterstitialUnitId();
    AdService::Get().ShowInterstitial(unit);
    FireBaseLog::LogEvent("interstitial");
    // The next one loads behind this one.
    AdService::Get().RequestInterstitial(unit);
}

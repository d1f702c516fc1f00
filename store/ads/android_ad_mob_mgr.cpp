#include "store/ads/android_ad_mob_mgr.h"

#include "core/game_context.h"
#include "platform/engine/log.h"
#include "platform/host/settings.h"
#include "platform/services/advert_service.h"

using namespace qv;

std::string AndroidAdMobMgr::RewardedUnitId() { return Settings::GetString("advert.rewarded_unit"); }
std::string AndroidAdMobMgr::InterstitialUnitId() { return Settings::GetString("advert.interstitial_unit"); }

void AndroidAdMobMgr::Start() {
    gameContext = GameContext::Instance();
    std::string unit = RewardedUnitId();
    if (unit.empty()) {
        Log::Error("advert: no rewarded unit id in the settings; adverts stay off");
        return;
    }
    AdService::Get().Initialize(unit);
}

bool AndroidAdMobMgr::IsRewardBasedVideoLoaded() {
    std::string unit = RewardedUnitId();
    return !unit.empty() && AdService::Get().HasRewardedLoaded(unit);
}

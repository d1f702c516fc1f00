#include "store/ads/android_ad_mob_mgr.h"

#include <memory>

#include "core/context/game_context.h"
#include "platform/engine/log.h"
#include "platform/host/settings.h"
#include "platform/services/advert_service.h"
#include "core/services/fire_base_log.h"

using namespace qv;

namespace {
// The service's callbacks before a rewarded advert listened; put back when the next one starts.
struct RewardedListening {
    AdCallbacks previous;
    bool active = false;
};
RewardedListening& Listening() {
    static RewardedListening s;
    return s;
}
}  // namespace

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

// The outcome is handed back once: the reward pays at its event, a close or failure without it
// answers false. A stale answer (a later advert, the caller gone) never pays twice because the
// shared flag is spent at the first answer.
void AndroidAdMobMgr::PlayGetFreeSkill_Ads(std::function<void(bool rewarded)> done) {
    const std::string unit = RewardedUnitId();
    if (unit.empty() || !IsRewardBasedVideoLoaded()) {
        Log::Warning("free charge advert: no rewarded advert loaded");
        if (done) done(false);
        return;
    }
    AdService& service = AdService::Get();
    RewardedListening& s = Listening();
    if (s.active) service.callbacks = s.previous;
    s.previous = service.callbacks;
    s.active = true;
    auto live = std::make_shared<bool>(true);
    auto answer = [live, done](bool rewarded) {
        if (!*live) return;
        *live = false;
        if (done) done(rewarded);
    };
    AdCallbacks prev = s.previous;
    AdCallbacks mine = prev;
    mine.onRewardedReward = [prev, answer](const std::string& id, const std::string& label, float amount) {
        if (prev.onRewardedReward) prev.onRewardedReward(id, label, amount);
        answer(true);
    };
    mine.onRewardedClosed = [prev, answer](const std::string& id) {
        if (prev.onRewardedClosed) prev.onRewardedClosed(id);
        answer(false);
        // The next one loads behind this one.
        AdService::Get().RequestRewarded(id);
    };
    mine.onRewardedPlayFailed = [prev, answer](const std::string& id, int code) {
        if (prev.onRewardedPlayFailed) prev.onRewardedPlayFailed(id, code);
        answer(false);
    };
    service.callbacks = mine;
    FireBaseLog::LogEvent("reward_click_Skill_Ads");
    service.ShowRewarded(unit);
}

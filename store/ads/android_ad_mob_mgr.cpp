#include "store/ads/android_ad_mob_mgr.h"

#include <memory>

#include "battle/turn_loop.h"
#include "core/context/game_context.h"
#include "core/services/fire_base_log.h"
#include "core/services/fire_base_remote_config.h"
#include "core/texts/game_pop_out_tips.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "platform/engine/log.h"
#include "platform/host/settings.h"
#include "platform/services/advert_service.h"
#include "store/ads/ad_mgr.h"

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

constexpr int kNotReadyTip = 4;
const char* Name(AndroidAdMobMgr::RewardType t) {
    switch (t) {
        case AndroidAdMobMgr::RewardType::Resurrection: return "Resurrection";
        case AndroidAdMobMgr::RewardType::Gold: return "Gold";
        case AndroidAdMobMgr::RewardType::Star: return "Star";
        case AndroidAdMobMgr::RewardType::Potion: return "Potion";
        default: return "None";
    }
}
}  // namespace

void AndroidAdMobMgr::Start() {
    gameContext = GameContext::Instance();
    std::string unit = RewardedUnitId();
    if (unit.empty()) {
        Log::Error("advert: no rewarded unit id in the settings; adverts stay off");
        return;
    }
    AdService& ads = AdService::Get();
    ads.Initialize(unit);
    if (std::string inter = InterstitialUnitId(); !inter.empty()) ads.RequestInterstitial(inter);
    Ref<AndroidAdMobMgr> self(this);
    ads.callbacks.onRewardedReward = [self](const std::string&, const std::string&, float) {
        if (AndroidAdMobMgr* m = self.get()) m->OnRewarded();
    };
    ads.callbacks.onRewardedClosed = [self](const std::string& u) {
        if (AndroidAdMobMgr* m = self.get()) m->OnClosed(true);
        AdService::Get().RequestRewarded(u);
    };
    ads.callbacks.onRewardedPlayFailed = [self](const std::string& u, int) {
        if (AndroidAdMobMgr* m = self.get()) m->OnClosed(false);
        AdService::Get().RequestRewarded(u);
    };
    ads.RequestRewarded(unit);
}

void AndroidAdMobMgr::OnDestroy() {
    AdCallbacks& c = AdService::Get().callbacks;
    c.onRewardedReward = nullptr;
    c.onRewardedClosed = nullptr;
    c.onRewardedPlayFailed = nullptr;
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

bool AndroidAdMobMgr::AdvertShowing() { return AdService::Get().AdvertShowing(); }

bool AndroidAdMobMgr::Remote(const std::string& key, const char* offLog) const {
    GameContext* gc = gameContext ? gameContext : GameContext::Instance();
    FireBaseRemoteConfig* remote = gc ? gc->remoteConfig.get() : nullptr;
    if (remote && remote->Get(key) == 0) {
        Log::Info(offLog);
        return false;
    }
    return true;
}

bool AndroidAdMobMgr::IsGoldAdReady() {
    if (!Remote("double_gold_ad_enable", "remote config disabled double gold ad")) return false;
    GameContext* gc = gameContext ? gameContext : GameContext::Instance();
    return IsRewardBasedVideoLoaded() && gc && gc->userProfiles.curLevelIndex > 3;
}

int AndroidAdMobMgr::GetADGoldAmount() { return AdMgr::GetADGoldAmount(); }

bool AndroidAdMobMgr::IsStarAdReady() { return IsRewardBasedVideoLoaded() && AdMgr::IsStarAdLogicReady(); }

bool AndroidAdMobMgr::IsReviveAdReady() {
    if (!Remote("revive_ad_enable", "remote config disabled revive ad")) return false;
    return IsRewardBasedVideoLoaded();
}

void AndroidAdMobMgr::PlayRewarded(RewardType type, const char* position) {
    if (AdService::Get().AdvertShowing()) {
        Log::Warning(std::string("advert: ") + position + " not played: another advert is on screen");
        return;
    }
    pending_ = type;
    showing_ = type;
    paid_ = false;
    FireBaseLog::LogEvent(std::string("rewarded_click_") + position);
    FireBaseLog::LogEvent(std::string("rewarded_impression_") + position);
    AdService::Get().ShowRewarded(RewardedUnitId());
}

void AndroidAdMobMgr::PlayGainGoldAd() { PlayRewarded(RewardType::Gold, Name(RewardType::Gold)); }
void AndroidAdMobMgr::PlayGainStarAd() { PlayRewarded(RewardType::Star, Name(RewardType::Star)); }

void AndroidAdMobMgr::SubscribeReviveAd() {
    if (!IsRewardBasedVideoLoaded()) {
        GamePopOutTips::Instance()->CreatTip(kNotReadyTip);
        return;
    }
    PlayRewarded(RewardType::Resurrection, Name(RewardType::Resurrection));
}

void AndroidAdMobMgr::OnRewarded() {
    // The slot is emptied before paying: whatever the payment does, it cannot pay again.
    RewardType type = pending_;
    pending_ = RewardType::None;
    switch (type) {
        case RewardType::Gold: paid_ = AdMgr::PayGold(); break;
        case RewardType::Star: paid_ = AdMgr::PayStar(); break;
        case RewardType::Resurrection:
            paid_ = AdMgr::PayRevive();
            nextFrameCheck_ = paid_;
            break;
        case RewardType::None: Log::Warning("advert: a reward with no placement waiting; nothing paid"); break;
        default: Log::Info(std::string("advert: reward for ") + Name(type) + " is not paid here"); break;
    }
}

void AndroidAdMobMgr::OnClosed(bool played) {
    // A close without a reward ends the placement too: a later advert never pays it.
    pending_ = RewardType::None;
    const RewardType closed = showing_;
    showing_ = RewardType::None;
    if (closed == RewardType::Resurrection && !paid_) OpenLoseLater(played ? kLoseAfterFrames : 1);
    paid_ = false;
}

void AndroidAdMobMgr::OpenLoseLater(int frames) { loseInFrames_ = frames; }

void AndroidAdMobMgr::Update() {
    if (nextFrameCheck_) {
        nextFrameCheck_ = false;
        TestGameManager* gm = TestGameManager::instance.get();
        if (gm && gm->isLose) WinLosePaneCallBack::OpenLoseScreen();
    }
    if (loseInFrames_ < 0) return;
    if (--loseInFrames_ > 0) return;
    loseInFrames_ = -1;
    TestGameManager* gm = TestGameManager::instance.get();
    if (!gm || !gm->isLose) return;
    // Once: a lose panel already on screen is not opened again.
    for (WinLosePaneCallBack* p : FindObjectsOfType<WinLosePaneCallBack>(true))
        if (p->PanelID == WinLosePaneCallBack::kLosePanel) {
            if (p->gameObject()->activeInHierarchy()) return;
            p->OpenLose();
            p->PopOutObjects();
        }
}

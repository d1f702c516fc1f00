/*
 * Plays one rewarded advert at a time, follows it to its end and has the reward paid through
 * AdMgr; it also shows interstitials and keeps both kinds loaded. PlayRewarded leads to a new
 * advert_, the service's reward, close and failure events move it on, and Finish removes it and
 * answers the caller. Reward and close may come in either order, so the paid and closed flags
 * record what has arrived, and Update ends an advert whose events stay away. Start has to set the
 * callbacks first. For a revive, two further flags carry the result to the next frame step, which
 * picks the panel.
 */
#include "store/ads/android_ad_mob_mgr.h"

#include "battle/turn_loop.h"
#include "core/context/game_context.h"
#include "core/contracts/quest_services.h"
#include "core/services/adjust_tool.h"
#include "core/services/fire_base_log.h"
#include "core/services/fire_base_remote_config.h"
#include "core/texts/game_pop_out_tips.h"
#include "levelflow/win_lose_pane_call_back.h"
#include "menu/widgets/game_ui_tool.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/host/host.h"
#include "platform/host/host_names.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/advert_service.h"
#include "platform/services/attribution_service.h"
#include "platform/services/game_analytics.h"
#include "store/ads/ad_mgr.h"

using namespace qv;

// The names are sent as analytics parameters, so renaming one splits its figures. The switch has
// no default, which lets a compiler warn about an enum value without a name; a value outside the
// enum gives "Unknown".
const char* RewardTypeName(RewardType t) {
    switch (t) {
        case RewardType::Resurrection: return "Resurrection";
        case RewardType::Gold: return "Gold";
        case RewardType::Star: return "Star";
        case RewardType::Energy: return "Energy";
        case RewardType::GreenStone: return "GreenStone";
        case RewardType::YellowStone: return "YellowStone";
        case RewardType::PurpleStone: return "PurpleStone";
        case RewardType::DailyGold: return "DailyGold";
        case RewardType::SignIn: return "SignIn";
        case RewardType::Skill: return "Skill";
        case RewardType::Potion: return "Potion";
        case RewardType::Skill_Ads: return "Skill_Ads";
    }
    return "Unknown";
}

namespace {
const std::string REWARD_VIDEO_CLICK = "reward_video_click";
const std::string REWARD_VIDEO_IMPRESSION = "reward_video_impression";
const std::string REWARD_VIDEO_FINISH = "reward_video_finish";

void LogRewardAdEvent(const std::string& event, RewardType t) {
    Host::Get().CallStatic(host::kAnalyticsClass, "LogRewardAdEvent", {event, std::string(RewardTypeName(t))});
}

void Tip(int n) {
    if (GamePopOutTips* tips = GamePopOutTips::Instance()) tips->CreatTip(n);
}
}  // namespace

// ---- start ----

void AndroidAdMobMgr::Start() {
    ctx = GameContext::Instance();
    const std::string rewarded = RewardedUnitId();
    if (rewarded.empty()) {
        Log::Error("advert: no rewarded unit id in the settings; adverts stay off");
        return;
    }
    AdService& ads = AdService::Get();
    // The handlers keep this reference and test it at each event, so an event that finds no
    // manager is dropped.
    Ref<AndroidAdMobMgr> self(this);
    AdCallbacks& c = ads.callbacks;
    c.onSdkInitialized = [self](const std::string& u) {
        if (AndroidAdMobMgr* m = self.get()) m->OnSdkInitializedEvent(u);
    };
    c.onImpression = [self](const std::string& u, const std::string& json) {
        if (AndroidAdMobMgr* m = self.get()) m->OnImpressionTrackedEvents(u, json);
    };
    // The loaded, load-failed and expired events need nothing: the reload timer asks again.
    c.onInterstitialLoaded = nullptr;
    c.onInterstitialFailed = nullptr;
    c.onRewardedLoaded = nullptr;
    c.onRewardedExpired = nullptr;
    c.onInterstitialDismissed = [self](const std::string& u) {
        if (AndroidAdMobMgr* m = self.get()) m->OnInterstitialDismissedEvent(u);
    };
    auto failed = [self](const std::string& u, int code) {
        if (AndroidAdMobMgr* m = self.get()) m->OnRewardedVideoFailedEvent(u, code);
    };
    c.onRewardedFailed = failed;
    c.onRewardedPlayFailed = failed;
    c.onRewardedReward = [self](const std::string& u, const std::string& label, float amount) {
        if (AndroidAdMobMgr* m = self.get()) m->OnRewardedVideoReceivedRewardEvent(u, label, amount);
    };
    c.onRewardedClosed = [self](const std::string& u) {
        if (AndroidAdMobMgr* m = self.get()) m->OnRewardedVideoClosedEvent(u);
    };
    // The callbacks are in place before this call, so an early initialised event is not missed. An
    // empty interstitial unit leaves out interstitials only; rewarded adverts still start.
    ads.Initialize(rewarded);
    if (std::string inter = InterstitialUnitId(); !inter.empty()) ads.LoadInterstitialAdapters({inter});
    ads.LoadRewardedAdapters({rewarded});
}

// The callbacks are cleared first, so no service event arrives during the ending. An advert still
// followed is finished as unpaid, which answers a caller still waiting; a paid one has already had
// its answer and hears nothing more.
void AndroidAdMobMgr::OnDestroy() {
    AdService::Get().callbacks = AdCallbacks{};
    if (advert_) Finish(false);
}

void AndroidAdMobMgr::OnSdkInitializedEvent(const std::string& adUnitId) {
    Log::Info("advert: mediation service initialised for unit " + adUnitId);
    // Update leaves the reload timer alone until this flag is set, so nothing is requested from a
    // service that is not ready. The first requests go out at once, without waiting for a timer
    // period.
    initialised_ = true;
    Reload();
    reloadIn_ = kReloadSeconds;
}

// Asks only for what is not loaded yet, so the timer can repeat it at will. Each kind is skipped
// on its own when its unit id is empty.
void AndroidAdMobMgr::Reload() {
    AdService& ads = AdService::Get();
    const std::string rewarded = RewardedUnitId(), inter = InterstitialUnitId();
    if (!rewarded.empty() && !ads.HasRewardedLoaded(rewarded)) ads.RequestRewarded(rewarded);
    if (!inter.empty() && !ads.IsInterstitialReady(inter)) ads.RequestInterstitial(inter);
}

// ---- the frame step ----

void AndroidAdMobMgr::Update() {
    // Unscaled time keeps these timers running while the game's time scale is zero.
    const float dt = Time::unscaledDeltaTime;
    if (initialised_ && (reloadIn_ -= dt) <= 0) {
        reloadIn_ = kReloadSeconds;
        Reload();
    }
    if (isSend && (sendGuard_ -= dt) <= 0) isSend = false;
    if (advert_) {
        Advert& a = *advert_;
        a.waited += dt;
        // Measures one unbroken absence: a single frame with the advert on screen sets it back to
        // 0.
        a.absent = AdService::Get().AdvertShowing() ? 0 : a.absent + dt;
        if (a.closed) {
            // Finish destroys the advert that `a` refers to, so `a` must not be touched after it,
            // here or in the branch below.
            if (a.waited >= kLateRewardSeconds) Finish(false);  // no late reward came
        } else if (a.absent >= kAbsentSeconds || a.waited >= kAnswerSeconds) {
            // Its close never came: a paid one simply ends, an unpaid one pays nothing.
            if (!a.paid) Log::Warning(std::string("advert: ") + RewardTypeName(a.type) + " never answered; nothing paid");
            Finish(a.paid);
        }
    }
    ReviveStep();
}

// Acts once per revive: it needs both flags and clears them before anything else, even when no
// battle is found. The pay has run by then, so the lose panel opens only if the battle still
// counts as lost.
void AndroidAdMobMgr::ReviveStep() {
    if (!IsResurrectADClosed || !IsResurrect) return;
    IsResurrect = false;
    IsResurrectADClosed = false;
    TestGameManager* gm = TestGameManager::instance.get();
    if (!gm) return;
    if (gm->isWin) gm->ShowWinPanel();
    else OpenLoseIfDown();
}

// Several endings of a revive advert lead here for the same defeat, so the tests must let a
// repeated call pass without effect.
void AndroidAdMobMgr::OpenLoseIfDown() {
    TestGameManager* gm = TestGameManager::instance.get();
    if (!gm || !gm->isLose || gm->isWin) return;
    // Once: a lose panel already on screen is not opened again.
    for (WinLosePaneCallBack* p : FindObjectsOfType<WinLosePaneCallBack>(true))
        if (p->PanelID == WinLosePaneCallBack::kLosePanel && p->gameObject()->activeInHierarchy()) return;
    GameUITool::OpenLose();
}

// ---- readiness ----

bool AndroidAdMobMgr::Switch(const std::string& key, const char* offLog) const {
    // Without a context or a remote config the switch counts as on; only a value that was read and
    // is not 1 turns the placement off.
    GameContext* gc = ctx ? ctx : GameContext::instance.get();
    FireBaseRemoteConfig* remote = gc ? gc->remoteConfig.get() : nullptr;
    if (remote && remote->Get(key) != 1) {
        Log::Info(offLog);
        return false;
    }
    return true;
}

bool AndroidAdMobMgr::IsRewardBasedVideoLoaded() {
    const std::string unit = RewardedUnitId();
    return !unit.empty() && AdService::Get().HasRewardedLoaded(unit);
}

bool AndroidAdMobMgr::IsInstitialAdLoaded() {
    const std::string unit = InterstitialUnitId();
    return !unit.empty() && AdService::Get().IsInterstitialReady(unit);
}

bool AndroidAdMobMgr::IsSkillAdReady() {
    return Switch("skill_ad_enable", "remote config disabled skill ad") && IsRewardBasedVideoLoaded();
}

bool AndroidAdMobMgr::IsStaminaAdReady() {
    return Switch("stamina_ad_enable", "remote config disabled stamina ad") && IsRewardBasedVideoLoaded();
}

bool AndroidAdMobMgr::IsGoldAdReady() {
    return Switch("double_gold_ad_enable", "remote config disabled double gold ad") && IsRewardBasedVideoLoaded() &&
           AdMgr::IsTutorialFinish();
}

bool AndroidAdMobMgr::IsReviveAdReady() {
    return Switch("revive_ad_enable", "remote config disabled revive ad") && IsRewardBasedVideoLoaded();
}

bool AndroidAdMobMgr::IsStarAdReady() { return IsRewardBasedVideoLoaded() && AdMgr::IsStarAdLogicReady(); }

// The end of the cool-down must have passed: at that very moment the advert is not ready yet.
bool AndroidAdMobMgr::IsStoneAdReady() {
    return Switch("stone_ad_enable", "remote config disabled stone ad") && IsRewardBasedVideoLoaded() &&
           Clock::Now() > AdMgr::StoneCooldownEnd();
}

TimeSpan AndroidAdMobMgr::GetStoneTimeSpan() { return TimeSpan::Between(AdMgr::StoneCooldownEnd(), Clock::Now()); }

bool AndroidAdMobMgr::IsDailyGoldAdReady() { return IsRewardBasedVideoLoaded() && AdMgr::IsTutorialFinish(); }

bool AndroidAdMobMgr::IsSignInAdReady() {
    return Switch("sign_in_ad_enable", "remote config disabled signin ad") && IsRewardBasedVideoLoaded();
}

bool AndroidAdMobMgr::IsPotionAdReady() {
    return Switch("potion_ad_enable", "remote config disabled potion ad") && IsRewardBasedVideoLoaded();
}

int AndroidAdMobMgr::GetADGoldAmount() { return AdMgr::GetADGoldAmount(); }

bool AndroidAdMobMgr::AdvertShowing() { return AdService::Get().AdvertShowing(); }

// ---- interstitial ----

bool AndroidAdMobMgr::IsInterstitialAdAvailable() {
    // This call also stores its answer in currentStrategy, which PlayInterstitialAd uses
    // afterwards, so the strategy that allowed the interstitial is the one that records it.
    IAdStrategy* strategy = InterstitialStrategy::CurrentStrategy();
    if (!strategy || !strategy->CheckCondition()) return false;
    // The first battles teach the game; nothing covers them.
    QuestServices& quests = QuestServices::Get();
    if (quests.IsPrimeTutorial() || quests.HasTutorialThisLevel()) return false;
    return IsInstitialAdLoaded() && AdMgr::IsAdNotRemoved();
}

// Makes no checks of its own, so ask IsInterstitialAdAvailable first. The strategy is told before
// the service is called, so a cool-down starts even if nothing appears.
void AndroidAdMobMgr::PlayInterstitialAd() {
    if (IAdStrategy* strategy = InterstitialStrategy::currentStrategy ? InterstitialStrategy::currentStrategy
                                                                      : InterstitialStrategy::CurrentStrategy())
        strategy->OnPlayed();
    AdService::Get().ShowInterstitial(InterstitialUnitId());
    FireBaseLog::LogEvent("interstitial");
}

void AndroidAdMobMgr::OnInterstitialDismissedEvent(const std::string& adUnitId) {
    OnInterstialClosed();
    AdService::Get().RequestInterstitial(adUnitId);
}

void AndroidAdMobMgr::OnInterstialClosed() {
    AdjustTool::TrackEvent("interstitial_closed");
    // The count from before the increase decides: the first-interstitial event goes out only when
    // it was 0.
    const int before = InterstitialPlayCount();
    InterstitialPlayCount(before + 1);
    if (before == 0) AdjustTool::TrackEvent("first_interstitial");
}

int AndroidAdMobMgr::EverWatchedAd() { return PlayerPrefs::GetInt(EVER_WATCHED_AD, 0); }
void AndroidAdMobMgr::EverWatchedAd(int v) { PlayerPrefs::SetInt(EVER_WATCHED_AD, v); }
int AndroidAdMobMgr::InterstitialPlayCount() { return PlayerPrefs::GetInt(INTERSTITIAL_PLAY_COUNT, 0); }
void AndroidAdMobMgr::InterstitialPlayCount(int v) { PlayerPrefs::SetInt(INTERSTITIAL_PLAY_COUNT, v < 0 ? 0 : v); }

// ---- rewarded plays ----

void AndroidAdMobMgr::PlaySkillAd(Done done) { PlayRewarded(RewardType::Skill, std::move(done)); }
void AndroidAdMobMgr::PlayGetFreeSkill_Ads(Done done) { PlayRewarded(RewardType::Skill_Ads, std::move(done)); }
void AndroidAdMobMgr::PlayGainStaminaAd(Done done) { PlayRewarded(RewardType::Energy, std::move(done)); }
void AndroidAdMobMgr::PlayGainGoldAd(Done done) { PlayRewarded(RewardType::Gold, std::move(done)); }
void AndroidAdMobMgr::PlayGainStarAd(Done done) { PlayRewarded(RewardType::Star, std::move(done)); }
void AndroidAdMobMgr::PlayReviveAd(Done done) { PlayRewarded(RewardType::Resurrection, std::move(done)); }
void AndroidAdMobMgr::SubscribeReviveAd(Done done) { PlayReviveAd(std::move(done)); }
void AndroidAdMobMgr::PlayDailyGoldAd(Done done) { PlayRewarded(RewardType::DailyGold, std::move(done)); }
void AndroidAdMobMgr::PlaySignInAd(Done done) { PlayRewarded(RewardType::SignIn, std::move(done)); }
void AndroidAdMobMgr::PlayPotionAd(Done done) { PlayRewarded(RewardType::Potion, std::move(done)); }

// The type is tested before anything is stored, so a wrong one is answered with false and starts
// no cool-down.
void AndroidAdMobMgr::PlaySoneAd(RewardType stoneType, Done done) {
    if (stoneType != RewardType::GreenStone && stoneType != RewardType::YellowStone &&
        stoneType != RewardType::PurpleStone) {
        Log::Error(std::string("advert: ") + RewardTypeName(stoneType) + " is not a stone");
        if (done) done(false);
        return;
    }
    // The cool-down starts when the advert is asked for, shown or not.
    AdMgr::AdStoneAccumulator(AdMgr::AdStoneAccumulator() + 1);
    AdMgr::AdStoneTimeStamp(Clock::Now().ToString());
    PlayRewarded(stoneType, std::move(done));
}

// Refuses, starts or fails one request. An advert that has closed and only waits for a late reward
// does not block a new one; ShowRewardBasedVideo ends it. A refusal leaves the advert on screen
// and its parked actions as they were.
void AndroidAdMobMgr::PlayRewarded(RewardType type, Done done) {
    if (advert_ && !advert_->closed) {
        // One advert at a time: the one on screen keeps its placement.
        Log::Warning(std::string("advert: ") + RewardTypeName(type) + " not played: " +
                     RewardTypeName(advert_->type) + " is still on screen");
        if (done) done(false);
        return;
    }
    LogRewardAdEvent(REWARD_VIDEO_CLICK, type);
    LogRewardAdEvent(REWARD_VIDEO_IMPRESSION, type);
    // `done` goes in by reference and is moved away only once the advert is set up, so after a
    // failure it is still here to be called.
    if (!ShowRewardBasedVideo(type, done)) {
        AdRewardSlots::requestedAdvert = 0;  // nothing parked now can be paid
        if (done) done(false);
        // No advert was set up whose end could open the lose panel, so a fallen hero needs it
        // opened here.
        if (type == RewardType::Resurrection) OpenLoseIfDown();
    }
}

bool AndroidAdMobMgr::ShowRewardBasedVideo(RewardType type, Done& done) {
    if (!IsRewardBasedVideoLoaded()) {
        Tip(kNotReadyTip);
        return false;
    }
    // A closed advert still waiting for a late reward is over once another one is shown.
    if (advert_) Finish(false);
    currentRewardType = type;
    Advert a;
    // Each advert gets a number of its own, by which parked actions are matched to it; 0 means no
    // advert in requestedAdvert and in AdMgr's payingAdvert_.
    a.id = ++lastAdvert_;
    a.type = type;
    a.done = std::move(done);
    advert_ = std::move(a);
    // The slots are for this advert from now on: the window parks its action next.
    UIActions::ClearAdvertSlots();
    AdRewardSlots::requestedAdvert = advert_->id;
    // A revive that was paid and then closed leaves IsResurrectADClosed set, so both flags are
    // cleared before the next one.
    if (type == RewardType::Resurrection) IsResurrect = IsResurrectADClosed = false;
    // Comes after the set-up, so an event fired inside this call already finds the new advert, the
    // emptied slots and the new id.
    PlayRewardedAd();
    AdjustTool::TrackEvent("rewarded_shown");
    if (EverWatchedAd() == 0) {
        EverWatchedAd(1);
        AdjustTool::TrackEvent("first_rewarded");
    }
    return true;
}

void AndroidAdMobMgr::PlayRewardedAd() {
    AdService::Get().ShowRewarded(RewardedUnitId());
}

// ---- the service's rewarded events ----

void AndroidAdMobMgr::OnRewardedVideoFailedEvent(const std::string& adUnitId, int errorCode) {
    // A load failure needs nothing (the timer asks again); a play failure ends the advert.
    if (!advert_ || advert_->closed || advert_->paid) return;
    Log::Warning("advert: " + std::string(RewardTypeName(advert_->type)) + " could not be shown (error " +
                 std::to_string(errorCode) + ")");
    // Copied because Finish empties advert_. The advert is not marked closed here, so Finish
    // leaves the lose panel to this method.
    const RewardType type = advert_->type;
    Finish(false);
    if (type == RewardType::Resurrection) OpenLoseIfDown();
}

// The reward is settled before the next load is requested. An event without a unit id falls back
// to the unit from the settings.
void AndroidAdMobMgr::OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId, const std::string&, float) {
    OnRewardedVideoReward();
    AdService::Get().RequestRewarded(adUnitId.empty() ? RewardedUnitId() : adUnitId);
}

void AndroidAdMobMgr::OnRewardedVideoReward() {
    if (!advert_ || advert_->paid) {
        Log::Warning("advert: a reward with no advert waiting for it; nothing paid");
        return;
    }
    Advert& a = *advert_;
    // Set before any reward code runs, so a second reward event for the same advert is turned away
    // by the test above.
    a.paid = true;
    GameContext* gc = ctx ? ctx : GameContext::instance.get();
    // Testing for equality sends the event on the one advert that brings the count to the mark,
    // not on those after it.
    if (gc && ++gc->userProfiles.finishAdCount == kRewardUser20) FireBaseLog::LogEvent("reward_video_user_20");
    LogRewardAdEvent(REWARD_VIDEO_FINISH, a.type);
    {
        // Names the advert being paid until the block ends, when the destructor sets the id back
        // to 0. The pays must stay inside the block, since parked actions run only for that id.
        AdMgr::Paying paying(a.id);
        switch (a.type) {
            case RewardType::Resurrection:
                // Both flags are set without waiting for the close event, so ReviveStep acts on
                // its next run.
                IsResurrect = true;
                IsResurrectADClosed = true;
                AdMgr::PayRevive();
                break;
            case RewardType::Gold: AdMgr::PayGold(); break;
            case RewardType::Star: AdMgr::PayStar(); break;
            case RewardType::Energy: AdMgr::PayStamina(); break;
            case RewardType::GreenStone:
            case RewardType::YellowStone:
            case RewardType::PurpleStone: {
                const char* finish = a.type == RewardType::GreenStone    ? "Reward9finish"
                                     : a.type == RewardType::YellowStone ? "Reward10finish"
                                                                         : "Reward11finish";
                GameAnalytics::Get().DesignEvent(finish);
                AdMgr::PayStone(a.type);
                break;
            }
            case RewardType::DailyGold: AdMgr::PayDailyGold(); break;
            case RewardType::SignIn: AdMgr::PaySign(); break;
            case RewardType::Skill:
                // The skill itself is given by the `done` call further down; this case only
                // reports it.
                GameAnalytics::Get().DesignEvent("Reward7finish");
                AdMgr::PaySkill();
                break;
            case RewardType::Potion: AdMgr::PayPotion(); break;
            case RewardType::Skill_Ads: AdMgr::PaySkillAds(); break;
            default: Log::Warning("AdMob returned undefined reward type"); break;
        }
    }
    // The daily advert task counts adverts that paid, not requests; it and the counter go
    // into the same save as the reward (the pays above that saved have written it already).
    QuestServices::Get().addDayTask(kAdWatchTask, 1);
    if (gc) gc->SaveUserProfiles();
    // If the close came first, this was the late reward and Finish ends the advert. Otherwise the
    // caller hears true now and the advert stays until its close; emptying its `done` before the
    // call keeps Finish from answering a second time.
    if (a.closed) Finish(true);
    else if (Done done = std::move(a.done)) {
        a.done = nullptr;
        done(true);
    }
}

void AndroidAdMobMgr::OnRewardedVideoClosedEvent(const std::string& adUnitId) {
    OnRewardedVideoClosed();
    // The next one loads behind this one.
    const std::string unit = adUnitId.empty() ? RewardedUnitId() : adUnitId;
    // Skipped when the reward event's own request has already brought in the next advert.
    if (!AdService::Get().HasRewardedLoaded(unit)) AdService::Get().RequestRewarded(unit);
}

void AndroidAdMobMgr::OnRewardedVideoClosed() {
    if (!advert_ || advert_->closed) return;
    Advert& a = *advert_;
    a.closed = true;
    // From here on `waited` measures the time since the close. Without the reset, the time spent
    // watching would count against the wait for a late reward.
    a.waited = 0;
    if (a.type == RewardType::Resurrection) IsResurrectADClosed = true;
    if (a.paid) Finish(true);
    // Otherwise the frame step waits a moment for a late reward.
}

// The advert is moved out and advert_ emptied before `done` is called, so `done` may ask for
// another advert at once without being refused. Calling it with no advert does nothing.
void AndroidAdMobMgr::Finish(bool rewarded) {
    if (!advert_) return;
    Advert a = std::move(*advert_);
    advert_.reset();
    // Cleared only while it still names this advert, so the id of another one is left alone.
    if (AdRewardSlots::requestedAdvert == a.id) AdRewardSlots::requestedAdvert = 0;
    if (!rewarded) {
        if (a.type == RewardType::Resurrection) {
            IsResurrect = IsResurrectADClosed = false;
            // Only a closed revive opens the lose panel here; the failure handler, which ends one
            // that is not closed, opens it itself. The panel comes before `done` is called.
            if (a.closed) OpenLoseIfDown();
        }
    }
    if (a.done) a.done(rewarded);
}

// Also gives the type of an advert that has closed and is still waiting for a late reward.
std::optional<RewardType> AndroidAdMobMgr::followed() const {
    if (!advert_) return std::nullopt;
    return advert_->type;
}

// ---- impressions ----

void AndroidAdMobMgr::OnImpressionTrackedEvents(const std::string&, const std::string& impressionJson) {
    // After one impression is reported, further ones are dropped until Update has counted
    // sendGuard_ down, so a burst of events reports revenue once.
    if (isSend) return;
    isSend = true;
    sendGuard_ = kImpressionGuardSeconds;
    AttributionService::Get().TrackAdRevenue(AttributionService::kMediationSource, impressionJson);
}

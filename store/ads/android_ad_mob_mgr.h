#pragma once
// The advert manager on the context object: the one door to the advert service. It keeps a
// rewarded and an interstitial advert loaded, answers each placement's readiness, shows the
// adverts and pays a rewarded advert's placement when its reward arrives.
//
// One rewarded advert is followed at a time, from the moment the service accepts it until it
// has paid, or closed and waited a moment for a late reward, or failed, or gone unanswered.
// Its reward pays the placement that played it, once; a refused play leaves everything as it
// was, and a reward with no advert waiting pays nothing.
#include <optional>
#include <string>

#include "core/contracts/i_ad_mgr.h"
#include "platform/engine/component.h"

class GameContext;

class AndroidAdMobMgr : public qv::Component, public IAdMgr {
public:
    static inline const std::string EVER_WATCHED_AD = "EverWatchedAd";
    static inline const std::string INTERSTITIAL_PLAY_COUNT = "InterstitialPlayCount";
    static constexpr int kNotReadyTip = 4;
    static constexpr int kAdWatchTask = 1;  // the daily task of watching adverts
    static constexpr int kRewardUser20 = 20;
    // Real seconds: a close without reward waits this long for a late reward (a revive then
    // still revives; after it the lose panel opens).
    static constexpr float kLateRewardSeconds = 91.f / 60.f;
    static constexpr float kReloadSeconds = 10;
    static constexpr float kImpressionGuardSeconds = 0.1f;
    // An advert that never answers: nothing on screen for this long, or no end at all.
    static constexpr float kAbsentSeconds = 5;
    static constexpr float kAnswerSeconds = 180;

    GameContext* ctx = nullptr;
    RewardType currentRewardType = RewardType::Gold;
    bool IsResurrect = false;          // a revive advert paid; the frame step still has to act
    bool IsResurrectADClosed = false;  // a revive advert ended
    bool isSend = false;               // an impression was reported less than 0.1 s ago

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- IAdMgr ----
    bool IsSkillAdReady() override;
    bool IsRewardBasedVideoLoaded() override;
    bool IsStaminaAdReady() override;
    bool IsGoldAdReady() override;
    bool IsReviveAdReady() override;
    bool IsStarAdReady() override;
    bool IsStoneAdReady() override;
    bool IsDailyGoldAdReady() override;
    bool IsSignInAdReady() override;
    bool IsPotionAdReady() override;
    bool IsInterstitialAdAvailable() override;
    void PlayInterstitialAd() override;
    void PlaySkillAd(Done done = {}) override;
    void PlayGetFreeSkill_Ads(Done done = {}) override;
    void PlayGainStaminaAd(Done done = {}) override;
    void PlayGainGoldAd(Done done = {}) override;
    void PlayGainStarAd(Done done = {}) override;
    void PlayReviveAd(Done done = {}) override;
    void SubscribeReviveAd(Done done = {}) override;
    void PlaySoneAd(RewardType stoneType, Done done = {}) override;
    void PlayDailyGoldAd(Done done = {}) override;
    void PlaySignInAd(Done done = {}) override;
    void PlayPotionAd(Done done = {}) override;
    TimeSpan GetStoneTimeSpan() override;
    int GetADGoldAmount() override;
    bool AdvertShowing() override;

    // ---- the rest ----
    bool IsInstitialAdLoaded();
    static int EverWatchedAd();
    static void EverWatchedAd(int v);
    static int InterstitialPlayCount();
    static void InterstitialPlayCount(int v);
    // The placement of the advert being followed, if any.
    std::optional<RewardType> followed() const;

    // The service's events.
    void OnSdkInitializedEvent(const std::string& adUnitId);
    void OnInterstitialDismissedEvent(const std::string& adUnitId);
    void OnRewardedVideoFailedEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId, const std::string& label, float amount);
    void OnRewardedVideoClosedEvent(const std::string& adUnitId);
    void OnImpressionTrackedEvents(const std::string& adUnitId, const std::string& impressionJson);
    // The reward of the followed advert: counted, then paid to its placement.
    void OnRewardedVideoReward();
    void OnRewardedVideoClosed();
    // A closed interstitial: counted and reported.
    void OnInterstialClosed();

private:
    struct Advert {
        long id = 0;
        RewardType type = RewardType::Gold;
        Done done;
        bool paid = false;
        bool closed = false;
        float waited = 0;  // real seconds since it closed (or since it was asked for, unclosed)
        float absent = 0;  // real seconds with nothing on screen and no end
    };
    bool Switch(const std::string& key, const char* offLog) const;
    // The shared steps of a rewarded play.
    void PlayRewarded(RewardType type, Done done);
    // Shows the rewarded advert when one is loaded; false (tip 4) when not.
    bool ShowRewardBasedVideo(RewardType type, Done& done);
    void PlayRewardedAd();
    // The followed advert ends; its done notice runs once.
    void Finish(bool rewarded);
    void ReviveStep();
    void OpenLoseIfDown();
    void Reload();

    std::optional<Advert> advert_;
    long lastAdvert_ = 0;
    float reloadIn_ = kReloadSeconds;
    float sendGuard_ = 0;
    bool initialised_ = false;
};

// The context's neighbour of the same name that carries no behaviour of its own.
class AdMobMgr : public qv::Component {};

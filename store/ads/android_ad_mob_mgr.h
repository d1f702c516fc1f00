#pragma once
// The advert manager on the context object: starts the advert mediation when it starts, keeps
// a rewarded advert loaded, and pays the placement a rewarded advert was played for when its
// reward arrives. One placement waits at a time and it is cleared as it is paid (or when the
// advert closes without paying), so one advert never pays twice nor pays another window.
#include <string>

#include "platform/engine/component.h"
#include "core/contracts/i_ad_mgr.h"

class GameContext;

class AndroidAdMobMgr : public qv::Component, public IAdMgr {
public:
    // The placements of the rewarded advert.
    enum class RewardType { None = -1, Resurrection = 0, Gold = 1, Star = 2, Potion = 10 };
    // Frames between a revive advert closed without its reward and the lose panel.
    static constexpr int kLoseAfterFrames = 90;

    GameContext* gameContext = nullptr;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool IsRewardBasedVideoLoaded() override;
    bool IsInterstitialAdAvailable() override;
    void PlayInterstitialAd() override;
    void PlayGetFreeSkill_Ads(std::function<void(bool rewarded)> done) override;

    bool IsGoldAdReady() override;
    int GetADGoldAmount() override;
    void PlayGainGoldAd() override;
    bool IsStarAdReady() override;
    void PlayGainStarAd() override;
    bool IsReviveAdReady() override;
    void SubscribeReviveAd() override;
    bool AdvertShowing() override;

    RewardType pending() const { return pending_; }

    // The advert service's reward and close, for the placement waiting.
    void OnRewarded();
    void OnClosed(bool played);

private:
    bool Remote(const std::string& key, const char* offLog) const;
    void PlayRewarded(RewardType type, const char* position);
    void OpenLoseLater(int frames);

    RewardType pending_ = RewardType::None;
    RewardType showing_ = RewardType::None;  // the placement of the advert on screen
    bool paid_ = false;                      // the advert on screen has paid
    int loseInFrames_ = -1;                  // counting down to the lose panel
    bool nextFrameCheck_ = false;            // a revive paid: is the hero still down?
};

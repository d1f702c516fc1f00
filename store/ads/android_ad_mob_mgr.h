#pragma once
// The advert manager on the context object: starts the advert mediation when it starts.
#include <string>

#include "platform/engine/component.h"
#include "core/contracts/i_ad_mgr.h"

class GameContext;

class AndroidAdMobMgr : public qv::Component, public IAdMgr {
public:
    GameContext* gameContext = nullptr;

    void Start() override;
    bool IsRewardBasedVideoLoaded() override;
    bool IsInterstitialAdAvailable() override;
    void PlayInterstitialAd() override;
    void PlayGetFreeSkill_Ads(std::function<void(bool rewarded)> done) override;

};

/*
 * Shows an advert button when its placement is ready and plays the matching advert on a tap.
 * InitADBtn decides the visibility on every enable and after every refused tap; OnTap sends the
 * tap to one method per placement, which checks readiness again before playing. For stamina, gold,
 * stone and star the later effect is left in a UIActions slot, while revive and interstitial
 * buttons hide at once. Those callbacks hold a Ref to the button, since it may be gone when the
 * advert ends.
 */
#include "store/ads/ad_button.h"

#include <algorithm>

#include "core/context/game_context.h"
#include "core/contracts/quest_services.h"
#include "core/texts/game_pop_out_tips.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/ads/ad_mgr.h"

using namespace qv;

namespace {
bool PrimeTutorial() { return QuestServices::Get().IsPrimeTutorial(); }
}  // namespace

// The manager is looked up on each use and not stored; without a context it is null, which the
// callers treat as not ready.
IAdMgr* ADButton::Ads() {
    GameContext* gc = GameContext::instance.get();
    return gc ? gc->admgr : nullptr;
}

// With no stored count the full daily allowance of 5 is returned.
int ADButton::StaminaAdsLeft() { return PlayerPrefs::GetInt(GameContext::ADS_STAMINA_TIMES, kStaminaAdsPerDay); }

void ADButton::Awake() {
    // A button assigned beforehand is kept; the lookup only fills an empty field.
    if (!adButton) adButton = GetComponent<Button>();
    if (Button* b = adButton.get()) {
        Ref<ADButton> self(this);
        b->onClick.AddListener([self] {
            if (ADButton* me = self.get()) me->OnTap();
        });
    }
}

void ADButton::OnEnable() { InitADBtn(); }

// Only the first child is switched on and off. The object carrying this component stays active, so
// it can still be set up again; without children there is nothing to show and the result is null.
GameObject* ADButton::Visible() const {
    Transform* t = const_cast<ADButton*>(this)->transform();
    return t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
}

bool ADButton::Shown() const {
    GameObject* v = Visible();
    // A visible part under an inactive parent counts as not shown.
    return v && v->activeInHierarchy();
}

bool ADButton::Ready(IAdMgr& ads) const {
    switch (adTYPE) {
        // Stamina is the one placement with a count of its own here: with 0 left it is not ready,
        // even if an advert is loaded.
        case ADTYPE::getStamina: return StaminaAdsLeft() > 0 && ads.IsStaminaAdReady();
        case ADTYPE::getCoin: return ads.IsGoldAdReady();
        case ADTYPE::getRevive: return ads.IsReviveAdReady();
        case ADTYPE::getStar: return ads.IsStarAdReady();
        case ADTYPE::embedAD: return ads.IsInterstitialAdAvailable();
        case ADTYPE::getStone: return ads.IsStoneAdReady();
    }
    return false;
}

void ADButton::InitADBtn() {
    IAdMgr* ads = Ads();
    bool show = false;
    if (ads) {
        // The star advert has its own button on the win panel; this kind never shows.
        show = adTYPE != ADTYPE::getStar && Ready(*ads);
        if (adTYPE == ADTYPE::getCoin)
            if (Text* t = awardNum.get()) t->text = std::to_string(ads->GetADGoldAmount());
    }
    DisPlayButton(show);
    // This comes after DisPlayButton so that the tutorial has the last word: it hides the visible
    // part of static buttons too, and overrides isShowADbutton.
    if (PrimeTutorial())
        if (GameObject* v = Visible()) v->SetActive(false);
}

void ADButton::DisPlayButton(bool active) {
    GameObject* v = Visible();
    // Only a paster button follows the flag, and its picture, raycast and interactable state
    // change together. A static one skips this block and keeps its state.
    if (m_aDButtonType == ADButtonType::paster) {
        if (v) v->SetActive(active);
        if (Image* img = GetComponent<Image>()) img->raycastTarget = active;
        if (Button* b = adButton.get()) b->interactable = active;
    }
    GameContext* gc = GameContext::instance.get();
    if (gc && gc->isShowADbutton && v) v->SetActive(true);
}

void ADButton::InitAll(GameObject* under) {
    if (!under) return;
    for (ADButton* b : under->GetComponentsInChildren<ADButton>(true)) b->InitADBtn();
}

void ADButton::Refuse(int tip) {
    if (GamePopOutTips* tips = GamePopOutTips::Instance()) tips->CreatTip(tip);
    // A refusal means that what the button showed may be out of date, so its state is worked out
    // again.
    InitADBtn();
}

// ---- taps ----

void ADButton::OnTap() {
    switch (adTYPE) {
        case ADTYPE::getStamina: PlayAD2GetStamina(); break;
        case ADTYPE::getCoin: PlayAD2GetCoin(); break;
        case ADTYPE::getRevive: PlayAD2GetRevive(); break;
        case ADTYPE::getStar: PlayAD2GetStar(); break;
        case ADTYPE::embedAD: PlayEmbedAD(); break;
        case ADTYPE::getStone: PlayAD2GetStone(stoneType); break;
    }
}

void ADButton::PlayAD2GetStamina() {
    IAdMgr* ads = Ads();
    // The count is tested before readiness, so a player with no views left gets the used-up tip
    // and not the not-ready one.
    if (StaminaAdsLeft() <= 0) return Refuse(kUsedUpTip);
    if (!ads || !ads->IsStaminaAdReady()) return Refuse(kNotReadyTip);
    GameAnalytics::Get().DesignEvent("Reward5click");
    ads->PlayGainStaminaAd();
    Ref<ADButton> self(this);
    UIActions::WatchedGetStaminaAD = [self] {
        // Counted with the stamina it pays (the same save); never below zero.
        PlayerPrefs::SetInt(GameContext::ADS_STAMINA_TIMES, std::max(0, StaminaAdsLeft() - 1));
        // The closing step is separate so that it can run either at the end of the icon's flight
        // or at once when there is no button or no flight. The count above has been lowered in
        // both cases.
        auto finish = [self] {
            if (ADButton* me = self.get()) me->DisPlayButton(false);
            GameAnalytics::Get().DesignEvent("Reward5finish");
        };
        ADButton* me = self.get();
        if (me && me->staminaFly) me->staminaFly(finish);
        else finish();
    };
}

void ADButton::PlayAD2GetCoin() {
    IAdMgr* ads = Ads();
    if (!ads || !ads->IsGoldAdReady()) return Refuse(kNotReadyTip);
    ads->PlayGainGoldAd();
    Ref<ADButton> self(this);
    // Gold, stone and star share this single slot, so each new advert replaces the action left by
    // the one before.
    UIActions::CloseADButton = [self] {
        if (ADButton* me = self.get()) me->DisPlayButton(false);
    };
}

void ADButton::PlayAD2GetStone(RewardType type) {
    IAdMgr* ads = Ads();
    if (!ads || !ads->IsStoneAdReady()) return Refuse(kNotReadyTip);
    ads->PlaySoneAd(type);
    Ref<ADButton> self(this);
    UIActions::CloseADButton = [self] {
        if (ADButton* me = self.get()) me->DisPlayButton(false);
    };
}

void ADButton::PlayAD2GetStar() {
    IAdMgr* ads = Ads();
    if (!ads || !ads->IsStarAdReady()) return Refuse(kNotReadyTip);
    ads->PlayGainStarAd();
    Ref<ADButton> self(this);
    UIActions::CloseADButton = [self] {
        if (ADButton* me = self.get()) me->DisPlayButton(false);
    };
}

void ADButton::PlayAD2GetRevive() {
    IAdMgr* ads = Ads();
    if (!ads || !ads->IsReviveAdReady()) return Refuse(kNotReadyTip);
    ads->SubscribeReviveAd();
    // Nothing is parked for a revive: after subscribing, the button and its window are closed at
    // the tap, without waiting for the advert's end.
    DisPlayButton(false);
    if (GameObject* w = resurrectWindow.get()) w->SetActive(false);
}

void ADButton::PlayEmbedAD() {
    IAdMgr* ads = Ads();
    // The pacing, the tutorial and a purchase that removed adverts all hold at the tap too.
    if (!ads || !ads->IsInterstitialAdAvailable()) return Refuse(kNotReadyTip);
    ads->PlayInterstitialAd();
    DisPlayButton(false);
}

// ---- AdCtr ----

bool AdCtr::IsShowGetCoin() { return !PrimeTutorial(); }
bool AdCtr::IsShowFinishiNow() { return !PrimeTutorial(); }

void AdCtr::Start() {
    // Decided once, at start; a tutorial that ends later does not bring the object back by itself.
    if (GameObject* f = finishiNow.get()) f->SetActive(IsShowFinishiNow());
}

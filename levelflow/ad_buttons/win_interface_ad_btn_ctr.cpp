/*
 * Runs a one-shot advert button: the base class handles the tap, the pulse and the greyed look,
 * while subclasses answer CanWatch and PlayAd for their own placement. A tap goes from the
 * listener added in Awake to ClickADBtn, which reports the click, asks CanWatch and only then
 * spends the button. The manager is fetched through Ads() at each call, so a missing context
 * simply reads as not ready.
 */
#include "levelflow/ad_buttons/win_interface_ad_btn_ctr.h"

#include "core/context/game_context.h"
#include "core/contracts/i_ad_mgr.h"
#include "core/texts/game_pop_out_tips.h"
#include "platform/engine/game_object.h"
#include "platform/services/game_analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace qv;

IAdMgr* WinInterfaceADBtnCtr::Ads() {
    GameContext* gc = GameContext::Instance();
    return gc ? gc->admgr : nullptr;
}

void WinInterfaceADBtnCtr::Awake() {
    if (!mBtn) mBtn = GetComponent<Button>();
    if (Button* b = mBtn.get()) {
        Ref<WinInterfaceADBtnCtr> self(this);
        b->onClick.AddListener([self] {
            if (WinInterfaceADBtnCtr* c = self.get()) c->ClickADBtn();
        });
    }
}

void WinInterfaceADBtnCtr::Start() {
    // Breathes until it is used.
    Tween::Scale(transform(), kBreathScale, kBreathTime).SetLoops(-1, LoopType::Yoyo).SetTarget(this);
}

void WinInterfaceADBtnCtr::OnDestroy() { Tween::Kill(this); }

void WinInterfaceADBtnCtr::ClickADBtn() {
    if (used_) return;
    GameAnalytics::Get().DesignEvent(ClickEvent());
    if (!CanWatch()) {
        GamePopOutTips::Instance()->CreatTip(kNotReadyTip);
        return;
    }
    // Set before PlayAd, so a second tap, even one arriving while the advert call runs, stops at
    // the first check.
    used_ = true;
    PlayAd();
    SetSprite(false);
    StopBreath();
}

void WinInterfaceADBtnCtr::SetSprite(bool enable) {
    if (Button* b = mBtn.get()) b->interactable = enable;
    if (Image* img = GetComponent<Image>()) {
        img->raycastTarget = enable;
        // Halves red, green and blue and keeps alpha: 0.8 becomes 0.4. The factor works on the
        // current colour, so a repeated disabling would darken it again; used_ keeps ClickADBtn to
        // one.
        const float f = enable ? 2.f : 0.5f;
        img->color = Color{img->color.r * f, img->color.g * f, img->color.b * f, img->color.a};
    }
}

void WinInterfaceADBtnCtr::StopBreath() {
    // Finds the endless tween by the target given in Start. The kill can leave the scale part way
    // to 1.2, hence the reset.
    Tween::Kill(this);
    transform()->localScale = Vector3{1, 1, 1};
}

// ---- extra gold ----

void WinInterfaceGoldBtn::Init() {
    IAdMgr* ads = Ads();
    if (Text* t = awardNum.get()) t->text = "+" + std::to_string(ads ? ads->GetADGoldAmount() : 0);
}

bool WinInterfaceGoldBtn::CanWatch() {
    IAdMgr* ads = Ads();
    return ads && ads->IsGoldAdReady();
}

void WinInterfaceGoldBtn::PlayAd() {
    if (IAdMgr* ads = Ads()) ads->PlayGainGoldAd();
}

// ---- the third star ----

bool WinInterface3StarBtn::CanWatch() {
    IAdMgr* ads = Ads();
    return ads && ads->IsStarAdReady();
}

void WinInterface3StarBtn::PlayAd() {
    if (IAdMgr* ads = Ads()) ads->PlayGainStarAd();
}

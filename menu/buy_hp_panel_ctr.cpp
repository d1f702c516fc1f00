/*
 * Redraws the stamina window from the player's profile, sells stamina for diamonds and flies icons
 * after an advert. FullRedraw is the centre: it runs on enable, every second, and after a purchase
 * or a flight, reading the profile and the stored count afresh each time. The stored count in
 * PlayerPrefs is the record, and currentLimitTimes is a copy reloaded at each redraw and purchase
 * attempt. OnBuy makes its checks first and changes stamina and count only inside the callback it
 * hands to purchaseCheck.
 */
#include "menu/buy_hp_panel_ctr.h"

#include <algorithm>
#include <vector>

#include "core/backkey/escape_key_ctr.h"
#include "core/context/game_context.h"
#include "core/contracts/quest_services.h"
#include "core/sounds/audio_manager.h"
#include "core/texts/game_pop_out_tips.h"
#include "core/texts/static_text_language_selector.h"
#include "menu/widgets/awards_for_player.h"
#include "menu/widgets/player_get_asset_display.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_analytics.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/ads/ad_button.h"
#include "store/player_purchase.h"
#include "store/store_menu_hub.h"

using namespace qv;

namespace {
// The redraw comes every second, so only a real change is passed on to SetActive.
void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get(); o && o->activeSelf() != on) o->SetActive(on);
}
void Show(Component* c, bool on) {
    if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}
void Sound(int n) { AudioManager::Instance()->Play(n); }
int MaxTimes() {
    GameContext* gc = GameContext::instance.get();
    return gc ? gc->buyStaminaMaxTimes : 3;
}
// A missing entry reads as the full allowance, so nothing has to be written before the day's first
// purchase.
int StoredTimesLeft() { return PlayerPrefs::GetInt(GameContext::MAX_BUY_STAMINA_TIMES, MaxTimes()); }
}  // namespace

bool BuyHpPanelCtr::IsInfinite() {
    GameContext* gc = GameContext::instance.get();
    return gc && gc->userProfiles.isInfinitePower == 1;
}

// Uses >= because a purchase may pass the maximum. staminaMax must be current, which is why OnBuy
// sets it just before asking.
bool BuyHpPanelCtr::IsFullStamina() const {
    GameContext* gc = GameContext::instance.get();
    return gc && gc->userProfiles.stamina >= staminaMax;
}

TextParameter BuyHpPanelCtr::GetParameterAtStart() {
    return std::to_string(currentLimitTimes) + "/" + std::to_string(MaxTimes());
}

void BuyHpPanelCtr::SetLanguageSelector(StaticTextLanguageSelector* selector) { limitLabel_ = selector; }

void BuyHpPanelCtr::RefreshRemaneTimes() {
    if (StaticTextLanguageSelector* s = limitLabel_.get()) s->buyHpDeduct.Invoke();
}

void BuyHpPanelCtr::Awake() {
    Instance = this;
    currentLimitTimes = StoredTimesLeft();
}

void BuyHpPanelCtr::OnEnable() {
    // Draws at once, since the routine only redraws after its first second.
    FullRedraw();
    StartCoroutine(RefreshEverySecond());
}

void BuyHpPanelCtr::Start() {
    if (t_price) t_price->text = std::to_string(buyStaminaNeedGems);
    if (t_price_gray) t_price_gray->text = std::to_string(buyStaminaNeedGems);
    Ref<BuyHpPanelCtr> self(this);
    // Turns a member function into a listener that looks the window up at each tap and does
    // nothing when it is gone.
    auto on = [self](void (BuyHpPanelCtr::*fn)()) {
        return [self, fn] {
            if (BuyHpPanelCtr* w = self.get()) (w->*fn)();
        };
    };
    if (BuyBtn) BuyBtn->onClick.AddListener(on(&BuyHpPanelCtr::OnBuy));
    if (GrayBuyBtn) GrayBuyBtn->onClick.AddListener(on(&BuyHpPanelCtr::OnGrayBuy));
    if (diamondNotEnoughClose) diamondNotEnoughClose->onClick.AddListener(on(&BuyHpPanelCtr::CloseDiamondNotEnough));
    if (diamondNotEnoughGoShop)
        diamondNotEnoughGoShop->onClick.AddListener([self] {
            BuyHpPanelCtr* w = self.get();
            if (!w) return;
            // Closed first, so that the panel's back-key entry is taken off before the store hub
            // changes screens.
            w->CloseDiamondNotEnough();
            StoreMenuHub& hub = StoreMenuHub::Get();
            hub.ClosePanel();
            hub.BackToMainMenu();
            hub.GotoDiamondStore();
        });
    // The stamina advert's flight is this window's.
    if (GameObject* area = ADGetStamina.get())
        for (ADButton* b : area->GetComponentsInChildren<ADButton>(true))
            b->staminaFly = [self](std::function<void()> done) {
                if (BuyHpPanelCtr* w = self.get()) w->AdStaminaFly(std::move(done));
                else if (done) done();
            };
    FullRedraw();
}

void BuyHpPanelCtr::OnDestroy() {
    // Another window's Awake may have taken over Instance, and that newer reference must stay.
    if (Instance.get() == this) Instance.reset();
    // Only this window's own tweens; every other screen's go on.
    if (GameObject* w = window.get()) Tween::Kill(w->transform());
}

Routine BuyHpPanelCtr::RefreshEverySecond() {
    for (;;) {
        co_await WaitForSecondsRealtime{1.0f};
        FullRedraw();
    }
}

void BuyHpPanelCtr::FullRedraw() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    // A day change while the menu stays open gives the new day's purchases at once.
    currentLimitTimes = StoredTimesLeft();
    // At least 1, so the fill below never divides by zero.
    staminaMax = std::max(1, gc->MAX_STAMINA);
    const UserProfiles& p = gc->userProfiles;
    const float fill = float(p.stamina) / float(staminaMax);
    const bool unlimited = IsInfinite();
    // Stamina can exceed the maximum: 29 of 20 gives 1.45, drawn as a full bar while the text
    // still reads "29/20".
    if (Image* bar = staminaFill.image.get()) bar->fillAmount = std::min(1.0f, fill);
    if (Text* t = staminaFill.text.get()) {
        t->text = std::to_string(p.stamina) + "/" + std::to_string(staminaMax);
        Show(t, !unlimited);
    }
    const bool recovering = fill < 1 && !unlimited;
    Show(RecoverStaminaTip, recovering);
    Show(StaminaFull, !recovering);
    Show(infinite, unlimited);
    // A lack of diamonds does not grey the button, because OnBuy answers that case with the
    // not-enough-diamonds panel.
    const bool canBuy = !unlimited && fill < 1 && currentLimitTimes > 0;
    Show(BuyBtn.get(), canBuy);
    Show(GrayBuyBtn.get(), !canBuy);
    Show(ADGetStamina, p.stamina < staminaMax);
    if (GameObject* area = ADGetStamina.get()) {
        std::vector<ADButton*> buttons = area->GetComponentsInChildren<ADButton>(true);
        if (!buttons.empty()) buttons.front()->InitADBtn();
    }
    RefreshRemaneTimes();
}

void BuyHpPanelCtr::Tip(int index) {
    if (GamePopOutTips* tips = GamePopOutTips::Instance()) tips->CreatTip(index);
}

void BuyHpPanelCtr::OnGrayBuy() {
    Sound(kRefusalSound);
    // Used-up purchases are named first, even if stamina is full as well. Unlimited stamina gets
    // the full tip.
    Tip(currentLimitTimes <= 0 ? kUsedUpTip : kStaminaFullTip);
}

void BuyHpPanelCtr::CloseDiamondNotEnough() {
    if (!diamondNotEnough || !diamondNotEnough->activeSelf()) return;
    Show(diamondNotEnough, false);
    // The flag tells whether the back-key entry is still waiting. Once the key has used it,
    // another PopOut could take an entry belonging to something else.
    if (notEnoughBackKey_) {
        notEnoughBackKey_ = false;
        EscapeKeyCtr::Instance()->PopOut();
    }
}

void BuyHpPanelCtr::OnBuy() {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    UserProfiles& p = gc->userProfiles;
    currentLimitTimes = StoredTimesLeft();
    if (p.diamond < buyStaminaNeedGems) {
        Log::Info("钻石不足");
        // Only a closed panel is opened, so repeated taps do not stack further back-key entries.
        if (GameObject* panel = diamondNotEnough.get(); panel && !panel->activeSelf()) {
            panel->SetActive(true);
            Ref<BuyHpPanelCtr> self(this);
            EscapeKeyCtr::Instance()->AddDirections([self] {
                BuyHpPanelCtr* w = self.get();
                if (!w) return;
                w->notEnoughBackKey_ = false;  // the key took it
                Show(w->diamondNotEnough, false);
            }, this);
            notEnoughBackKey_ = true;
        }
        return;
    }
    // Reached when the button was drawn before the count ran out; the redraw then swaps in the
    // grey one.
    if (currentLimitTimes <= 0) {
        Log::Info("购买次数到达上限");
        Tip(kUsedUpTip);
        FullRedraw();
        return;
    }
    staminaMax = std::max(1, gc->MAX_STAMINA);
    if (IsFullStamina() || IsInfinite()) return;
    GameAnalytics::Get().DesignEvent("EnergyBuy");
    // The diamonds are checked again at the credit; the stamina, today's count and the daily
    // task go into the same save as the diamonds.
    const bool bought = PlayerPurchase::purchaseCheck(p.diamond, buyStaminaNeedGems, [this, gc] {
        gc->userProfiles.stamina += addStaminaValue;  // no cap: 19 of 20 gives 29
        currentLimitTimes = std::max(0, StoredTimesLeft() - 1);
        PlayerPrefs::SetInt(GameContext::MAX_BUY_STAMINA_TIMES, currentLimitTimes);
        QuestServices::Get().addDayTask(kStaminaDayTask, 1);
    });
    if (!bought) return;
    Log::Info("Get stamia success");
    RefreshRemaneTimes();
    FullRedraw();
    // Only feeds the pop-up; the stamina itself was added in the callback above.
    AwardsForPlayer awards;
    awards.Add(AwardsForPlayer::AwardItem::stamina, addStaminaValue);
    PlayerPurchase::ShowDetail(awards);
}

void BuyHpPanelCtr::AdStaminaFly(std::function<void()> done) {
    GameObject* icon = AdStamina.get();
    GameObject* canvas = GameObject::Find("Canvas");
    Transform* target = topStaminaPos.get();
    // If a piece of the flight is missing, the animation is skipped but done still runs.
    if (!icon || !canvas || !target) {
        if (done) done();
        return;
    }
    // Tweens rather than a routine: the window may close while the icons fly.
    for (int i = 0; i < kAdFlightCopies; ++i) {
        GameObject* copy = Instantiate(icon, canvas->transform());
        copy->transform()->SetPosition(icon->transform()->position());
        copy->transform()->SetAsLastSibling();
        copy->SetActive(true);
        Ref<GameObject> flying(copy);
        Ref<Transform> to(target);
        // Copies leave at 0, 0.3 and 0.6 s and land 0.3 s later. Each sequence is tied to its
        // copy, so the Kill on the window's transform in OnDestroy leaves it flying.
        Tween::NewSequence()
            .AppendInterval(kAdFlightGap * float(i))
            .Append(Tween::Move(copy->transform(), target->position(), kAdFlightSeconds))
            .SetTarget(copy->transform())
            .OnComplete([flying] {
                Sound(kArrivalSound);
                if (GameObject* g = flying.get()) Destroy(g);
            });
    }
    // 0.3 * 3 + 1.5 = 2.4 s, well after the last landing at 0.9 s. done runs before the redraw, so
    // the window shows whatever it changed, and it runs even if the window is gone.
    const float whole = kAdFlightGap * float(kAdFlightCopies) + kAdFlightWait;
    Ref<BuyHpPanelCtr> self(this);
    Tween::DelayedCall(whole, [self, done] {
        if (done) done();
        if (BuyHpPanelCtr* w = self.get()) w->FullRedraw();
    });
}

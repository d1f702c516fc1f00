/*
 * Runs the stone window from opening to credit. Open picks the stone kind, registers a back-key
 * action and has InitPanel wire the buttons for that kind; a diamond purchase or a paid advert
 * then credits the stones and closes the window. Update keeps the advert button and the countdown
 * in step with the cool-down while the window is open. The back-key action must leave its stack
 * exactly once per opening, and backKeyPushed_ records whether it is still there.
 */
#include "menu/heroes/buy_stone_window_ctr.h"

#include <cstdio>

#include "store/ads/ad_mgr.h"
#include "core/backkey/escape_key_ctr.h"
#include "core/context/game_context.h"
#include "core/contracts/i_ad_mgr.h"
#include "core/sounds/audio_manager.h"
#include "core/texts/game_pop_out_tips.h"
#include "menu/game_ui_controller.h"
#include "menu/heroes/hero_analytics.h"
#include "menu/heroes/hero_purchase.h"
#include "menu/heroes/hero_roster.h"
#include "menu/heroes/hero_texts.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
void Show(const Ref<GameObject>& g, bool on) {
    // SetActive is called only on a change, since Update comes through here every frame.
    if (GameObject* o = g.get(); o && o->activeSelf() != on) o->SetActive(on);
}
void Sound(int n) { AudioManager::Instance()->Play(n); }

// Null without a context or an advert manager; callers then see no cool-down and no advert ready.
IAdMgr* Adverts() {
    GameContext* gc = GameContext::instance.get();
    return gc ? gc->admgr : nullptr;
}

// What the player is shown of stones just credited. The shared reward pop-up takes this
// place once the menu has one; until then a toast and the counters redrawn.
void ShowStoneReward(int kind, int count) {
    Log::Info("stones credited: kind " + std::to_string(kind) + " x" + std::to_string(count));
    GamePopOutTips::Instance()->CreatTip(BuyStoneWindowCtr::kRewardTip);
    if (GameUIController* menu = GameUIController::Instance.get()) menu->RefreshUserInfo();
}
}  // namespace

void BuyStoneWindowCtr::Awake() { Instance = this; }

void BuyStoneWindowCtr::OnDestroy() {
    // Only this object's own registration is cleared, so a newer window that has already taken
    // Instance keeps it.
    if (Instance.get() == this) Instance.reset();
}

void BuyStoneWindowCtr::Start() {
    // A text already set on the component wins over the looked-up one.
    if (nextTime.empty()) nextTime = HeroText("key_nextVideo");
    // The listener holds a Ref, not this, and so does nothing once the window is destroyed.
    Ref<BuyStoneWindowCtr> self(this);
    if (closeButton) closeButton->onClick.AddListener([self] {
        if (BuyStoneWindowCtr* w = self.get()) w->Close_click();
    });
}

bool BuyStoneWindowCtr::IsOpen() const { return objs && objs->activeInHierarchy(); }

void BuyStoneWindowCtr::Open(int id) {
    if (id < 0 || id > 2) return;
    Sound(kClickSound);
    buyWindownID = id;
    // Opening again while already open must not push a second action, because a close pops just
    // one.
    if (!backKeyPushed_) {
        Ref<BuyStoneWindowCtr> self(this);
        EscapeKeyCtr::Instance()->AddDirections([self] {
            BuyStoneWindowCtr* w = self.get();
            if (!w) return;
            w->backKeyPushed_ = false;  // the key took it
            // popBackKey is false here because the entry is already off the stack; another pop
            // would take some other screen's action.
            w->CloseWindow(true, false);
        }, this);
        backKeyPushed_ = true;
    }
    if (GameObject* c = contents.get()) {
        // An earlier close may still be shrinking the panel. Its tween is killed so that its
        // completion cannot hide the window just opened, and the scale is put back from wherever
        // it stopped.
        Tween::Kill(c->transform());
        c->transform()->localScale = Vector3{1, 1, 1};
    }
    Show(objs, true);
    IAdMgr* ads = Adverts();
    bool cooling = ads && ads->GetStoneTimeSpan().TotalSeconds() > 0;
    InitPanel(id, cooling);
}

void BuyStoneWindowCtr::InitPanel(int id, bool cooling) {
    Ref<BuyStoneWindowCtr> self(this);
    if (Button* b = buy.get()) {
        // The buy listener carries the stone kind, so it is replaced at every opening. Left in
        // place, old listeners would also fire, and one tap would buy for earlier kinds too.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self, id] {
            if (BuyStoneWindowCtr* w = self.get()) {
                Sound(kClickSound);
                w->PurchaseStone(id);
            }
        });
    }
    if (Button* b = watchAD.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (BuyStoneWindowCtr* w = self.get()) w->OnWatchAd();
        });
        Show(Ref<GameObject>(b->gameObject()), true);
    }
    Show(countTime, cooling);
    watchADState = 0;
    if (watchADIma) watchADIma->sprite = yellowWatchAD;
    // True means the yellow picture is already in place. During a cool-down it starts false, which
    // makes Update restore the picture once when the time runs out.
    reSetWatchAd = !cooling;
    GameContext* gc = GameContext::Instance();
    // Without a context the default offer asks 0 diamonds, which hides the buy group below.
    StoneOffer offer = gc ? StoneOfferFor(*gc, RolesManager::CurrentRoleID(), id) : StoneOffer{};
    // A card that lacks nothing offers nothing to buy with diamonds.
    Show(buyGroup, offer.diamonds > 0);
    if (price) price->text = std::to_string(offer.diamonds);
    for (int k = 0; k < 3; ++k) {
        Show(stonePictures[size_t(k)], k == id);
        Show(stoneNames[size_t(k)], k == id);
    }
}

void BuyStoneWindowCtr::PurchaseStone(int id) {
    GameContext* gc = GameContext::Instance();
    if (!gc) return;
    // Taken before the purchase, because afterwards the card lacks nothing and the offer would be
    // empty; the reward shown needs the stones just bought.
    StoneOffer offer = StoneOfferFor(*gc, RolesManager::CurrentRoleID(), id);
    bool bought = BuyStones(*gc, RolesManager::CurrentRoleID(), id);
    // Bought or refused, the window goes, and its back-key action with it.
    CloseWindow(false, true);
    if (bought) ShowStoneReward(id, offer.stones);
}

void BuyStoneWindowCtr::OnWatchAd() {
    Log::Info("点击ad石头");
    Sound(kClickSound);
    const int id = buyWindownID;
    hero_analytics::StoneAdTapped(id);
    IAdMgr* ads = Adverts();
    // With no advert ready the window stays open, so the diamond offer is still at hand.
    if (!ads || !ads->IsStoneAdReady()) {
        GamePopOutTips::Instance()->CreatTip(kNoAdvertTip);
        return;
    }
    // The advert layer pays the stones through this window's credit, once, when the reward comes.
    AdMgr::WatchADGetStoneEndCallBack = [](int kind, int count) {
        // The stones are credited before the window is looked at. The callback captures no window
        // and finds the current one through Instance, so closing it midway does not lose the
        // reward.
        DisPlayAsset(kind, count);
        if (BuyStoneWindowCtr* w = Instance.get(); w && w->IsOpen()) w->OnAdvertPaid(kind);
    };
    // Started only after the callback is in place. The stone reward types follow one another from
    // GreenStone in the order of the kinds, so kind 2 is GreenStone + 2.
    ads->PlaySoneAd(RewardType(int(RewardType::GreenStone) + id));
}

void BuyStoneWindowCtr::DisPlayAsset(int id, int count) {
    GameContext* gc = GameContext::Instance();
    // A refused credit, such as a count of 0, shows the player nothing.
    if (!gc || !CreditStones(*gc, id, count)) return;
    ShowStoneReward(id, count);
}

void BuyStoneWindowCtr::OnAdvertPaid(int) {
    watchADState = 1;
    if (watchADIma) watchADIma->sprite = grayWatchAD;
    CloseWindow(true, true);
    // The window stays active while the panel shrinks, so the grey button and the countdown are
    // visible during the animation.
    if (watchAD) Show(Ref<GameObject>(watchAD->gameObject()), true);
    Show(countTime, true);
}

void BuyStoneWindowCtr::Close_click() {
    // activeInHierarchy stays true during the shrink, so a second tap can get past this check;
    // backKeyPushed_ then keeps it from popping twice.
    if (!IsOpen()) return;
    Sound(kClickSound);
    CloseWindow(true, true);
}

void BuyStoneWindowCtr::CloseWindow(bool animate, bool popBackKey) {
    if (popBackKey && backKeyPushed_) {
        EscapeKeyCtr::Instance()->PopOut();
        backKeyPushed_ = false;
    }
    GameObject* panel = contents.get();
    // Without a panel there is nothing to shrink, so the window is hidden directly.
    if (!animate || !panel) {
        Show(objs, false);
        return;
    }
    Transform* t = panel->transform();
    Ref<BuyStoneWindowCtr> self(this);
    Tween::Kill(t);
    Tween::Scale(t, 0.0f, closeDuration).SetEase(Ease::InBack).OnComplete([self] {
        BuyStoneWindowCtr* w = self.get();
        if (!w) return;
        Show(w->objs, false);
        // The scale returns to 1 only after hiding, so the panel does not flash at full size.
        if (GameObject* c = w->contents.get()) c->transform()->localScale = Vector3{1, 1, 1};
    });
}

void BuyStoneWindowCtr::Update() {
    if (!IsOpen()) return;
    IAdMgr* ads = Adverts();
    TimeSpan left = ads ? ads->GetStoneTimeSpan() : TimeSpan{};
    if (left.TotalSeconds() > 0) {
        if (watchAD) Show(Ref<GameObject>(watchAD->gameObject()), true);
        Show(countTime, true);
        if (Text* label = time.get()) {
            // The text changes once a second; built only then.
            int whole = int(left.TotalSeconds());
            // 125 seconds left reads "02:05". Minutes are not folded into hours, so 3600 seconds
            // reads "60:00".
            if (whole != shownSeconds_) {
                shownSeconds_ = whole;
                char mmss[16];
                std::snprintf(mmss, sizeof mmss, "%02d:%02d", whole / 60, whole % 60);
                label->text = nextTime + " " + mmss;
            }
        }
        // Arms the one-time reset below for the first frame after the cool-down.
        reSetWatchAd = false;
        return;
    }
    Show(countTime, false);
    // Runs once per cool-down, not every frame.
    if (!reSetWatchAd) {
        watchADState = 0;
        if (watchADIma) watchADIma->sprite = yellowWatchAD;
        reSetWatchAd = true;
    }
}

/*
 * Runs the window that offers battle charges for diamonds or an advert, and the plus button that
 * opens it. Opening stores the time scale and input state and freezes the battle; closing passes
 * through Resume, which puts them back. InitObjects closes the window as well as redrawing it, so
 * a sale or a reward ends by calling it. While advertPending_ is set the window neither closes nor
 * sells, until the advert's callback clears the flag.
 */
#include "levelflow/skill_buttons/buy_charge_tips.h"

#include "battle/turn_loop.h"
#include "core/context/game_context.h"
#include "core/contracts/i_ad_mgr.h"
#include "core/sounds/audio_manager.h"
#include "core/texts/game_pop_out_tips.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
constexpr int kClickSound = 0;
constexpr int kRefusedSound = 4;

void Show(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
void ShowButton(const Ref<Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
void Sound(int n) {
    if (AudioManager* a = AudioManager::Instance()) a->Play(n);
}
}  // namespace

// Having exactly the price is enough: 50 diamonds against a price of 50 leaves 0, which passes.
// Without a game context the answer is false and the grey button is shown.
bool BuyChargeTips::EnoughDiamondBuyMagicEnergy() const {
    GameContext* gc = GameContext::instance.get();
    return gc && gc->userProfiles.diamond - purchase.Price(kind_) >= 0;
}

bool BuyChargeTips::ADIsReady() {
    GameContext* gc = GameContext::instance.get();
    return gc && gc->admgr && gc->admgr->IsRewardBasedVideoLoaded();
}

bool BuyChargeTips::IsOpen() const { return BuyEnergyTips && BuyEnergyTips->activeSelf(); }

// Each button calls its method through a Ref that is tested first, so a tap arriving after this
// object has gone does nothing. Buttons that are not assigned are skipped.
void BuyChargeTips::Start() {
    InitObjects();
    Ref<BuyChargeTips> self(this);
    auto bind = [self](const Ref<Button>& b, void (BuyChargeTips::*fn)()) {
        if (!b) return;
        b->onClick.AddListener([self, fn] {
            if (BuyChargeTips* t = self.get()) (t->*fn)();
        });
    };
    bind(AddMagicEnergyBtn, &BuyChargeTips::OpenBuySkill);
    bind(UseDiamondBuyBtn, &BuyChargeTips::BuyEnergy);
    bind(grayButton, &BuyChargeTips::OnGrayTap);
    bind(freeBtn, &BuyChargeTips::click_freeAds);
    bind(ClickotherSpaceClose, &BuyChargeTips::CloseBuySkill);
}

// Checked every frame because the charges, the battle's result and the window can all change
// without telling this object.
void BuyChargeTips::Update() { SetMoreEnergyBtn(); }

// The time scale is global. If the object went away with its window open and did not resume, the
// game would stay frozen at 0.
void BuyChargeTips::OnDestroy() { Resume(); }

// Closing comes first, so OpenBuySkill has to call this before it shows the window and not after.
// While an advert is pending the close is refused, and only the buttons and prices are redrawn.
void BuyChargeTips::InitObjects() {
    CloseBuySkill();
    ShowButton(AddMagicEnergyBtn, false);
    const bool enough = EnoughDiamondBuyMagicEnergy();
    ShowButton(UseDiamondBuyBtn, enough);
    Show(CannotBuy, !enough);
    SetMoreEnergyBtn();
    const std::string price = std::to_string(purchase.Price(kind_));
    if (diamond) diamond->text = price;
    if (diamondCannotBuy) diamondCannotBuy->text = price;
}

void BuyChargeTips::SetMoreEnergyBtn() {
    if (!AddMagicEnergyBtn) return;
    // Not offered over an open window or after the battle is over.
    TestGameManager* gm = TestGameManager::instance.get();
    const bool over = gm && (gm->isWin || gm->isLose);
    const bool show = ShowAddButton() && !over && !IsOpen();
    // SetActive is called only when the state really changes, as this runs every frame.
    if (AddMagicEnergyBtn->gameObject()->activeSelf() != show) AddMagicEnergyBtn->gameObject()->SetActive(show);
}

void BuyChargeTips::OpenBuySkill() {
    Sound(kClickSound);
    InitObjects();
    if (!BuyEnergyTips) return;
    BuyEnergyTips->SetActive(true);
    BuyEnergyTips->transform()->SetAsLastSibling();
    ShowButton(AddMagicEnergyBtn, false);
    // Freezes only once. If the battle were already frozen, storing the time scale again would
    // save 0 and Resume would leave the game stopped. With a scale of 1.5, for example, 1.5 is
    // stored, 0 is set and 1.5 comes back on closing.
    if (!paused_) {
        paused_ = true;
        pausedTimeScale_ = Time::timeScale;
        Time::timeScale = 0;
        TestGameManager* gm = TestGameManager::instance.get();
        pausedInteractable_ = gm && gm->isInteractable;
        if (gm) gm->SetInteractable(false);
    }
}

// Does nothing unless this window did the freezing, so extra calls are harmless. Input comes back
// only if it was on before the window opened and the battle has not been won or lost since.
void BuyChargeTips::Resume() {
    if (!paused_) return;
    paused_ = false;
    Time::timeScale = pausedTimeScale_;
    if (TestGameManager* gm = TestGameManager::instance.get(); gm && pausedInteractable_ && !gm->isWin && !gm->isLose)
        gm->SetInteractable(true);
}

void BuyChargeTips::CloseBuySkill() {
    // The window waits for the advert's answer.
    if (advertPending_) return;
    Show(BuyEnergyTips, false);
    Resume();
}

// The diamonds are checked again at the tap, since they may have changed after the button was
// drawn. With or without a sale, InitObjects then closes the window.
void BuyChargeTips::BuyEnergy() {
    // Only the open window sells: a second tap after the sale finds it closed.
    if (!IsOpen() || advertPending_) return;
    if (EnoughDiamondBuyMagicEnergy()) {
        Log::Info("扣除钻石");
        Log::Info("增加能量");
        purchase.Sell(kind_);
    }
    InitObjects();
}

void BuyChargeTips::OnGrayTap() {
    if (GamePopOutTips* tips = GamePopOutTips::Instance()) tips->CreatTip(kTooFewDiamondsTip);
    Sound(kRefusedSound);
    // The window holds the time scale at 0, so the shake is set to run independently of it;
    // otherwise it would not move.
    if (grayButton) Tween::ShakePosition(grayButton->transform(), 0.3f, 8).SetUpdate(true);
}

void BuyChargeTips::click_freeAds() {
    if (!IsOpen() || advertPending_) return;
    GameContext* gc = GameContext::instance.get();
    if (!ADIsReady() || !gc) {
        if (GamePopOutTips* tips = GamePopOutTips::Instance()) tips->CreatTip(kNoAdvertTip);
        return;
    }
    // Set before the advert starts, so a callback that comes at once still finds the flag and is
    // not ignored.
    advertPending_ = true;
    Ref<BuyChargeTips> self(this);
    gc->admgr->PlayGetFreeSkill_Ads([self](bool rewarded) {
        BuyChargeTips* t = self.get();
        // The battle screen is gone: its charge is not paid to another battle.
        if (!t || !t->advertPending_) return;
        // Must be cleared before either branch, because both end in InitObjects, which cannot
        // close the window while the flag is set. Clearing it also makes a repeated callback do
        // nothing, so one advert pays one charge.
        t->advertPending_ = false;
        if (rewarded) t->getAdsRewarde();
        else t->InitObjects();
    });
}

void BuyChargeTips::getAdsRewarde() {
    purchase.GrantFree(kind_);
    InitObjects();
}

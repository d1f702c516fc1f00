/*
 * Draws the potion slots from the potion stock and turns taps into equipping, unequipping or
 * buying. A change normally goes through getState, which reads the stock, and setState, which
 * stores the result and redraws count, icons, animation and texts. An unlock takes a detour:
 * playUnlock holds the slot locked on screen, the chain plays its break, and OnUnlockShown then
 * lets the real state in. The manager reaches slots by potion id and passes their requests on to
 * the skill panel.
 */
#include "levelflow/pharmacy/pharmacy_ctr.h"

#include "core/sounds/audio_manager.h"
#include "core/texts/game_pop_out_tips.h"
#include "levelflow/select_skill_panel.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/services/game_analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace qv;

namespace {
constexpr int kClickSound = 0;
constexpr float kChooseQueueDelay = 0.3f;

void Show(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
void PlayClick() {
    if (AudioManager* a = AudioManager::Instance()) a->Play(kClickSound);
}
}  // namespace

// ---------------------------------------------------------------- slot

CombatItemManager* PharmacyCtr::getCombatItems() {
    // Looked up once and kept; while nothing is found, the next call tries again, so callers have
    // to handle null.
    if (!itemInfo) itemInfo = CombatItemManager::Find();
    return itemInfo.get();
}

void PharmacyCtr::Start() { Refresh(); }

// Flag 0 is locked and 1 is unlocked; other values give None, which Choose ignores. An equipped
// potion counts as chosen only while some are left: equipped with a stock of 0 gives Unlock, and
// the slot shows its add sign.
PharmacyCtr::PharmacyState PharmacyCtr::getState() {
    int flag = 0;
    switch (Kind()) {
        case PotionTypes::Lucky: flag = CombatItemManager::IsLuckyPotionUnlocked(); break;
        case PotionTypes::Damage: flag = CombatItemManager::IsDamagePotionUnlocked(); break;
        default: flag = CombatItemManager::IsMagicPotionUnlocked(); break;
    }
    if (flag == 0) return PharmacyState::Locked;
    if (flag != 1) return PharmacyState::None;
    CombatItemManager* items = getCombatItems();
    if (items && items->IsEquiped(Kind()) && CombatItemManager::Amount(Kind()) > 0) return PharmacyState::HasChoosed;
    return PharmacyState::Unlock;
}

void PharmacyCtr::Refresh() {
    // The stock already says unlocked while the chain is still breaking, so a redraw now would
    // take the chain away in the middle of its animation.
    if (unlockShowing_) return;
    setState(getState(), 0);
}

void PharmacyCtr::setState(PharmacyState state, int gift) {
    pharmacyState = state;
    InitState(gift);
}

void PharmacyCtr::InitState(int gift) {
    // The count and bonus come first, because the icons depend on remaining and the texts print
    // both.
    SetValue(gift);
    SetUiDisplay();
    SetAnimation();
    SetDataDisPlay();
}

// The count shown is always the stock: a gift is already in it (paid at the unlock).
void PharmacyCtr::SetValue(int) {
    if (CombatItemManager* items = getCombatItems()) add_bonus = items->Setting(Kind()).effect;
    remaining = CombatItemManager::Amount(Kind());
}

void PharmacyCtr::SetUiDisplay() {
    if (pharmacyState == PharmacyState::Locked) {
        Show(controlUnits.add, false);
        Show(controlUnits.bubble, false);
        if (chainLock) chainLock->gameObject()->SetActive(true);
        Show(controlUnits.desc, false);
        return;
    }
    if (chainLock) chainLock->gameObject()->SetActive(false);
    const bool chosen = pharmacyState == PharmacyState::HasChoosed;
    Show(controlUnits.desc, chosen);
    // At most one of the two signs shows: with 0 left the add sign, with 3 left and not chosen the
    // bubble, with 3 left and chosen neither.
    Show(controlUnits.add, remaining <= 0);
    Show(controlUnits.bubble, remaining > 0 && !chosen);
}

void PharmacyCtr::SetAnimation() {
    SkeletonGraphic* g = pharmacyAnima.get();
    AnimationState* s = g ? g->animationState() : nullptr;
    if (!s) return;
    switch (pharmacyState) {
        case PharmacyState::HasChoosed:
            // The tap plays once and the looping chosen pose is queued behind it. Each redraw of a
            // chosen slot goes through here and so plays the tap again.
            s->SetAnimation(0, ClickMe, false);
            s->AddAnimation(0, HasChoosed, true, kChooseQueueDelay);
            break;
        case PharmacyState::Locked:
        case PharmacyState::Unlock: s->SetAnimation(0, hover, true); break;
        default: break;
    }
}

void PharmacyCtr::SetDataDisPlay() {
    if (Text* t = controlUnits.repoNum.get()) t->text = std::to_string(remaining);
    if (Text* t = controlUnits.bonus.get()) t->text = BonusText();
}

// The click sounds even on a slot that does not react. A chosen slot is unchosen, a stocked one is
// equipped, and an empty one opens the purchase.
void PharmacyCtr::Choose() {
    PlayClick();
    if (pharmacyState == PharmacyState::Locked || pharmacyState == PharmacyState::None || unlockShowing_) return;
    CloseFirstPotionHint();
    CombatItemManager* items = getCombatItems();
    if (pharmacyState == PharmacyState::HasChoosed) {
        recoverState();
        return;
    }
    // Reads the stock again, since the count may have changed since the last redraw; the choice
    // between equipping and buying rests on it.
    SetValue(0);
    if (remaining > 0 && items) {
        items->SetEquiped(Kind(), true);
        setState(PharmacyState::HasChoosed, 0);
        return;
    }
    if (SkeletonGraphic* g = pharmacyAnima.get(); g && g->animationState()) {
        // The slot answers the tap and goes back to hovering; its state does not change, because
        // nothing has been equipped.
        g->animationState()->SetAnimation(0, ClickMe, false);
        g->animationState()->AddAnimation(0, hover, true, kChooseQueueDelay);
    }
    Log::Info("没有足够的药剂");
    Buy();
}

// The lucky potion chosen while its hint shows: the hint has done its work.
void PharmacyCtr::CloseFirstPotionHint() {
    if (ID != 0) return;
    PharmacyManager* m = pharmacyManager.get();
    SelectSkillPanel* panel = m ? m->skillPanel.get() : nullptr;
    PotionTutorialCtrl* hint = panel ? panel->potionTutorial.get() : nullptr;
    // Once closed, the hint no longer counts as opened, so later taps send no further tutorial
    // event for it.
    if (!hint || !hint->Opened()) return;
    hint->Close();
    GameAnalytics::Get().DesignEvent("tutorial_step_6_2");
}

void PharmacyCtr::recoverState() {
    // Ends a running unlock too: when the chain's animation completes later, OnUnlockShown finds
    // the flag down and returns without opening the description.
    unlockShowing_ = false;
    if (CombatItemManager* items = getCombatItems()) items->SetEquiped(Kind(), false);
    setState(getState(), 0);
}

void PharmacyCtr::Buy() {
    if (PharmacyManager* m = getPharmacyManager()) m->OpenBuyPharmacyEntry(ID);
}
void YellowPharmacyCtr::Buy() {
    Log::Info("购买黄色药剂");
    PharmacyCtr::Buy();
}
void RedPharmacy::Buy() {
    Log::Info("购买红色药剂");
    PharmacyCtr::Buy();
}
void GreenPharmacy::Buy() {
    Log::Info("购买绿色药剂");
    PharmacyCtr::Buy();
}

void PharmacyCtr::afterPurchase() { setState(getState() == PharmacyState::Locked ? PharmacyState::Locked : PharmacyState::Unlock, 0); }

// Also gives -1 when the slot finds no potion stock, so a caller has to check before using the
// result as a size.
int PharmacyCtr::getUnit(PharmacyCtr* slot) {
    if (!slot) return -1;
    CombatItemManager* items = slot->getCombatItems();
    return items ? items->Setting(slot->Kind()).unit : -1;
}

void PharmacyCtr::playUnlock() {
    // The chain stays on until its break ends.
    unlockShowing_ = true;
    // Locked is set for the display only, although the stock may already say unlocked. setState is
    // not used, so the idle animation and the texts wait for OnUnlockShown.
    pharmacyState = PharmacyState::Locked;
    SetValue(0);
    SetUiDisplay();
    Ref<PharmacyCtr> self(this);
    auto done = [self] {
        if (PharmacyCtr* s = self.get()) s->OnUnlockShown();
    };
    // Without a chain there is no animation to wait for, so the slot opens at once.
    if (chainLock) chainLock->PlayOpenLock(done);
    else done();
}

void PharmacyCtr::OnUnlockShown() {
    if (!unlockShowing_) return;
    // Lowered before the description opens, so that a Refresh reached from there is not skipped.
    unlockShowing_ = false;
    Log::Info("开锁动画播放完毕");
    if (PharmacyManager* m = getPharmacyManager()) m->openProDesc(ID);
    setState(getState(), 0);
}

// ---------------------------------------------------------------- chain

void PharmacyLockCtr::Awake() {
    if (!graphic) graphic = GetComponent<SkeletonGraphic>();
    if (!button) button = GetComponent<Button>();
    // The chain must be tappable to explain the lock, so a button is added when neither the field
    // nor the object supplies one.
    if (!button) button = gameObject()->AddComponent<Button>();
}

void PharmacyLockCtr::Start() {
    if (!pharmacyCtr) pharmacyCtr = GetComponentInParent<PharmacyCtr>();
    Ref<PharmacyLockCtr> self(this);
    if (button) button->onClick.AddListener([self] {
        if (PharmacyLockCtr* c = self.get()) c->OnTap();
    });
}

void PharmacyLockCtr::OnTap() {
    const int id = pharmacyCtr ? pharmacyCtr->ID : -1;
    // Ids 0 to 2 map to consecutive tips: the magic potion, id 2, gives 11 + 2 = 13. A chain
    // without a slot gets -1 and stays silent.
    if (id < 0 || id > 2) return;
    if (GamePopOutTips* tips = GamePopOutTips::Instance()) tips->CreatTip(kFirstLockedTip + id);
}

void PharmacyLockCtr::PlayOpenLock(std::function<void()> done) {
    SkeletonGraphic* g = graphic.get();
    AnimationState* s = g ? g->animationState() : nullptr;
    TrackEntryPtr entry = s ? s->SetAnimation(0, OpenLockAnime, false) : nullptr;
    // done still has to run here, or the slot would keep unlockShowing_ and ignore both taps and
    // refreshes.
    if (!entry) {
        Log::Warning("potion chain: no break animation; the slot opens at once");
        if (done) done();
        return;
    }
    g->freeze = false;
    // Only this entry's own end opens the slot, once.
    auto fired = std::make_shared<bool>(false);
    // The flag is shared through a pointer, so copies of this callback see the same value and done
    // cannot run twice if Complete is raised again.
    entry->Complete.Add([done, fired](TrackEntry&) {
        if (*fired) return;
        *fired = true;
        if (done) done();
    });
}

// ---------------------------------------------------------------- owner

PharmacyCtr* PharmacyManager::Slot(int id) const {
    // The slots are stored by potion id, so their order in the vector matters. An id out of range
    // and an unset entry both give null.
    if (id < 0 || id >= int(pharmacyCtr.size())) return nullptr;
    return pharmacyCtr[size_t(id)].get();
}

void PharmacyManager::playUnlock(int v) {
    if (PharmacyCtr* s = Slot(v)) s->playUnlock();
}

void PharmacyManager::openProDesc(int iD) {
    if (SelectSkillPanel* p = skillPanel.get()) p->autoOpenProDesc(iD);
}

void PharmacyManager::OpenBuyPharmacyEntry(int id) {
    if (SelectSkillPanel* p = skillPanel.get()) p->OpenBuyPharmacyEntry(id);
}

void PharmacyManager::RefreshPharmacyNum() {
    for (auto& s : pharmacyCtr)
        if (s) s->Refresh();
}

void PharmacyManager::RecoverAll() {
    for (auto& s : pharmacyCtr)
        if (s) s->recoverState();
}

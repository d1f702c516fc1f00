/*
 * Fills the gap between the battle's intro and its first turn. DrinkPotions stores the start
 * action, then either puts up the advert offer or drinks the chosen potions in turn; cancelling, a
 * refused or lost advert and a finished drink all end in RunStartGameFlow. While an advert is out,
 * its callbacks and the WatchAdvert routine share advertPending_: whichever clears it first
 * settles the offer, and the other then stands down.
 */
#include "battle/potions/potion_effect_ctrl.h"

#include "battle/combos/battle_upgrade.h"
#include "battle/combos/combo_reward_ctrl.h"
#include "battle/potions/potion_advert.h"
#include "battle/turn_loop.h"
#include "core/contracts/quest_services.h"
#include "core/sounds/audio_manager.h"
#include "core/context/game_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"

using namespace qv;

PotionEffectCtrl* PotionEffectCtrl::ForBattle() {
    if (BattleUpgrade* up = BattleUpgrade::Instance.get(); up && up->potionEffectCtrl) return up->potionEffectCtrl.get();
    return FindObjectOfType<PotionEffectCtrl>(true);
}

void PotionEffectCtrl::Start() {
    if (AdPotionPanel) AdPotionPanel->SetActive(false);
    for (GameObject* icon : {LuckPotionIcon.get(), DamagePotionIcon.get(), MagicPotionIcon.get()})
        if (icon) icon->SetActive(false);
    itemManager = CombatItemManager::Find();
    if (!itemManager) Log::Error("PotionEffectCtrl: no CombatItemManager on the GameContext object");
}

void PotionEffectCtrl::OnDestroy() {
    // The advert layer has one listener for the whole program, so it is dropped only while this
    // component's own request is open; otherwise another asker's answer could be lost.
    if (advertPending_) PotionAdvert::StopListening();
}

bool PotionEffectCtrl::IsAdPotionAllowedShow() {
    // Looked up again here because this can be called before Start has found the manager.
    if (!itemManager) itemManager = CombatItemManager::Find();
    CombatItemManager* items = itemManager.get();
    if (!items) return false;
    // The choice flags alone count here, whatever the stock. With nothing chosen, a player at
    // level 12 gets no offer and one at level 13 does, provided an advert is ready.
    bool anyEquipped = items->isLuckyPotionEquiped || items->isDamagePotionEquiped || items->isMagicPotionEquiped;
    GameContext* ctx = GameContext::instance.get();
    if (anyEquipped || !ctx || ctx->userProfiles.curLevelIndex < kAdvertFromLevel) return false;
    return PotionAdvert::IsReady();
}

void PotionEffectCtrl::DrinkPotions(std::function<void()> startGame) {
    startGameFlow = std::move(startGame);
    if (!itemManager) itemManager = CombatItemManager::Find();
    if (IsAdPotionAllowedShow()) {
        ShowPotionAdPanel();
        Ref<PotionEffectCtrl> self(this);
        if (cancelAdBtn) {
            // Old listeners go first; otherwise a second offer would make one click run the
            // handler twice.
            cancelAdBtn->onClick.RemoveAllListeners();
            cancelAdBtn->onClick.AddListener([self] { if (self) self->OnAdCancel(); });
        }
        if (confirmAdBtn) {
            confirmAdBtn->onClick.RemoveAllListeners();
            confirmAdBtn->onClick.AddListener([self] { if (self) self->OnAdConfirm(); });
        }
        // Nothing is drunk on this path; the game goes on from the cancel or confirm button.
        return;
    }
    // Runs on this battle-scene component, so it ends with the battle scene.
    StartCoroutine(DrinkSequence());
}

void PotionEffectCtrl::ShowPotionAdPanel() {
    if (AdPotionPanel) AdPotionPanel->SetActive(true);
    SetBattleInteractable(false);
}

void PotionEffectCtrl::HidePotionAdPanel() {
    if (AdPotionPanel) AdPotionPanel->SetActive(false);
    SetBattleInteractable(true);
}

void PotionEffectCtrl::OnAdCancel() {
    AudioManager::Instance()->Play(0);
    HidePotionAdPanel();
    RunStartGameFlow();
}

void PotionEffectCtrl::OnAdConfirm() {
    AudioManager::Instance()->Play(0);
    HidePotionAdPanel();
    // Both flags are set before Play, because Play can call the refusal callback before it
    // returns. Set afterwards, advertPending_ would be true again with the battle already started.
    advertPending_ = true;
    rewarded_ = false;
    Ref<PotionEffectCtrl> self(this);
    PotionAdvert::Play([self] { if (self) self->OnAdRewarded(); }, [self] { if (self) self->OnAdClosed(); },
                       [self] {
                           // Refused: the battle starts without a potion.
                           if (!self) return;
                           self->advertPending_ = false;
                           self->RunStartGameFlow();
                       });
    // Still pending means Play did not settle the matter on the spot, so a watcher is needed.
    if (advertPending_) StartCoroutine(WatchAdvert());
}

void PotionEffectCtrl::OnAdRewarded() {
    advertPending_ = false;
    if (rewarded_) return;  // one free potion per offer
    rewarded_ = true;
    // Magic, damage or lucky, each alike.
    static constexpr PotionTypes kinds[3] = {PotionTypes::Magic, PotionTypes::Damage, PotionTypes::Lucky};
    StartCoroutine(FreePotion(kinds[Random::Range(0, 3)]));
}

void PotionEffectCtrl::OnAdClosed() {
    advertPending_ = false;
    // After a reward the free potion's routine starts the game once it has been drunk.
    if (rewarded_) return;
    RunStartGameFlow();
}

void PotionEffectCtrl::Show(GameObject* potionIcon) {
    if (ComboRewardCtrl* banner = Banner()) banner->ShowPotionReward(potionIcon);
}

// Fetches the banner from the battle's upgrades on first need and keeps it. It may still be null,
// and then the announcement is skipped while the potion works as usual.
ComboRewardCtrl* PotionEffectCtrl::Banner() {
    if (!comboRewardCtrl)
        if (BattleUpgrade* up = BattleUpgrade::Instance.get()) comboRewardCtrl = up->comboRewardCtrl;
    return comboRewardCtrl.get();
}

Routine PotionEffectCtrl::WatchAdvert() {
    // The advert's answer may never come (no advert shown, or one lost on the way): the
    // battle starts anyway once nothing is on screen for a while, or at the latest after
    // advertAnswerTimeout.
    float waited = 0, absent = 0;
    while (advertPending_) {
        co_await NextFrame{};
        // Unscaled time keeps both clocks running when the game's time scale is 0. With the
        // default limits, an advert shown for 30 s that closes without an answer lets the battle
        // start about 2 s later, since absent is reset on each frame the advert is on screen.
        waited += Time::unscaledDeltaTime;
        absent = PotionAdvert::Showing() ? 0 : absent + Time::unscaledDeltaTime;
        // The answer may have come during the awaited frame; without this test a timeout in the
        // same frame could start the game a second time.
        if (!advertPending_) break;
        if (absent >= advertAbsentTimeout || waited >= advertAnswerTimeout) {
            Log::Warning("potion advert: no answer; the battle starts without a potion");
            // Clearing the flag ends the loop, and the listener is dropped before the battle
            // starts so that a late reward cannot hand out a potion in the middle of it.
            advertPending_ = false;
            PotionAdvert::StopListening();
            RunStartGameFlow();
        }
    }
}

// Each step is awaited before the next, so the banner shows one potion at a time. Lucky and magic
// chosen without damage take about two seconds: 1 s, one frame, 1 s. With nothing chosen it is
// three frames.
Routine PotionEffectCtrl::DrinkSequence() {
    co_await DrinkStep(PotionTypes::Lucky, false);
    co_await DrinkStep(PotionTypes::Damage, false);
    co_await DrinkStep(PotionTypes::Magic, false);
    RunStartGameFlow();
}

Routine PotionEffectCtrl::DrinkStep(PotionTypes kind, bool isGift) {
    CombatItemManager* items = itemManager.get();
    // A gift skips both the choice and the stock test; a paid drink needs both, which keeps the
    // stock from falling below zero.
    if (items && (isGift || (items->IsEquiped(kind) && CombatItemManager::Amount(kind) > 0))) {
        Announce(kind, items->Setting(kind).effect);
        items->Use(kind, isGift);
        // The choice holds for one drink only; left set, it would carry over to the next battle on
        // the persistent manager.
        items->SetEquiped(kind, false);
        co_await WaitForSeconds{DrinkDuration};
    } else {
        co_await NextFrame{};
    }
}

Routine PotionEffectCtrl::FreePotion(PotionTypes kind) {
    co_await DrinkStep(kind, true);
    RunStartGameFlow();
}

// The start action runs first and input opens after it. The action is not cleared once it has run,
// so each battle must reach this method a single time; the advert flags see to that on the advert
// path.
void PotionEffectCtrl::RunStartGameFlow() {
    if (startGameFlow) startGameFlow();
    // A tutorial step on this level opens input itself when it is done.
    if (!QuestServices::Get().HasTutorialThisLevel()) SetBattleInteractable(true);
}

GameObject* PotionEffectCtrl::IconOf(PotionTypes kind) const {
    switch (kind) {
        case PotionTypes::Lucky: return LuckPotionIcon.get();
        case PotionTypes::Damage: return DamagePotionIcon.get();
        default: return MagicPotionIcon.get();
    }
}

// The reward line is set before the icon is shown, so the banner appears with the right number.
void PotionEffectCtrl::Announce(PotionTypes kind, int effect) {
    ComboRewardCtrl* banner = Banner();
    if (!banner) return;
    switch (kind) {
        case PotionTypes::Lucky: banner->SetCrtReward(float(effect)); break;
        case PotionTypes::Damage: banner->SetAtkReward(effect); break;
        default: banner->SetBallReward(effect); break;
    }
    banner->ShowPotionReward(IconOf(kind));
}

// Closing input always goes through when there is a battle manager; only opening it depends on the
// state of the battle.
void PotionEffectCtrl::SetBattleInteractable(bool on) {
    TestGameManager* gm = TestGameManager::instance.get();
    if (!gm) return;
    // Input never reopens on a battle that has ended.
    if (on && (gm->isWin || gm->isLose)) return;
    gm->SetInteractable(on);
}

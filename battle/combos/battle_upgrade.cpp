#include "battle/combos/battle_upgrade.h"

#include <algorithm>

#include "battle/combos/combo_reward_ctrl.h"
#include "battle/hero/hero_controller.h"
#include "battle/potions/shot_pool_bonus.h"
#include "battle/turn_loop.h"
#include "core/context/game_context.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/services/game_analytics.h"

using namespace qv;

void BattleUpgrade::Awake() {
    // The first one to wake is the battle's.
    if (BattleUpgrade* live = Instance.get(); live && live != this && !live->destroyRequested()) return;
    Instance = this;
    levelMax = int(std::min({hpIncr.size(), bulletAmountIncr.size(), bulletDamageIncr.size(), crtDamageRate.size()}));
}

void BattleUpgrade::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void BattleUpgrade::OnComboComplete(int combo) {
    if (GameContext* ctx = GameContext::Instance()) ctx->OnComboFinished(combo);
    UpgradeInBattle(GetUpgradeLevel(combo));
}

int BattleUpgrade::GetUpgradeLevel(int combo) const {
    GameContext* ctx = GameContext::instance.get();
    const int start = ctx ? ctx->bonusStartCombo : 30;
    const int step = ctx ? ctx->bonusLevelUpCombo : 20;
    if (combo < start) return 0;
    // A step of 0 would divide by zero: every combo past the start is then the top level.
    int level = step > 0 ? (combo - start) / step + 1 : levelMax;
    return std::min(level, levelMax);
}

void BattleUpgrade::UpgradeInBattle(int upLevel) {
    ExecuteUpgrade(upLevel);
    GameAnalytics::Get().DesignEvent(kDesignEvent, float(upLevel));
}

void BattleUpgrade::ExecuteUpgrade(int upLevel) {
    if (upLevel <= 0 || upLevel > levelMax) return;
    if (accDmg <= MaxDmgBonus - 1 && Random::Range(0, 10) == 1) {
        UpgradeDmg(upLevel);
        return;
    }
    enum Kind { Ammo, Crt, Hp };
    Kind candidates[3];
    int count = 0;
    if (accAmount <= MaxAmountBonus - 1) candidates[count++] = Ammo;
    if (accCrt < maxCrtBonus) candidates[count++] = Crt;
    candidates[count++] = Hp;  // never capped, so the list is never empty
    switch (candidates[Random::Range(0, count)]) {
        case Ammo: UpgradeAmmo(upLevel); break;
        case Crt: UpgradeCrt(upLevel); break;
        default: UpgradeHp(upLevel); break;
    }
}

void BattleUpgrade::Offer(std::function<void()> effect) {
    ComboRewardCtrl* banner = comboRewardCtrl.get();
    if (!banner) {
        // Without a banner nothing would ever close it: the upgrade lands at once.
        Log::Warning("BattleUpgrade: no reward banner; the upgrade is applied at once");
        if (effect) effect();
        return;
    }
    // A banner still showing the last upgrade is cut short by this one: that upgrade lands
    // now rather than being lost (a lost heal would leave the hero unable to lose or win).
    banner->ApplyUpgrade();
    banner->applyUpgrade = std::move(effect);
    banner->Show();
}

void BattleUpgrade::UpgradeDmg(int upLevel) {
    const int amount = bulletDamageIncr[upLevel - 1];
    // The first normal shot carries the new damage at once; the rest follow at the close.
    const int target = ShotPoolBonus::RaiseFirstDamage(amount);
    accDmg += amount;
    if (ComboRewardCtrl* banner = comboRewardCtrl.get()) banner->SetAtkReward(amount);
    Offer([target] { ShotPoolBonus::SetDamage(target); });
}

void BattleUpgrade::UpgradeAmmo(int upLevel) {
    const int amount = bulletAmountIncr[upLevel - 1];
    accAmount += amount;
    if (ComboRewardCtrl* banner = comboRewardCtrl.get()) banner->SetBallReward(amount);
    Offer([amount] { ShotPoolBonus::GrowPoolsAfterNextVolley(amount); });
}

void BattleUpgrade::UpgradeCrt(int upLevel) {
    const float amount = crtDamageRate[upLevel - 1];
    accCrt += amount;
    if (ComboRewardCtrl* banner = comboRewardCtrl.get()) banner->SetCrtReward(amount);
    Ref<BattleUpgrade> self(this);
    Offer([self, amount] {
        if (self) self->currentCrtRate += amount;
    });
}

void BattleUpgrade::UpgradeHp(int upLevel) {
    const int amount = hpIncr[upLevel - 1];
    isHealing = true;
    if (ComboRewardCtrl* banner = comboRewardCtrl.get()) banner->SetHPReward(amount);
    Ref<BattleUpgrade> self(this);
    Offer([self, amount] {
        if (HeroController* hero = HeroController::instance.get()) hero->GetHeal(amount);
        if (self) self->isHealing = false;
        // A loss that waited for the heal is asked again.
        if (TestGameManager* gm = TestGameManager::instance.get()) gm->CheckLose();
    });
}

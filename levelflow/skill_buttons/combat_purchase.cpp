/*
 * Adds battle charges to the player's profile, either sold for diamonds or given free, and then
 * updates the battle screen. Sell leaves payment and saving to the store, while GrantFree saves by
 * itself. Both finish in Redraw, which copies the new count to the hero's text and the matching
 * button.
 */
#include "levelflow/skill_buttons/combat_purchase.h"

#include "battle/hero/hero_controller.h"
#include "core/context/game_context.h"
#include "core/contracts/store_services.h"
#include "core/services/adjust_tool.h"
#include "core/services/fire_base_log.h"
#include "levelflow/skill_buttons/skill_buttons.h"
#include "platform/prefs/player_prefs.h"

namespace {
// The attribution event of diamonds spent (the diamond revive sends the same one).
constexpr const char* kSpendDiamondsToken = "diamond_spent";
}

// A context set in ctx takes precedence over the global one; the result may still be null, which
// the callers check.
GameContext* CombatPurchase::Context() const { return ctx ? ctx : GameContext::instance.get(); }

// Available means that no charge is left, with a negative count treated as none. Without a context
// nothing is offered.
bool CombatPurchase::IsGZPurchaseAvailable() const {
    GameContext* gc = Context();
    return gc && gc->userProfiles.guoZaiAmount <= 0;
}

bool CombatPurchase::IsSpellPurchaseAvailable() const {
    GameContext* gc = Context();
    return gc && gc->userProfiles.skillAmount <= 0;
}

// False means nothing was delivered: no context, too few diamonds or a refusal by the store. The
// events are sent and the bar is filled only after a confirmed sale.
bool CombatPurchase::Sell(Kind k) {
    GameContext* gc = Context();
    if (!gc || gc->userProfiles.diamond < Price(k)) return false;
    const int amount = Amount(k);
    UserProfiles* p = &gc->userProfiles;
    // The store takes the price, delivers and saves the two together.
    const bool sold = StoreServices::Get().PurchaseCheck(Price(k), [p, k, amount] {
        (k == Kind::GZ ? p->guoZaiAmount : p->skillAmount) += amount;
    });
    if (!sold) return false;
    FireBaseLog::LogResourceEvent(FireBaseLog::COST_GEM, "level_" + std::to_string(p->curLevelIndex), "diamond",
                                  k == Kind::GZ ? "buyGuoZai" : "buySkill", Price(k));
    AdjustTool::TrackEvent(kSpendDiamondsToken);
    Redraw(k, true);
    return true;
}

// Gives exactly one charge, not the pack size that Sell uses. No store is involved, so the profile
// has to be saved here or the reward could be lost.
void CombatPurchase::GrantFree(Kind k) {
    GameContext* gc = Context();
    if (!gc) return;
    (k == Kind::GZ ? gc->userProfiles.guoZaiAmount : gc->userProfiles.skillAmount) += 1;
    gc->SaveAll();
    qv::PlayerPrefs::Save();
    Redraw(k, false);
}

// The hero and the buttons may each be absent, and whatever exists is still updated. Only a paid
// pack passes fillBar, so a free charge raises the count without filling the energy or mp bar.
void CombatPurchase::Redraw(Kind k, bool fillBar) {
    GameContext* gc = GameContext::instance.get();
    HeroController* hero = HeroController::instance.get();
    if (!gc) return;
    if (k == Kind::GZ) {
        if (hero) hero->SetGZUseLeftText(gc->userProfiles.guoZaiAmount);
        if (NewGuoZaiBtn* b = NewGuoZaiBtn::Instance.get()) b->UseState();
        if (hero && fillBar) hero->SetFullEnergy();
    } else {
        if (hero) hero->SetSpellUseLeftText(gc->userProfiles.skillAmount);
        if (SkillButtonPointerDownTrigger* b = SkillButtonPointerDownTrigger::Instance.get()) b->ReadyState();
        if (hero && fillBar) hero->SetFullMp();
    }
}

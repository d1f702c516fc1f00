/*
 * Keeps the potion stock and the introduction marks in the preference store, and the choice for
 * the next battle in plain member flags that are not saved. A drink goes through Use or one of the
 * three Use methods: the effect is applied to the running battle first, then AfterDrink settles
 * the stock and logs the item event. The by-kind methods are the common route, and the methods
 * named after one kind mostly forward to them or touch the same keys and flags.
 */
#include "battle/potions/combat_item_manager.h"

#include "battle/combos/battle_upgrade.h"
#include "battle/potions/shot_pool_bonus.h"
#include "core/context/game_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "core/services/fire_base_log.h"

using namespace qv;

namespace {
// Magic is the default branch here and in the other switches on the kind, so a value outside the
// enum is treated as magic. A new kind needs its own case in each of them.
const std::string& AmountKey(PotionTypes t) {
    switch (t) {
        case PotionTypes::Lucky: return CombatItemManager::LUCKY_AMOUNT_KEY;
        case PotionTypes::Damage: return CombatItemManager::DAMAGE_AMOUNT_KEY;
        default: return CombatItemManager::MAGIC_AMOUNT_KEY;
    }
}
const std::string& UnlockedKey(PotionTypes t) {
    switch (t) {
        case PotionTypes::Lucky: return CombatItemManager::LUCKY_UNLOCKED_KEY;
        case PotionTypes::Damage: return CombatItemManager::DAMAGE_UNLOCKED_KEY;
        default: return CombatItemManager::MAGIC_UNLOCKED_KEY;
    }
}
}  // namespace

void CombatItemManager::Start() {
    // Prefers the context on this same object and falls back to the global instance.
    ctx = GetComponent<GameContext>();
    if (!ctx) ctx = GameContext::instance.get();
}

// Looks the context up again when ctx is empty, so it also works before Start has run. The pointer
// leads into the context's own profile, so fetch it for each use rather than keeping it. Callers
// must handle null.
UserProfiles* CombatItemManager::profile() {
    GameContext* c = ctx.get();
    if (!c) c = GameContext::instance.get();
    return c ? &c->userProfiles : nullptr;
}

CombatItemManager* CombatItemManager::Find() {
    // The named object is tried first; if it is absent or carries no manager, the context
    // instance's own object is searched.
    if (GameObject* g = GameObject::Find("GameContext"))
        if (auto* m = g->GetComponent<CombatItemManager>()) return m;
    if (GameContext* c = GameContext::instance.get()) return c->GetComponent<CombatItemManager>();
    return nullptr;
}

// ---- stock ----

int CombatItemManager::Amount(PotionTypes t) { return PlayerPrefs::GetInt(AmountKey(t), 0); }
// Stores the value as given, with no lower limit, and does not call Save; AfterDrink does that
// itself after a paid drink.
void CombatItemManager::Amount(PotionTypes t, int v) { PlayerPrefs::SetInt(AmountKey(t), v); }

int CombatItemManager::LuckyPotionAmount() { return Amount(PotionTypes::Lucky); }
void CombatItemManager::LuckyPotionAmount(int v) { Amount(PotionTypes::Lucky, v); }
int CombatItemManager::DamagePotionAmount() { return Amount(PotionTypes::Damage); }
void CombatItemManager::DamagePotionAmount(int v) { Amount(PotionTypes::Damage, v); }
int CombatItemManager::MagicPotionAmount() { return Amount(PotionTypes::Magic); }
void CombatItemManager::MagicPotionAmount(int v) { Amount(PotionTypes::Magic, v); }
int CombatItemManager::IsLuckyPotionUnlocked() { return PlayerPrefs::GetInt(LUCKY_UNLOCKED_KEY, 0); }
void CombatItemManager::IsLuckyPotionUnlocked(int v) { PlayerPrefs::SetInt(LUCKY_UNLOCKED_KEY, v); }
int CombatItemManager::IsDamagePotionUnlocked() { return PlayerPrefs::GetInt(DAMAGE_UNLOCKED_KEY, 0); }
void CombatItemManager::IsDamagePotionUnlocked(int v) { PlayerPrefs::SetInt(DAMAGE_UNLOCKED_KEY, v); }
int CombatItemManager::IsMagicPotionUnlocked() { return PlayerPrefs::GetInt(MAGIC_UNLOCKED_KEY, 0); }
void CombatItemManager::IsMagicPotionUnlocked(int v) { PlayerPrefs::SetInt(MAGIC_UNLOCKED_KEY, v); }

// ---- introductions ----

bool CombatItemManager::NeedDisplayUnlock(PotionTypes t) {
    UserProfiles* p = profile();
    if (!p) return false;
    // With unlockLevel 2, a player at level 1 gets false and one at level 2 gets true, until the
    // matching OnDisplay method writes 1 under the unlocked key. Without a profile the answer is
    // false and nothing is marked, so the introduction can still come later.
    return p->curLevelIndex >= Setting(t).unlockLevel && PlayerPrefs::GetInt(UnlockedKey(t), 0) == 0;
}
bool CombatItemManager::NeedDisplayLuckyPotionUnlock() { return NeedDisplayUnlock(PotionTypes::Lucky); }
bool CombatItemManager::NeedDisplayDamagePotionUnlock() { return NeedDisplayUnlock(PotionTypes::Damage); }
bool CombatItemManager::NeedDisplayMagicPotionUnlock() { return NeedDisplayUnlock(PotionTypes::Magic); }

// ---- choice ----

void CombatItemManager::UnEquipPotions() {
    // Clears only the choice; the stock stays as it is.
    isLuckyPotionEquiped = isDamagePotionEquiped = isMagicPotionEquiped = false;
}

bool CombatItemManager::IsEquiped(PotionTypes t) const {
    switch (t) {
        case PotionTypes::Lucky: return isLuckyPotionEquiped;
        case PotionTypes::Damage: return isDamagePotionEquiped;
        default: return isMagicPotionEquiped;
    }
}

void CombatItemManager::SetEquiped(PotionTypes t, bool on) {
    switch (t) {
        case PotionTypes::Lucky: isLuckyPotionEquiped = on; break;
        case PotionTypes::Damage: isDamagePotionEquiped = on; break;
        default: isMagicPotionEquiped = on; break;
    }
}

// Returns a reference to the member itself, so changed designer values are seen at once and the
// reference is good only while this manager lives.
const CombatItemManager::PotionSetting& CombatItemManager::Setting(PotionTypes t) const {
    switch (t) {
        case PotionTypes::Lucky: return luckyPotionSetting;
        case PotionTypes::Damage: return damagePotionSetting;
        default: return magicPotionSetting;
    }
}

// These strings are the item names written to the event log by AfterDrink, so renaming one splits
// its statistics.
const char* CombatItemManager::ItemName(PotionTypes t) {
    switch (t) {
        case PotionTypes::Lucky: return "luckyPotion";
        case PotionTypes::Damage: return "damagePotion";
        default: return "magicPotion";
    }
}

// ---- drinking ----

void CombatItemManager::UseLuckyPotion(bool isGift) {
    // The effect is added to the current rate: with the default setting, a rate of 5 becomes 25.
    if (BattleUpgrade* up = BattleUpgrade::Instance.get())
        up->currentCrtRate += float(luckyPotionSetting.effect);
    else
        Log::Warning("lucky potion drunk outside a battle: no critical chance to raise");
    AfterDrink(PotionTypes::Lucky, isGift);
}

void CombatItemManager::UseDamagePotion(bool isGift) {
    ShotPoolBonus::RaiseDamageFromFirst(damagePotionSetting.effect);
    AfterDrink(PotionTypes::Damage, isGift);
}

void CombatItemManager::UseMagicPotion(bool isGift) {
    // The effect is added to the normal and the super pool separately, so the default 6 means six
    // more shots in each.
    ShotPoolBonus::GrowPools(magicPotionSetting.effect);
    AfterDrink(PotionTypes::Magic, isGift);
}

// Checks neither the choice nor the stock; the caller decides whether the drink is allowed, as
// DrinkStep does for the potion controller.
void CombatItemManager::Use(PotionTypes t, bool isGift) {
    switch (t) {
        case PotionTypes::Lucky: UseLuckyPotion(isGift); break;
        case PotionTypes::Damage: UseDamagePotion(isGift); break;
        default: UseMagicPotion(isGift); break;
    }
}

void CombatItemManager::AfterDrink(PotionTypes t, bool isGift) {
    if (!isGift) {
        // Bought with diamonds: the new count is written through at once.
        Amount(t, Amount(t) - 1);
        PlayerPrefs::Save();
    }
    // Gifts reach this point too, so the event counts free drinks as well as paid ones. The label
    // uses curGameLevelIndex, not the curLevelIndex that decides introductions, and falls back to
    // level_0 without a profile.
    UserProfiles* p = profile();
    const std::string level = "level_" + std::to_string(p ? p->curGameLevelIndex : 0);
    FireBaseLog::LogItemEvent(FireBaseLog::ITEM_COST, level, ItemName(t), 1);
}

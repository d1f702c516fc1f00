// GameContext: hero templates, hero snapshots, selection of the next battle's hero,
// unlocking, and the upgrade values written into the shot templates before a battle.
#include <optional>
#include <string>

#include "core/heroes/shot_template.h"
#include "core/context/game_context.h"
#include "core/heroes/char_info_template.h"
#include "core/heroes/char_state.h"
#include "core/heroes/hero_events.h"
#include "core/heroes/hero_profile.h"
#include "core/heroes/unlock_char.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

using namespace qv;

namespace {

constexpr int kEnergyPerSuperShot = 180;
constexpr int kEnergyPerSpell = 30;

struct UnlockTerms {
    int level, star, price, priceType;
};
UnlockTerms TermsOf(int type) {
    switch (type) {
        case HUO_YAN: return {GameContext::c2unlockLevel, GameContext::c2unlockStar, GameContext::c2buyPrice, GameContext::c2buyPriceType};
        case LEI_DIAN: return {GameContext::c3unlockLevel, GameContext::c3unlockStar, GameContext::c3buyPrice, GameContext::c3buyPriceType};
        case HAN_BING: return {GameContext::c4unlockLevel, GameContext::c4unlockStar, GameContext::c4buyPrice, GameContext::c4buyPriceType};
        case JU_FENG: return {GameContext::c5unlockLevel, GameContext::c5unlockStar, GameContext::c5buyPrice, GameContext::c5buyPriceType};
        default: return {0, 0, 0, 0};
    }
}

// A hero's shot template object, or null.
GameObject* ShotTemplateOf(GameContext& gc, int hero) {
    // Indexed directly by hero id, so the entries must stand in id order. A hero added to
    // kHeroCount without an entry here would leave a null slot, which the lookup below
    // dereferences.
    const Ref<GameObject>* templates[kHeroCount] = {&gc.arcaneBulletPrefab, &gc.fireBulletPrefab, &gc.lightningBulletPrefab,
                                                    &gc.hanbingBulletPrefab, &gc.stormBulletPrefab};
    return IsCharID(hero) ? templates[hero]->get() : nullptr;
}

ShotTemplate* ShotSkillOf(GameContext& gc, int hero) {
    GameObject* g = ShotTemplateOf(gc, hero);
    return g ? g->GetComponent<ShotTemplate>() : nullptr;
}

// The sign is tested before the cast to size_t. With three rows, 0 to 2 give a row, 3 and -1 give
// null. The pointer leads into the table itself, so it holds only while that table keeps its
// storage.
template <class Row>
const Row* RowOf(const std::vector<Row>& table, int index) {
    return index >= 0 && size_t(index) < table.size() ? &table[size_t(index)] : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- templates

CharInfoTemplate* GameContext::GetCharInfo(CharID type) {
    // The first lookup loads the templates; if loading yields an empty list, the next lookup tries
    // again. The list keeps ownership, so callers hold a borrowed pointer.
    if (charInfoTemplateList.empty()) charInfoTemplateList = CharInfoTemplate::LoadShipped();
    for (auto& t : charInfoTemplateList)
        if (t && t->charID == type) return t.get();
    return nullptr;
}

CharInfoTemplate* GameContext::GetCharInfo(const std::string& charName) {
    if (charInfoTemplateList.empty()) charInfoTemplateList = CharInfoTemplate::LoadShipped();
    for (auto& t : charInfoTemplateList)
        if (t && t->charName == charName) return t.get();
    return nullptr;
}

// An index past the last row gives null just as a missing template does; the two getters below
// match.
const HPIncreItem* GameContext::GetHPUpgradeItem(CharID type, int index) {
    CharInfoTemplate* t = GetCharInfo(type);
    return t ? RowOf(t->hpUpgradeTable, index) : nullptr;
}

const BulletUpgradeItem* GameContext::GetBulletUpgradeItem(CharID type, int index) {
    CharInfoTemplate* t = GetCharInfo(type);
    return t ? RowOf(t->ballUpgradeTable, index) : nullptr;
}

const EffectUpgradeItem* GameContext::GetEffectUpgradeItem(CharID type, int index) {
    CharInfoTemplate* t = GetCharInfo(type);
    return t ? RowOf(t->effectUpgradeTable, index) : nullptr;
}

// ---------------------------------------------------------------- values

std::optional<CharState> GameContext::GetCharState(int type) {
    if (!IsCharID(type)) return std::nullopt;
    CharInfoTemplate* t = GetCharInfo(CharID(type));
    if (!t) {
        Log::Error("no hero template for hero " + std::to_string(type));
        return std::nullopt;
    }
    HeroProfileFields f = HeroFieldsOf(userProfiles, type);
    // Levels come from the profile, and the template turns them into hit points, damage and effect
    // rate; bulletAmount does not depend on a level. A later upgrade needs a new call to show.
    CharState s;
    s.type = CharID(type);
    s.hpLevel = *f.hpLevel;
    s.dmgLevel = *f.bulletLevel;
    s.effectLevel = *f.effectLevel;
    s.maxHp = t->GetHP(s.hpLevel);
    s.dmg = t->GetBulletDamage(s.dmgLevel);
    s.bulletAmount = t->ballAmount;
    s.effectRate = t->GetTriggerRateofLevel(s.effectLevel);
    return s;
}

// Both arguments are ignored, so the cost is a flat 180, as much as six spells at 30.
int GameContext::GetCurrentEnergyCost(int, int) { return kEnergyPerSuperShot; }
int GameContext::GetCurrentMPCost(int, int) { return kEnergyPerSpell; }
float GameContext::GetCurrentAttackRange(int, int) { return 2.0f; }
int GameContext::GetSkillDamage(int, int) { return 30; }

std::string GameContext::GetHeroSpineName() { return "Spine_hero_" + heroName; }

// ---------------------------------------------------------------- selection

void GameContext::SelectArcane() { SelectChar(AO_SHU); }
void GameContext::SelectFire() { SelectChar(HUO_YAN); }
void GameContext::SelectLightning() { SelectChar(LEI_DIAN); }
void GameContext::SelectHanBing() { SelectChar(HAN_BING); }
void GameContext::SelectJufeng() { SelectChar(JU_FENG); }

// The one path behind the Select functions above. An invalid id leaves the old selection whole;
// otherwise id, saved profile, shot template and name change together. selectedBullet becomes null
// when the hero's prefab is not set.
void GameContext::SelectChar(CharID type) {
    if (!IsCharID(int(type))) return;
    curCharID = type;
    userProfiles.curBullet = int(type);
    SaveUserProfiles();
    selectedBullet = ShotTemplateOf(*this, int(type));
    heroName = HeroKey(int(type));
}

// ---------------------------------------------------------------- unlocking

std::optional<::UnlockChar> GameContext::SwitchUnlockChar(int type) {
    if (!IsCharID(type)) return std::nullopt;
    ::UnlockChar u;
    u.type = CharID(type);
    // AO_SHU is unlocked without terms, so it returns with the remaining fields, Unlock and Select
    // included, as UnlockChar constructs them.
    if (type == AO_SHU) {
        u.isUnlocked = true;
        return u;
    }
    u.isUnlocked = IsHeroUnlocked(userProfiles, type);
    UnlockTerms terms = TermsOf(type);
    u.level = terms.level;
    u.star = terms.star;
    u.price = terms.price;
    u.priceType = terms.priceType;
    // One less than the stored index: at curLevelIndex 11 this is 10, which meets a required level
    // of 10, while at 10 it is 9 and falls short.
    u.curLevel = userProfiles.curLevelIndex - 1;
    u.levelCheck = u.curLevel >= u.level;
    u.curStar = GetAllStars();
    u.starCheck = u.curStar >= u.star;
    // Follows the level alone; starCheck is passed along as information and does not affect it.
    u.isEnabled = u.levelCheck;
    // Both callbacks capture this context by pointer, so the context must outlive the returned
    // value.
    u.Unlock = [this, type] { UnlockChar(CharID(type)); };
    u.Select = [this, type] { SelectChar(CharID(type)); };
    return u;
}

// Tests no terms and takes no payment; it just sets the flag. Saving comes before the event so
// that listeners run after the save call.
void GameContext::UnlockChar(CharID type) {
    HeroProfileFields f = HeroFieldsOf(userProfiles, int(type));
    if (f.unlock) *f.unlock = 1;
    SaveAll();
    if (HeroEvents::charUnlocked) HeroEvents::charUnlocked();
}

// True for HUO_YAN from curLevelIndex 11 on, and only while huoyanUnlock is still 0. Index 11
// corresponds to curLevel 10 in SwitchUnlockChar.
bool GameContext::CheckUnlockCondition(CharID type) {
    return type == HUO_YAN && userProfiles.huoyanUnlock == 0 && userProfiles.curLevelIndex > 10;
}

// ---------------------------------------------------------------- upgrades into the shot templates

void GameContext::ApplyAllSpecialUpgrade() {
    // The shot templates are shared for the whole run: what is written here is what every
    // later battle fires, so upgrades bought after a fight started count from the next one.
    ShotTemplate* skills[kHeroCount];
    CharInfoTemplate* infos[kHeroCount];
    // Both halves are collected first, so an incomplete hero is warned about once and skipped by
    // the passes below while the others still get their values.
    for (int id = 0; id < kHeroCount; ++id) {
        skills[id] = ShotSkillOf(*this, id);
        infos[id] = GetCharInfo(CharID(id));
        if (!skills[id] || !infos[id])
            Log::Warning(std::string("ApplyAllSpecialUpgrade: hero ") + HeroKey(id) + " has no " +
                         (skills[id] ? "template" : "shot template"));
    }
    // The magazine size comes straight from the template; the two passes after it use the
    // profile's bullet and effect levels.
    for (int id = 0; id < kHeroCount; ++id)
        if (skills[id] && infos[id]) skills[id]->SetMagazine(infos[id]->ballAmount);
    for (int id = 0; id < kHeroCount; ++id)
        if (skills[id] && infos[id])
            skills[id]->SetDamage(infos[id]->GetBulletDamage(*HeroFieldsOf(userProfiles, id).bulletLevel));
    for (int id = 0; id < kHeroCount; ++id)
        if (skills[id] && infos[id])
            skills[id]->SetEffectRate(infos[id]->GetTriggerRateofLevel(*HeroFieldsOf(userProfiles, id).effectLevel));
}

// ---------------------------------------------------------------- spell casts for the achievements

void GameContext::OnSpellFire() {
    // Raised in memory and logged, not saved here, as in the other two spell handlers;
    // OnComboFinished by contrast saves at once.
    ++achievementProfiles.useFireSpellTimes;
    Log::Info("成就记录更新：使用火技能 " + std::to_string(achievementProfiles.useFireSpellTimes));
}

void GameContext::OnSpellArcance() {
    ++achievementProfiles.useArcaneSpellTimes;
    Log::Info("成就记录更新：使用奥技能 " + std::to_string(achievementProfiles.useArcaneSpellTimes));
}

void GameContext::OnSpellLightning() {
    ++achievementProfiles.useLightningSpellTimes;
    Log::Info("成就记录更新：使用电技能 " + std::to_string(achievementProfiles.useLightningSpellTimes));
}

/*
 * Turns lifetime counters into claimable reward tiers and pays them out. Load fills the ladders
 * from a designer file, and TiersOf, CompletedIndex and CurrentValue map a kind to its ladder, its
 * claimed index and its progress. The row builder and Claim both work from these three, so what is
 * shown and what is paid follow the same record. Claim reads everything again rather than relying
 * on a row, raises the index, pays through GetReward and saves. Ladders must be loaded first: an
 * empty ladder yields no row and refuses claims.
 */
#include "quests/achievements/achievement_mgr.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/context/game_context.h"
#include "core/heroes/hero_profile.h"
#include "core/records/balance.h"
#include "core/services/fire_base_log.h"
#include "core/services/fire_base_remote_config.h"
#include "menu/widgets/awards_for_player.h"
#include "platform/engine/log.h"
#include "platform/host/settings.h"
#include "platform/json/json.h"
#include "platform/prefs/player_prefs.h"

using namespace qv;

namespace {
// Each kind listed needs a ladder in TiersOf, because GetAchieveListContents dereferences the
// result without a null check; none and LevelProgress have no ladder and must stay out.
constexpr AchievementEnum kListOrder[] = {
    AchievementEnum::FinishLevel, AchievementEnum::PerfectFinishLevel, AchievementEnum::killEnemy,
    AchievementEnum::Combo,       AchievementEnum::EarnGold,           AchievementEnum::Upgrade,
    AchievementEnum::UnlockGZ,    AchievementEnum::UnlockSpell,        AchievementEnum::ownChar,
};

// Fills why only on failure, naming the first bad tier, such as combo[2]. An empty ladder is
// refused because the row builder reads the last tier; zero amounts and a zero demand pass.
bool Valid(const std::vector<AchievementTier>& tiers, const char* name, std::string& why) {
    if (tiers.empty()) {
        why = std::string(name) + " has no tier";
        return false;
    }
    for (size_t i = 0; i < tiers.size(); ++i) {
        const AchievementTier& t = tiers[i];
        const AchievementReward& r = t.reward;
        if (t.demand < 0 || r.goldReward < 0 || r.magicStoneReward < 0 || r.staminaReward < 0 || r.diamondReward < 0 ||
            r.bookPageReward < 0 || r.hpStone < 0 || r.dmgStone < 0 || r.effectStone < 0) {
            why = std::string(name) + "[" + std::to_string(i) + "] holds a negative amount";
            return false;
        }
    }
    return true;
}
}  // namespace

// The row builder never sets both flags, so the order of the first two tests changes nothing. An
// unfinished row at 0 counts as not started, and one at 1 of 50 as ongoing.
AchieveState AchieveListItem::State() const {
    if (isComplete) return AchieveState::CanGet;
    if (isAllComplete) return AchieveState::Finish;
    return currentValue <= 0 ? AchieveState::NotStart : AchieveState::OnGoing;
}

std::string AchievementMgr::ShippedPath() { return Settings::DataRoot() + "/achievements/ladders.json"; }

bool AchievementMgr::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("achievement ladders missing: " + path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Parsed into a local first, so a file that fails to parse or validate leaves the ladders
    // already in use untouched.
    AchievementLadders read;
    if (json::Status st = json::FromJson(text.str(), read); !st) {
        Log::Error("achievement ladders " + path + " not read: " + st.error());
        return false;
    }
    std::string why;
    struct Named {
        const std::vector<AchievementTier>& tiers;
        const char* name;
    };
    const Named all[] = {{read.completeLevel, "completeLevel"}, {read.perfectCompleteLevel, "perfectCompleteLevel"},
                         {read.killMob, "killMob"},             {read.combo, "combo"},
                         {read.gainGold, "gainGold"},           {read.upgrade, "upgrade"},
                         {read.learnGZ, "learnGZ"},             {read.learnSpell, "learnSpell"},
                         {read.ownChar, "ownChar"}};
    for (const Named& n : all)
        if (!Valid(n.tiers, n.name, why)) {
            Log::Error("achievement ladders " + path + " refused: " + why);
            return false;
        }
    ladders = std::move(read);
    return true;
}

AchievementMgr* AchievementMgr::Live() {
    GameContext* gc = GameContext::instance.get();
    return gc ? gc->achievementMgr.get() : nullptr;
}

const std::vector<AchievementTier>* AchievementMgr::TiersOf(AchievementEnum kind) const {
    switch (kind) {
        case AchievementEnum::FinishLevel: return &ladders.completeLevel;
        case AchievementEnum::PerfectFinishLevel: return &ladders.perfectCompleteLevel;
        case AchievementEnum::killEnemy: return &ladders.killMob;
        case AchievementEnum::Combo: return &ladders.combo;
        case AchievementEnum::EarnGold: return &ladders.gainGold;
        case AchievementEnum::Upgrade: return &ladders.upgrade;
        case AchievementEnum::UnlockGZ: return &ladders.learnGZ;
        case AchievementEnum::UnlockSpell: return &ladders.learnSpell;
        case AchievementEnum::ownChar: return &ladders.ownChar;
        default: return nullptr;
    }
}

// The index is that of the last claimed tier: -1 means none, 2 means tiers 0 to 2 are paid. The
// pointer reaches into the record passed in, so fetch it again whenever the record may have been
// replaced.
int* AchievementMgr::CompletedIndex(AchievementEnum kind, AchievementProfiles& r) {
    switch (kind) {
        case AchievementEnum::FinishLevel: return &r.CompletedLevel;
        case AchievementEnum::PerfectFinishLevel: return &r.CompletedPerfectLevel;
        case AchievementEnum::killEnemy: return &r.CompletedkillMonsters;
        case AchievementEnum::Combo: return &r.CompletedComboTimes;
        case AchievementEnum::EarnGold: return &r.CompletedGainGold;
        case AchievementEnum::Upgrade: return &r.CompletedUpgradeTimes;
        case AchievementEnum::UnlockGZ: return &r.CompletedLearnGZ;
        case AchievementEnum::UnlockSpell: return &r.CompletedLearnSpell;
        case AchievementEnum::ownChar: return &r.CompletedOwnChar;
        default: return nullptr;
    }
}

int AchievementMgr::CurrentValue(AchievementEnum kind, GameContext& gc) {
    const AchievementProfiles& r = gc.achievementProfiles;
    switch (kind) {
        case AchievementEnum::FinishLevel: return r.completeLevel;
        case AchievementEnum::PerfectFinishLevel: return r.perfectCompleteLevel;
        case AchievementEnum::killEnemy: return r.killMonsters;
        case AchievementEnum::Combo: return r.comboTimes;
        case AchievementEnum::EarnGold: return r.gainGold;
        case AchievementEnum::Upgrade: return r.upGradeTimes;
        // These two have no counter of their own; they follow the level index less one, so
        // curLevelIndex 6 reads as 5.
        case AchievementEnum::UnlockGZ:
        case AchievementEnum::UnlockSpell: return gc.userProfiles.curLevelIndex - 1;
        case AchievementEnum::ownChar: {
            // Every hero the player owns, the storm hero too.
            int owned = 0;
            for (int id = 0; id < kHeroCount; ++id) owned += IsHeroUnlocked(gc.userProfiles, id) ? 1 : 0;
            return owned;
        }
        default: return 0;
    }
}

// Used by both the row and Claim, so the demand shown is the one enforced. Every tier of the two
// unlock ladders shares a single demand: with UnlockSpellLevel 8, all the spell tiers are reached
// once curLevelIndex is 9.
int AchievementMgr::DemandOf(AchievementEnum kind, const AchievementTier& tier, GameContext& gc) const {
    // The super shot and the spell are learnt at the levels the context names.
    if (kind == AchievementEnum::UnlockGZ) return gc.UnlockMagicSkillLevel;
    if (kind == AchievementEnum::UnlockSpell) return gc.UnlockSpellLevel;
    return tier.demand;
}

// Multiplies in double, so the product cannot overflow int, and caps it before the cast, which
// drops fractions: a factor of 1.5 turns 101 gold into 151. Without a remote config the factor is
// 1.
int AchievementMgr::ScaledGold(int gold, GameContext& gc) {
    const float factor = gc.remoteConfig ? gc.remoteConfig->Get_achievement_reward_config() : 1.0f;
    return int(std::min<double>(double(factor) * gold, kBalanceCap));
}

// Precondition: the kind has a non-empty ladder, since TiersOf is dereferenced and the last tier
// read unchecked. Both callers make sure of this.
AchieveListItem AchievementMgr::GetCurrentAchieveItemInfo(AchievementEnum kind, GameContext& gc) {
    AchieveListItem item;
    item.achieveType = kind;
    const std::vector<AchievementTier>& tiers = *TiersOf(kind);
    const int length = int(tiers.size());
    // A stored index outside the ladder (a damaged record) reads as the nearest real one.
    const int c = std::clamp(*CompletedIndex(kind, gc.achievementProfiles), -1, length - 1);
    item.tierCount = length;
    item.currentValue = CurrentValue(kind, gc);
    // With three tiers, c runs from -1 to 2: -1 shows tier 0, 1 shows tier 2, and 2 falls to the
    // other branch, which keeps showing tier 2 and leaves reward unset.
    if (c < length - 1) {
        const AchievementTier& t = tiers[size_t(c + 1)];
        item.level = c + 1;
        item.demandValue = DemandOf(kind, t, gc);
        // Gold is scaled on a copy, so the ladder keeps the designer's amount and repeated calls
        // do not compound the factor.
        AchievementReward shown = AchievementReward::Copy(t.reward);
        shown.goldReward = ScaledGold(t.reward.goldReward, gc);
        item.reward = shown;
        item.isComplete = item.currentValue >= item.demandValue;
    } else {
        const AchievementTier& t = tiers.back();
        item.level = c;
        item.demandValue = DemandOf(kind, t, gc);
        item.desc = "ALL COMPLETED";
        item.isAllComplete = true;
    }
    // Captures only the kind and looks the manager up when called, so a row kept after its context
    // is gone returns false instead of reaching a dead object. Claim then works out the next tier
    // afresh.
    item.OnCompleteCurrentAcheve = [kind] {
        AchievementMgr* m = Live();
        return m && m->Claim(kind);
    };
    return item;
}

std::vector<AchieveListItem> AchievementMgr::GetAchieveListContents() {
    std::vector<AchieveListItem> list;
    GameContext* gc = GameContext::instance.get();
    if (!gc) return list;
    list.reserve(std::size(kListOrder));
    for (AchievementEnum kind : kListOrder)
        if (!TiersOf(kind)->empty()) list.push_back(GetCurrentAchieveItemInfo(kind, *gc));
    return list;
}

std::optional<AchieveListItem> AchievementMgr::ItemOf(AchievementEnum kind) {
    GameContext* gc = GameContext::instance.get();
    const std::vector<AchievementTier>* tiers = TiersOf(kind);
    if (!gc || !tiers || tiers->empty()) return std::nullopt;
    return GetCurrentAchieveItemInfo(kind, *gc);
}

bool AchievementMgr::AnyClaimable() {
    for (const AchieveListItem& i : GetAchieveListContents())
        if (i.isComplete) return true;
    return false;
}

bool AchievementMgr::Claim(AchievementEnum kind, AwardsForPlayer* paid) {
    GameContext* gc = GameContext::instance.get();
    const std::vector<AchievementTier>* tiers = TiersOf(kind);
    if (!gc || !tiers || tiers->empty()) return false;
    // The live record: a cloud load may have replaced it since the list was drawn.
    int* completed = CompletedIndex(kind, gc->achievementProfiles);
    // An index of -1 gives tier 0. A fully claimed ladder of three holds 2, giving 3, which is
    // refused, as is a stored index below -1.
    const int next = *completed + 1;
    if (next < 0 || next >= int(tiers->size())) {
        Log::Error("成就完成等级" + std::to_string(next) + "超出上限" + std::to_string(int(tiers->size()) - 1));
        return false;
    }
    const AchievementTier& tier = (*tiers)[size_t(next)];
    // The counter is checked again because the caller's row may be stale, for instance after a
    // second press on a tier already paid.
    if (CurrentValue(kind, *gc) < DemandOf(kind, tier, *gc)) {
        Log::Warning("achievement tier " + std::to_string(next) + " claimed before it was reached; nothing paid");
        return false;
    }
    *completed = next;
    GetReward(tier.reward, *gc, paid);
    // The raised index and the goods reach the disk in one commit.
    gc->SaveAll();
    PlayerPrefs::Save();
    return true;
}

// Pays without checking anything: Claim has already tested the tier and raised the index, so a
// direct call grants the goods without using up a tier.
void AchievementMgr::GetReward(const AchievementReward& r, GameContext& gc, AwardsForPlayer* paid) {
    const std::string level = "level_" + std::to_string(gc.userProfiles.curLevelIndex);
    const int gold = ScaledGold(r.goldReward, gc);
    // Every good a tier shows is paid, the upgrade stones too.
    gc.CreditGoods(r, gold);
    if (r.diamondReward > 0)
        FireBaseLog::LogResourceEvent(FireBaseLog::GET_GEM, level, "diamond", "achievement", r.diamondReward);
    if (r.goldReward > 0) FireBaseLog::LogResourceEvent(FireBaseLog::GET_GOLD, level, "gold", "achievement", r.goldReward);
    Log::Info("get diamond:" + std::to_string(r.diamondReward));
    Log::Info("get gold:" + std::to_string(r.goldReward));
    Log::Info("get magic stone:" + std::to_string(r.magicStoneReward));
    Log::Info("get stamina:" + std::to_string(r.staminaReward));
    Log::Info("get bookPage:" + std::to_string(r.bookPageReward));
    // The list is optional and takes positive amounts only. Damage and magic stones share one
    // tile: 2 and 3 come back as 5 green stones.
    if (paid) {
        using Item = AwardsForPlayer::AwardItem;
        auto add = [paid](Item kind, int amount) {
            if (amount > 0) paid->Add(kind, amount);
        };
        add(Item::coin, gold);
        add(Item::diamond, r.diamondReward);
        add(Item::stamina, r.staminaReward);
        // The tiles of the upgrade stones, as the sign-in calendar shows them.
        add(Item::greenStone, r.dmgStone + r.magicStoneReward);
        add(Item::yellowStone, r.hpStone);
        add(Item::purpleStone, r.effectStone);
    }
}

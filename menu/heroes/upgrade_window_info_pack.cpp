/*
 * Turns a hero's stored levels and template tables into card snapshots and carries out the
 * purchase of a step. GetUpgradeCard looks up price and value by level and writes nothing. Upgrade
 * builds the list again, checks the one card it was asked for and pays through pointers straight
 * into the profile. Both use the same field lookups, so the level and stones on a card are the
 * very ones a purchase changes. AnyAffordableUpgrade answers from the same snapshots.
 */
#include "menu/heroes/upgrade_window_info_pack.h"

#include <algorithm>

#include "core/context/game_context.h"
#include "core/heroes/char_info_template.h"
#include "core/heroes/hero_profile.h"
#include "menu/heroes/hero_analytics.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"

using namespace qv;

namespace {
struct CardRow {
    int goldCost = 0, stoneCost = 0;
};

// Clamping makes a level beyond a short table reuse its last row: with 3 rows, level 4 reads row
// 2. An empty table gives a price of zero.
template <class Row>
CardRow RowAt(const std::vector<Row>& table, int level) {
    if (table.empty()) return {};
    const Row& r = table[size_t(std::clamp(level, 0, int(table.size()) - 1))];
    return {r.goldCost, r.magicStoneCost};
}

// Rows are indexed by the level already reached: row 0 is the price from level 0 to 1, row 4 the
// price from 4 to 5.
CardRow CostOf(const CharInfoTemplate& t, PlayerCardType card, int level) {
    // At level 5 the card shows the last step's price.
    int row = std::min(level, kMaxCardLevel - 1);
    switch (card) {
        case PlayerCardType::Ball: return RowAt(t.ballUpgradeTable, row);
        case PlayerCardType::Defence: return RowAt(t.hpUpgradeTable, row);
        case PlayerCardType::PassiveSkill: return RowAt(t.effectUpgradeTable, row);
    }
    return {};
}

int ValueOf(const CharInfoTemplate& t, PlayerCardType card, int level) {
    switch (card) {
        case PlayerCardType::Ball: return t.GetBulletDamage(level) * t.ballAmount;
        case PlayerCardType::Defence: return t.GetHP(level);
        case PlayerCardType::PassiveSkill: return t.GetTriggerRateofLevel(level);
    }
    return 0;
}

const char* NameOf(PlayerCardType card) {
    switch (card) {
        case PlayerCardType::Ball: return "Ball Damage";
        case PlayerCardType::Defence: return "HP";
        case PlayerCardType::PassiveSkill: return "Special Effect";
    }
    return "";
}
}  // namespace

int* CardLevelField(UserProfiles& p, int hero, PlayerCardType card) {
    HeroProfileFields f = HeroFieldsOf(p, hero);
    switch (card) {
        case PlayerCardType::Ball: return f.bulletLevel;
        case PlayerCardType::Defence: return f.hpLevel;
        case PlayerCardType::PassiveSkill: return f.effectLevel;
    }
    return nullptr;
}

// No hero is asked for: one balance per stone kind pays for that card on every hero.
int* CardStoneField(UserProfiles& p, PlayerCardType card) {
    switch (card) {
        case PlayerCardType::Ball: return &p.dmgStone;
        case PlayerCardType::Defence: return &p.hpStone;
        case PlayerCardType::PassiveSkill: return &p.effectStone;
    }
    return nullptr;
}

const char* CardAnalyticsName(PlayerCardType card) {
    switch (card) {
        case PlayerCardType::Ball: return "dmg";
        case PlayerCardType::Defence: return "hp";
        case PlayerCardType::PassiveSkill: return "magic";
    }
    return "";
}

UpgradeWindowInfoPack::UpgradeWindowInfoPack(GameContext& gc) : gc_(gc) {}

std::vector<UpgradeCardInfo> UpgradeWindowInfoPack::GetUpgradeCard(CharID type) {
    std::vector<UpgradeCardInfo> cards;
    if (!IsCharID(int(type))) return cards;
    CharInfoTemplate* t = gc_.GetCharInfo(type);
    if (!t) return cards;
    UserProfiles& p = gc_.userProfiles;
    for (int c = 0; c < kCardCount; ++c) {
        PlayerCardType card = PlayerCardType(c);
        UpgradeCardInfo info;
        info.type = type;
        info.name = NameOf(card);
        // The stored level is clamped before it is shown or used for lookup: 7 becomes level 5 and
        // maxed, -2 becomes level 0.
        int stored = *CardLevelField(p, int(type), card);
        info.isMax = stored >= kMaxCardLevel;
        info.level = std::clamp(stored, 0, kMaxCardLevel);
        CardRow cost = CostOf(*t, card, info.level);
        info.goldCost = cost.goldCost;
        info.stoneCost = cost.stoneCost;
        info.value = ValueOf(*t, card, info.level);
        info.valueStr = info.name + std::to_string(info.value);
        info.goldPossessed = p.gold;
        info.stonePossessed = *CardStoneField(p, card);
        info.isEnable = !info.isMax && info.stonePossessed >= info.stoneCost;
        if (info.isEnable) {
            // The callback keeps the context's address and not this pack, which may be a
            // temporary, so the context must outlive the card. It goes back through Upgrade, which
            // reads the profile afresh: a card kept after its stones were spent is refused.
            GameContext* gc = &gc_;
            info.onUpgrade = [gc, type, card] { UpgradeWindowInfoPack(*gc).Upgrade(type, card); };
        }
        cards.push_back(std::move(info));
    }
    return cards;
}

bool UpgradeWindowInfoPack::Upgrade(CharID type, PlayerCardType card) {
    if (!IsCharID(int(type))) return false;
    UserProfiles& p = gc_.userProfiles;
    if (!IsHeroUnlocked(p, int(type))) {
        Log::Info("<color=purple>先解锁该角色</color>");
        return false;
    }
    std::vector<UpgradeCardInfo> cards = GetUpgradeCard(type);
    if (cards.size() != size_t(kCardCount)) return false;
    // The list is in enum order, so the card doubles as the index. info was filled before the
    // payment and keeps the old level and the price for the steps below, even after the profile
    // fields change.
    const UpgradeCardInfo& info = cards[size_t(card)];
    if (info.isMax) return false;
    int* gold = &p.gold;
    int* stones = CardStoneField(p, card);
    int* level = CardLevelField(p, int(type), card);
    // A negative price from a faulty row would pay the player: refused like a short balance.
    if (info.goldCost < 0 || info.stoneCost < 0 || *gold < info.goldCost || *stones < info.stoneCost) {
        Log::Info("<color=purple>金币或升级石不足</color>");
        return false;
    }
    *gold -= info.goldCost;
    *stones -= info.stoneCost;
    *level = info.level + 1;
    gc_.OnUpgraded();
    hero_analytics::UpgradeBought(int(type), int(card), info.goldCost, info.stoneCost, p.curLevelIndex);
    // The price and the level reach the disk in one commit.
    gc_.SaveAll();
    PlayerPrefs::Save();
    return true;
}

bool UpgradeWindowInfoPack::AnyAffordableUpgrade() {
    for (int hero = 0; hero < kHeroCount; ++hero) {
        // Locked heroes are skipped because Upgrade would refuse them. Gold is compared separately
        // since isEnable covers only the stones and the level cap.
        if (!IsHeroUnlocked(gc_.userProfiles, hero)) continue;
        for (const UpgradeCardInfo& c : GetUpgradeCard(CharID(hero)))
            if (c.isEnable && c.goldPossessed >= c.goldCost) return true;
    }
    return false;
}

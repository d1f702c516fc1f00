/*
 * Turns actions on the hero page into events for the Firebase, Adjust and GameAnalytics wrappers.
 * The functions keep no state and return nothing; the purchase code calls the buying and crediting
 * ones after the sale has gone through. Event names are partly built from hero, card and stone
 * numbers, so a changed offset here would split a series of reports in two.
 */
#include "menu/heroes/hero_analytics.h"

#include <string>

#include "core/heroes/hero_profile.h"
#include "core/services/adjust_tool.h"
#include "core/services/fire_base_log.h"
#include "menu/heroes/upgrade_window_info_pack.h"
#include "platform/services/game_analytics.h"

namespace hero_analytics {
namespace {
std::string LevelName(int levelIndex) { return "level_" + std::to_string(levelIndex); }
const char* Key(int hero) {
    const char* k = HeroKey(hero);
    // A null key becomes empty text, so the log calls are never handed a null pointer.
    return k ? k : "";
}
}  // namespace

void UpgradeBought(int hero, int card, int goldCost, int stoneCost, int levelIndex) {
    FireBaseLog::LogResourceEvent(FireBaseLog::COST_GOLD, LevelName(levelIndex), "gold", "upgrade", goldCost);
    AdjustTool::TrackEvent("upgrade_card");
    FireBaseLog::LogItemEvent("role_upgrade", Key(hero), CardAnalyticsName(PlayerCardType(card)), stoneCost);
}

void HeroBought(int hero, int priceType, int price, int levelIndex) {
    FireBaseLog::LogItemEvent("role_unlock", LevelName(levelIndex), Key(hero), 1);
    // BuyHero gets here with price type 0 or 1 only, so the other branch is gold.
    if (priceType == 1) {
        FireBaseLog::LogResourceEvent(FireBaseLog::COST_GEM, LevelName(levelIndex), "diamond", "unlockHero", price);
        AdjustTool::TrackEvent("diamonds_spent");
    } else {
        FireBaseLog::LogResourceEvent(FireBaseLog::COST_GOLD, LevelName(levelIndex), "gold", "unlockHero", price);
    }
}

void UpgradeTapped(int hero, int card) {
    // Names count from 1 while ids count from 0: hero 0 with card 2 gives "Character1skill3".
    qv::GameAnalytics::Get().DesignEvent("Character" + std::to_string(hero + 1) + "skill" + std::to_string(card + 1));
}

void StonesCredited(int kind, int count) {
    static const char* const kEvents[] = {"PurchaseGreenStone", "PurchaseYellowStone", "PurchasePurpleStone"};
    // The range check guards the table index; a kind outside it sends nothing.
    if (kind >= 0 && kind < 3) qv::GameAnalytics::Get().DesignEvent(kEvents[kind], float(count));
}

void StoneAdTapped(int kind) {
    // Kinds 0 to 2 give "Reward9click" to "Reward11click".
    qv::GameAnalytics::Get().DesignEvent("Reward" + std::to_string(kind + 9) + "click");
}

}  // namespace hero_analytics

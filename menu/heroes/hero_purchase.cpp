/*
 * Sells heroes and upgrade stones against the balances in the player's profile: look up the item,
 * refuse or take the price, deliver, then report the sale. Gold is checked and taken here, while
 * diamonds go through PlayerPurchase::purchaseCheck, which receives the delivery as a callback.
 * BuyStones works the offer out again from StoneOfferFor instead of accepting a price, so the
 * charge follows the profile as it stands at that moment.
 */
#include "menu/heroes/hero_purchase.h"

#include <string>

#include "core/context/game_context.h"
#include "core/heroes/hero_profile.h"
#include "core/heroes/unlock_char.h"
#include "core/records/balance.h"
#include "menu/heroes/hero_analytics.h"
#include "menu/heroes/upgrade_window_info_pack.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "store/player_purchase.h"

using namespace qv;

namespace {
constexpr int kGoldPrice = 0, kDiamondPrice = 1, kSubscriptionPrice = 2;
constexpr int kYellowStone = 1;  // sold in threes
}  // namespace

UnlockResult BuyHero(GameContext& gc, int hero) {
    std::optional<UnlockChar> u = gc.SwitchUnlockChar(hero);
    if (!u) return UnlockResult::NoSuchHero;
    if (u->isUnlocked) return UnlockResult::AlreadyUnlocked;
    if (u->priceType == kSubscriptionPrice) return UnlockResult::ComesWithSubscription;
    // A negative price is refused, since subtracting it would add to the balance.
    if (u->price < 0) return UnlockResult::NoSuchHero;
    UserProfiles& p = gc.userProfiles;
    // Read before the sale, so the report names the level at which the hero was bought.
    const int level = p.curLevelIndex;
    // Sets the flag and saves every record; the commit after the price carries both.
    auto deliver = [&gc, hero] {
        // The flag is set before UnlockChar because that call does the saving.
        if (hero == JU_FENG) gc.userProfiles.isJufengPurchased = 1;
        gc.UnlockChar(CharID(hero));
    };
    if (u->priceType == kGoldPrice) {
        if (p.gold < u->price) {
            Log::Info("金币不足");
            return UnlockResult::NotEnoughGold;
        }
        // The gold goes down before deliver, which saves the records; the other way round, the
        // saved profile would hold the hero and the old balance.
        p.gold -= u->price;
        deliver();
        PlayerPrefs::Save();
    } else if (u->priceType == kDiamondPrice) {
        // A sale that does not go through returns here, ahead of the report below.
        bool bought = PlayerPurchase::purchaseCheck(p.diamond, u->price, deliver, [] { Log::Info("钻石不足"); });
        if (!bought) return UnlockResult::NotEnoughDiamonds;
    } else {
        return UnlockResult::NoSuchHero;
    }
    hero_analytics::HeroBought(hero, u->priceType, u->price, level);
    return UnlockResult::Unlocked;
}

StoneOffer StoneOfferFor(GameContext& gc, int hero, int kind) {
    StoneOffer o;
    if (kind < 0 || kind >= kCardCount || !IsCharID(hero)) return o;
    std::vector<UpgradeCardInfo> cards = UpgradeWindowInfoPack(gc).GetUpgradeCard(CharID(hero));
    // Cards are picked by kind, so a list of another length is treated as no offer.
    if (cards.size() != size_t(kCardCount)) return o;
    const UpgradeCardInfo& c = cards[size_t(kind)];
    if (c.isMax) return o;
    // A card that costs 10 stones with 4 in hand falls short by 6. Having more than enough gives a
    // negative number, which is reported as 0.
    o.shortfall = c.stoneCost - c.stonePossessed;
    if (o.shortfall <= 0) {
        o.shortfall = 0;
        return o;
    }
    if (kind == kYellowStone) {
        // Rounds up to whole threes: a shortfall of 7 asks (7 + 2) / 3 = 3 diamonds and gives 9
        // stones, two more than the card lacks.
        o.diamonds = (o.shortfall + 2) / 3;
        o.stones = 3 * o.diamonds;
    } else {
        o.diamonds = o.shortfall;
        o.stones = o.shortfall;
    }
    return o;
}

bool CreditStones(GameContext& gc, int kind, int count) {
    // Checked before the field lookup, whose result is dereferenced without a test.
    if (kind < 0 || kind >= kCardCount || count < 1) return false;
    Credit(*CardStoneField(gc.userProfiles, PlayerCardType(kind)), count);
    gc.SaveUserProfiles();
    PlayerPrefs::Save();
    hero_analytics::StonesCredited(kind, count);
    return true;
}

bool BuyStones(GameContext& gc, int hero, int kind) {
    StoneOffer o = StoneOfferFor(gc, hero, kind);
    // Also turns away a bad kind or hero, for which the offer is empty, before kind is cast to a
    // card type.
    if (o.diamonds <= 0) return false;
    int* stones = CardStoneField(gc.userProfiles, PlayerCardType(kind));
    // The offer is captured by value, so the credit uses the same figures as the price.
    bool bought = PlayerPurchase::purchaseCheck(gc.userProfiles.diamond, o.diamonds, [stones, o] { Credit(*stones, o.stones); });
    if (bought) hero_analytics::StonesCredited(kind, o.stones);
    return bought;
}

#pragma once
// Buying a hero and buying upgrade stones: each price is taken and what it pays for is
// credited and committed to the disk in the same step, so a stop at any moment leaves the
// player before or after the purchase, never between.
#include "core/heroes/char_id.h"

class GameContext;

enum class UnlockResult {
    Unlocked,
    AlreadyUnlocked,
    NotEnoughGold,         // nothing changed; the caller tells the player
    NotEnoughDiamonds,     // nothing changed; the diamond store was opened
    ComesWithSubscription, // the hero is not sold for a currency
    NoSuchHero,
};

// Pays the hero's price (gold, or diamonds through the one diamond check) and unlocks it.
UnlockResult BuyHero(GameContext& gc, int hero);

// The stone window's diamond offer for the card of a kind (0 damage, 1 hit-point, 2 effect
// stones) of one hero: the stones it lacks, and the diamonds asked for how many stones
// (yellow stones come in threes). A card that lacks none offers nothing (diamonds 0).
struct StoneOffer {
    int shortfall = 0;
    int diamonds = 0;
    int stones = 0;
};
StoneOffer StoneOfferFor(GameContext& gc, int hero, int kind);

// Stones of a kind added to the profile and committed; false for a kind outside 0..2 or a
// count below 1.
bool CreditStones(GameContext& gc, int kind, int count);

// Buys the offer of StoneOfferFor with diamonds; false when nothing was bought (nothing to
// buy, or too few diamonds: then the diamond store opens).
bool BuyStones(GameContext& gc, int hero, int kind);

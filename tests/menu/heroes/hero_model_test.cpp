// The hero page's model: the three cards of a hero, the step bought with gold and stones, the
// hero bought with gold or diamonds, the stone window's offer, and the texts they show.
#include <gtest/gtest.h>

#include "core/heroes/hero_profile.h"
#include "core/records/player_prefs_extend.h"
#include "core/texts/language_sheets.h"
#include "menu/heroes/hero_purchase.h"
#include "menu/heroes/hero_texts.h"
#include "menu/heroes/upgrade_cards.h"
#include "menu/heroes/upgrade_window_info_pack.h"
#include "tests/menu/menu_support.h"

using namespace qv;
using menutest::MenuTest;

namespace {

// What the store holds, read back as a new process would.
UserProfiles Stored() { return PlayerPrefsExtend::GetValue<UserProfiles>(GameContext::USER_PROFILE); }

struct HeroModelTest : MenuTest {
    // The pack is built anew on every call, so it works from the profile as the test has just
    // edited it.
    UpgradeWindowInfoPack Pack() { return UpgradeWindowInfoPack(Context()); }
    // Indexes the hero's cards by card type, so it may only be used for a hero that has cards; for
    // an unknown id GetUpgradeCard returns an empty list.
    UpgradeCardInfo Card(int hero, PlayerCardType c) { return Pack().GetUpgradeCard(CharID(hero))[size_t(c)]; }
};

TEST_F(HeroModelTest, CardsTakeTheirValuesAndPricesFromTheLevelReached) {
    // Value, price and stones all belong to the level reached: the value adds up the steps taken,
    // so Defence at level 3 is 120 + 60 + 90 + 130 = 400, while the costs are those of the next
    // step. The enable flag turns on the stones: at level 2 a ball step asks 40, so 39 leave it
    // off. At level 5 it stays off however many there are.
    struct Case {
        int level, stones;
        PlayerCardType card;
        int value, gold, stoneCost;
        bool enable, max;
    } cases[] = {
        // The arcane hero's shipped rows: 4 damage x 6 shots, 120 HP, 1 % at level 0.
        {0, 0, PlayerCardType::Ball, 24, 500, 10, false, false},
        {0, 10, PlayerCardType::Ball, 24, 500, 10, true, false},
        {2, 39, PlayerCardType::Ball, 36, 1200, 40, false, false},
        {0, 10, PlayerCardType::Defence, 120, 500, 10, true, false},
        {3, 80, PlayerCardType::Defence, 120 + 60 + 90 + 130, 1500, 80, true, false},
        {0, 0, PlayerCardType::PassiveSkill, 1, 800, 10, false, false},
        {4, 500, PlayerCardType::PassiveSkill, 12, 3000, 120, true, false},
        // At level 5 the last step's price shows and nothing can be bought.
        {5, 500, PlayerCardType::Ball, 54, 2000, 120, false, true},
        {5, 500, PlayerCardType::PassiveSkill, 15, 3000, 120, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.card) * 100 + c.level);
        *CardLevelField(Profile(), AO_SHU, c.card) = c.level;
        *CardStoneField(Profile(), c.card) = c.stones;
        // Read only after level and stones are written, because the card is a snapshot of the
        // profile at that moment.
        UpgradeCardInfo info = Card(AO_SHU, c.card);
        EXPECT_EQ(info.level, c.level);
        EXPECT_EQ(info.value, c.value);
        EXPECT_EQ(info.goldCost, c.gold);
        EXPECT_EQ(info.stoneCost, c.stoneCost);
        EXPECT_EQ(info.isEnable, c.enable);
        EXPECT_EQ(info.isMax, c.max);
        // The action is present only on an enabled card, so a caller has to test it before
        // calling.
        EXPECT_EQ(bool(info.onUpgrade), c.enable);
    }
    // Id 5 is the place of heroes to come: it gives no cards at all, not three disabled ones.
    EXPECT_TRUE(Pack().GetUpgradeCard(CharID(5)).empty());
}

TEST_F(HeroModelTest, AStepIsRefusedWhenAnythingIsShortAndOtherwiseSavedWithItsPrice) {
    // Each refusal differs from the accepted row in what it lacks: one gold, one stone, the hero
    // itself, or a step left to buy. The last two rows have more than enough of both currencies,
    // so only the lock or the level can refuse them.
    struct Case {
        const char* what;
        int hero, gold, stones, level;
        bool bought;
    } cases[] = {
        {"enough", AO_SHU, 500, 10, 0, true},
        {"gold short by one", AO_SHU, 499, 10, 0, false},
        {"stones short by one", AO_SHU, 500, 9, 0, false},
        {"a locked hero", LEI_DIAN, 5000, 100, 0, false},
        {"level 5", AO_SHU, 99999, 999, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Profile().gold = c.gold;
        Profile().dmgStone = c.stones;
        *CardLevelField(Profile(), c.hero, PlayerCardType::Ball) = c.level;
        // Saving the row's starting state first gives the stored copy a known value. Without it a
        // refused step would be compared with what the previous row left in the store.
        Context().SaveAll();
        // The counter runs on from row to row, so the expected change is measured from its value
        // just before the attempt.
        const int upgrades = Context().achievementProfiles.upGradeTimes;
        // The card's own action asks the same, whoever calls it.
        EXPECT_EQ(Pack().Upgrade(CharID(c.hero), PlayerCardType::Ball), c.bought);
        UserProfiles stored = Stored();
        // 500 gold and 10 stones are the price of the first ball step. The fixed numbers suffice
        // because the only row that buys starts at level 0.
        const int cost = c.bought ? 500 : 0, stones = c.bought ? 10 : 0;
        EXPECT_EQ(Profile().gold, c.gold - cost);
        EXPECT_EQ(stored.gold, c.gold - cost);
        EXPECT_EQ(stored.dmgStone, c.stones - stones);
        EXPECT_EQ(*CardLevelField(stored, c.hero, PlayerCardType::Ball), c.level + (c.bought ? 1 : 0));
        EXPECT_EQ(Context().achievementProfiles.upGradeTimes, upgrades + (c.bought ? 1 : 0));
    }
}

TEST_F(HeroModelTest, AHeroIsPaidAndUnlockedInOneSavedStep) {
    // The rows sit on either side of each price: lightning costs 20000 gold, ice 2000 diamonds,
    // and storm takes 5000 of 6000 diamonds. A refusal leaves both currencies as they were, and a
    // purchase touches only the one it is priced in.
    struct Case {
        const char* what;
        int hero, gold, diamonds;
        UnlockResult result;
        int goldAfter, diamondsAfter;
    } cases[] = {
        {"lightning, 1 gold short", LEI_DIAN, 19999, 9999, UnlockResult::NotEnoughGold, 19999, 9999},
        {"lightning, gold to the coin", LEI_DIAN, 20000, 5, UnlockResult::Unlocked, 0, 5},
        {"ice, 1 diamond short", HAN_BING, 99999, 1999, UnlockResult::NotEnoughDiamonds, 99999, 1999},
        {"ice below its level, diamonds enough", HAN_BING, 7, 2000, UnlockResult::Unlocked, 7, 0},
        {"storm", JU_FENG, 0, 6000, UnlockResult::Unlocked, 0, 1000},
        {"fire comes with the subscription", HUO_YAN, 99999, 99999, UnlockResult::ComesWithSubscription, 99999, 99999},
        {"arcane is always there", AO_SHU, 10, 10, UnlockResult::AlreadyUnlocked, 10, 10},
        {"no such hero", 5, 10, 10, UnlockResult::NoSuchHero, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole profile is replaced, so a hero unlocked by one row does not turn a later row
        // into AlreadyUnlocked.
        Profile() = UserProfiles();
        Profile().gold = c.gold;
        Profile().diamond = c.diamonds;
        // Kept low on purpose for the ice row, where enough diamonds must unlock the hero although
        // the player's level is still below its own.
        Profile().curLevelIndex = 3;
        Context().SaveAll();
        EXPECT_EQ(BuyHero(Context(), c.hero), c.result);
        UserProfiles stored = Stored();
        EXPECT_EQ(stored.gold, c.goldAfter);
        EXPECT_EQ(stored.diamond, c.diamondsAfter);
        // The arcane hero counts as unlocked without any purchase, so its row expects an unlocked
        // hero although the result is not Unlocked.
        bool unlocked = c.result == UnlockResult::Unlocked || c.hero == AO_SHU;
        EXPECT_EQ(IsHeroUnlocked(stored, c.hero), unlocked && IsCharID(c.hero));
        EXPECT_EQ(stored.isJufengPurchased, c.hero == JU_FENG && unlocked ? 1 : 0);
    }
    // Only the currency really spent is reported as spent: gold once, diamonds twice.
    int gold = 0, diamonds = 0;
    // The host's calls pile up over all the rows, so the totals cover the whole table: lightning
    // gives the one gold event, ice and storm the two for diamonds. Refused rows must add none.
    for (const HostCall& c : sandbox.host->Calls()) {
        // The reason in argument 3 is tested for presence before it is read, and events for
        // anything but a hero's unlocking are left out.
        if (c.method != "LogResourceEvent" || !ArgString(c.args, 3) || *ArgString(c.args, 3) != "unlockHero") continue;
        gold += *ArgString(c.args, 2) == "gold";
        diamonds += *ArgString(c.args, 2) == "diamond";
    }
    EXPECT_EQ(gold, 1);
    EXPECT_EQ(diamonds, 2);
}

TEST_F(HeroModelTest, TheStoneOfferCoversTheShortfallAndNeverLess) {
    // The shortfall is the next step's stones less those owned: 10 - 3 = 7 at level 0, 40 - 34 = 6
    // at level 2. Yellow stones are sold three to a diamond, so 7 missing need 3 diamonds and
    // bring 9, while 6 need exactly 2. Owning more than the step asks gives 0, not a negative
    // number.
    struct Case {
        int kind, owned, level;
        int shortfall, diamonds, stones;
    } cases[] = {
        {0, 3, 0, 7, 7, 7},      // green: one diamond a stone
        {1, 3, 0, 7, 3, 9},      // yellow: in threes, rounded up
        {1, 4, 0, 6, 2, 6},
        {2, 34, 2, 6, 6, 6},     // purple
        {0, 10, 0, 0, 0, 0},     // lacks none: nothing to buy
        {0, 400, 0, 0, 0, 0},
        {2, 0, 5, 0, 0, 0},      // level 5: nothing to buy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 1000 + c.owned);
        *CardStoneField(Profile(), PlayerCardType(c.kind)) = c.owned;
        *CardLevelField(Profile(), AO_SHU, PlayerCardType(c.kind)) = c.level;
        StoneOffer o = StoneOfferFor(Context(), AO_SHU, c.kind);
        EXPECT_EQ(o.shortfall, c.shortfall);
        EXPECT_EQ(o.diamonds, c.diamonds);
        EXPECT_EQ(o.stones, c.stones);
    }
    // Nothing to buy spends nothing.
    Profile().diamond = 50;
    // Ten stones are just what the first step asks, so there is no shortfall and the purchase is
    // refused even with 50 diamonds at hand.
    Profile().dmgStone = 10;
    Profile().bulletLevel_aoshu = 0;
    EXPECT_FALSE(BuyStones(Context(), AO_SHU, 0));
    EXPECT_EQ(Profile().diamond, 50);
    EXPECT_EQ(Profile().dmgStone, 10);
    // A shortfall of 7 yellow stones: 3 diamonds for 9, saved.
    Profile().hpStone = 3;
    // The HP level is still 0 from the table's last yellow row, so the step asks 10. The stored
    // totals follow as 50 - 3 = 47 diamonds and 3 + 9 = 12 stones.
    EXPECT_TRUE(BuyStones(Context(), AO_SHU, 1));
    EXPECT_EQ(Stored().diamond, 47);
    EXPECT_EQ(Stored().hpStone, 12);
    // Kind 3 is past the three stone kinds, and a credit of zero stones is refused too, even for a
    // valid kind.
    EXPECT_FALSE(CreditStones(Context(), 3, 5));
    EXPECT_FALSE(CreditStones(Context(), 0, 0));
    EXPECT_TRUE(CreditStones(Context(), 2, 5));
    EXPECT_EQ(Stored().effectStone, Profile().effectStone);
}

TEST_F(HeroModelTest, TheHeroesTabDotLooksAtEveryUnlockedHero) {
    // Exactly the price of the first ball step, so a single missing coin or stone would put the
    // dot out.
    Profile().gold = 500;
    Profile().dmgStone = 10;
    // The arcane hero can pay: a dot whichever card is on screen.
    EXPECT_TRUE(Pack().AnyAffordableUpgrade());
    // With all three cards at level 5 the arcane hero has nothing left to buy, and the same gold
    // and stones no longer count.
    Profile().bulletLevel_aoshu = 5;
    Profile().HPLevel_aoshu = 5;
    Profile().EffectLevel_aoshu = 5;
    EXPECT_FALSE(Pack().AnyAffordableUpgrade());
    // Another hero's card counts once that hero is the player's.
    Profile().leidianUnlock = 1;
    EXPECT_TRUE(Pack().AnyAffordableUpgrade());
    // The gold is weighed as well as the stones: one coin below 500 and no unlocked hero can pay
    // for a step.
    Profile().gold = 499;
    EXPECT_FALSE(Pack().AnyAffordableUpgrade());
}

// Digits are grouped in threes from the right with a space, and a number below 1000 gets none. The
// bar's fill is owned over needed, 12 / 40 = 0.3, held at 1 when more is owned than asked; a need
// of zero is settled before any division.
TEST(HeroTextsTest, PricesAndTheStoneBar) {
    EXPECT_EQ(PriceText(0), "0");
    EXPECT_EQ(PriceText(500), "500");
    EXPECT_EQ(PriceText(2000), "2 000");
    EXPECT_EQ(PriceText(20000), "20 000");
    EXPECT_EQ(PriceText(1234567), "1 234 567");
    // A card asking no stones (the card of heroes to come, a designer row of 0) fills the bar.
    EXPECT_FLOAT_EQ(PlayerAttributeContentCtr::StoneFill(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(PlayerAttributeContentCtr::StoneFill(12, 40), 0.3f);
    EXPECT_FLOAT_EQ(PlayerAttributeContentCtr::StoneFill(90, 40), 1.0f);
}

TEST(HeroTextsTest, EveryTextOfThePageIsInAllNineLanguages) {
    // Drops sheets an earlier test may have loaded, so the texts are looked up in freshly read
    // ones.
    LanguageSheets::ClearCache();
    for (int lan = 0; lan < LanguageSheets::kLanguageCount; ++lan) {
        auto sheet = LanguageSheets::StaticText(lan);
        ASSERT_TRUE(sheet);
        for (const std::string& item : HeroTextItems()) {
            bool found = false;
            // A row with the right key but empty content does not count as found. Matches are
            // gathered with |=, so a later row cannot undo an earlier hit.
            for (const auto& row : sheet->dataArray) found |= row.item == item && !row.content.empty();
            // A missing text does not stop the loops, so one run names every gap with its item and
            // language.
            EXPECT_TRUE(found) << item << " in language " << lan;
        }
    }
}

}  // namespace
